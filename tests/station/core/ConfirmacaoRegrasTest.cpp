// The confirmation's decisions without a database: the checks in their
// order, the classification code, the badge stored and the history rows.

#include "station/core/Animal.h"
#include "station/core/Confirmacao.h"

#include <gtest/gtest.h>

namespace pcr1::test
{
namespace
{

using namespace Qt::Literals::StringLiterals;
using confirmacao::LinhaHistorico;
using confirmacao::Recusa;
using identificacao::Cor;

// The three configured sigla badges. The tests use them as ear tag numbers to drive the
// classification and history rules.
TSiglaRastreabilidade siglas()
{
    return {.NR = u"999990"_s, .SB = u"999991"_s, .SB_EX = u"999992"_s};
}

// An animal that passes every check under the badge method.
struct Animal {
    // With the lot selected and the ear tag and badge read, the first three checks pass; assigning
    // an empty operation makes the lot check fail before any other.
    TOperacao o{.selecionouLoteAbate = true, .leuBrinco = true, .leuCracha = true};
    TParametros p;
    TRegistroAbate r;
    QString textoIdade = u"2"_s;

    // Badge read at this point under method "C"; breed, gender and vehicle required at the first
    // point; and each required field is given a value, so the default animal passes.
    Animal()
    {
        p.pontoLeituraCracha = 1;
        p.metodoIdentificaAnimalAbate = u"C"_s;
        p.obriga_raca_primeiro_ponto = 1;
        p.informa_genero_primeiro_ponto = 1;
        p.informar_veiculo_ponto1 = 1;
        r.numeroBrinco = u"105350012345678"_s;
        r.numeroCracha = u"C-1"_s;
        r.sexo.value = u"M"_s;
        r.idade.idFaixa = 2;
        r.raca.idRaca = 1;
        r.especie.idEspecieGado = 1;
        // The reception id is the stamp, which is the last check in the chain.
        r.id_recebimento_gado = 200;
    }
};

// Stubs the three lookups: whether the gender has a weighing class, the gender's sex (nullopt
// means no row), and whether a typed age code exists.
confirmacao::ConsultasVerificacao consultas(bool classe = true, std::optional<QString> sexo = u"M"_s,
                                            bool codigo = true)
{
    return {[classe](const QVariant &) { return classe; }, [sexo](const QVariant &) { return sexo; },
            [codigo](const QString &) { return codigo; }};
}

// Each case holds a change to the passing animal and the single refusal expected, or none; the
// lookups default to all passing.
struct CasoVerifica {
    const char *caso;
    std::function<void(Animal &)> ajuste;
    std::optional<Recusa> recusa;
    confirmacao::ConsultasVerificacao c = consultas();
};

// The first failing check wins, in the order lot, ear tag, badge, sex, age, breed, gender,
// weighing class, gender's sex, stamp.
TEST(Confirmacao, ChecksInTheirOrder)
{
    // Builds the refusal from UTF-8, since the expected messages carry accented letters.
    const auto msg = [](const char *t, Cor cor, qint32 atalho) {
        return std::optional<Recusa>(Recusa{QString::fromUtf8(t), cor, atalho});
    };
    // The ear tag is trimmed and needs at least two characters: " 7 " becomes "7" and is refused,
    // while "77" passes. A badge of "?" counts as not read.
    const std::vector<CasoVerifica> casos{
        {"everything entered", [](Animal &) {}, std::nullopt},
        {"no lot before anything", [](Animal &a) { a.o = {}; },
         msg("Selecione o LOTE para poder CONFIRMAR!", Cor::Branco, Atalho::F3)},
        {"ear tag not read", [](Animal &a) { a.o.leuBrinco = false; },
         msg("Informe o BRINCO para poder CONFIRMAR!", Cor::Branco, Atalho::F2)},
        {"ear tag of one character", [](Animal &a) { a.r.numeroBrinco = u" 7 "_s; },
         msg("Informe o BRINCO para poder CONFIRMAR!", Cor::Branco, Atalho::F2)},
        {"ear tag of two characters passes", [](Animal &a) { a.r.numeroBrinco = u"77"_s; }, std::nullopt},
        {"badge not read", [](Animal &a) { a.o.leuCracha = false; },
         msg("Informe o CRACHÁ para poder CONFIRMAR!", Cor::Branco, Atalho::F4)},
        {"badge is a question mark", [](Animal &a) { a.r.numeroCracha = u"?"_s; },
         msg("Informe o CRACHÁ para poder CONFIRMAR!", Cor::Branco, Atalho::F4)},
        {"label method needs no badge",
         [](Animal &a) {
             // Under the label method the badge is not required, even at the badge point.
             a.p.metodoIdentificaAnimalAbate = u"E"_s;
             a.o.leuCracha = false;
         },
         std::nullopt},
        {"no sex", [](Animal &a) { a.r.sexo.value = QVariant(); },
         msg("Informe o SEXO para poder CONFIRMAR!", Cor::Branco, Atalho::F5)},
        {"no age typed",
         [](Animal &a) {
             // Blank age text with no band counts as no age typed; non-blank text with no band is
             // checked against the code lookup.
             a.r.idade.idFaixa = QVariant();
             a.textoIdade = u" "_s;
         },
         msg("Informe a IDADE para poder CONFIRMAR!", Cor::Branco, Atalho::F6)},
        {"unknown age code", [](Animal &a) { a.r.idade.idFaixa = QVariant(); },
         msg("IDADE informada não cadastrada!!", Cor::Branco, Atalho::F6), consultas(true, u"M"_s, false)},
        {"known age code not resolved keeps the message", [](Animal &a) { a.r.idade.idFaixa = QVariant(); },
         Recusa{std::nullopt, Cor::Branco, Atalho::F6}},
        {"badge elsewhere: sex, age and badge not required",
         [](Animal &a) {
             // With the badge read elsewhere, sex, age and badge are not required here, and the
             // gender demand is switched off as well.
             a.p.pontoLeituraCracha = 0;
             a.r.sexo.value = QVariant();
             a.r.idade.idFaixa = QVariant();
             a.o.leuCracha = false;
             a.p.informa_genero_primeiro_ponto = 0;
         },
         std::nullopt},
        {"no breed", [](Animal &a) { a.r.raca.idRaca = QVariant(); },
         msg("Informe a RAÇA para poder CONFIRMAR!", Cor::Branco, Atalho::F7)},
        {"no gender", [](Animal &a) { a.r.especie.idEspecieGado = QVariant(); },
         msg("Informe o GÊNERO para poder CONFIRMAR!", Cor::Branco, Atalho::F9)},
        {"gender without weighing class", [](Animal &) {},
         msg("Não existe Classificação Pesagem para o Gênero Selecionado!", Cor::Vermelho, Atalho::F9),
         consultas(false)},
        {"gender of the other sex", [](Animal &) {},
         msg("Sexo informado difere do Sexo do Gênero Selecionado!", Cor::Vermelho, Atalho::F5),
         consultas(true, u"F"_s)},
        {"gender without sex differs", [](Animal &) {},
         msg("Sexo informado difere do Sexo do Gênero Selecionado!", Cor::Vermelho, Atalho::F5),
         consultas(true, u""_s)},
        {"gender without row passes", [](Animal &) {}, std::nullopt, consultas(true, std::nullopt)},
        {"no stamp", [](Animal &a) { a.r.id_recebimento_gado = QVariant(); },
         msg("Informe o CARIMBO para poder CONFIRMAR!", Cor::Vermelho, Atalho::F10)},
    };
    // A fresh animal per case keeps each change isolated.
    for (const CasoVerifica &c : casos) {
        SCOPED_TRACE(c.caso);
        Animal a;
        c.ajuste(a);
        EXPECT_EQ(confirmacao::verifica(a.o, a.p, a.r, a.textoIdade, c.c), c.recusa);
    }
}

// A real ear tag is EX unless a validated item is disqualified. The reception and line marks do
// not count, and a validated item that is not disqualified stays EX. SB_EX is EX whatever the
// flags; SB and NR give NR.
TEST(Confirmacao, ClassificationCode)
{
    TRegistroAbate r;
    r.numeroBrinco = u"105350012345678"_s;
    EXPECT_EQ(confirmacao::codigoClassificacao(r, siglas()), u"EX"_s);
    r.anomalias.sexoRecebimento = {.validar = true, .desclassificado = true};
    EXPECT_EQ(confirmacao::codigoClassificacao(r, siglas()), u"EX"_s) << "the reception does not count";
    r.anomalias.desclassificadoCanaleta = true;
    EXPECT_EQ(confirmacao::codigoClassificacao(r, siglas()), u"EX"_s) << "nor the line's marks";
    r.anomalias.idade = {.validar = true, .desclassificado = false};
    EXPECT_EQ(confirmacao::codigoClassificacao(r, siglas()), u"EX"_s);
    r.anomalias.idade.desclassificado = true;
    EXPECT_EQ(confirmacao::codigoClassificacao(r, siglas()), u"NE"_s);
    r.numeroBrinco = u"999992"_s;
    EXPECT_EQ(confirmacao::codigoClassificacao(r, siglas()), u"EX"_s) << "SB_EX whatever the flags";
    r.numeroBrinco = u"999991"_s;
    EXPECT_EQ(confirmacao::codigoClassificacao(r, siglas()), u"NR"_s);
    r.numeroBrinco = u"999990"_s;
    EXPECT_EQ(confirmacao::codigoClassificacao(r, siglas()), u"NR"_s);
    r.numeroBrinco = u"1"_s;
    // With the items cleared, the pre-slaughter flags alone give NE.
    r.anomalias = {};
    r.anomalias.validarPreAbate = true;
    r.anomalias.desclassificadoPreAbate = true;
    EXPECT_EQ(confirmacao::codigoClassificacao(r, siglas()), u"NE"_s);

    TParametros p;
    p.metodoIdentificaAnimalAbate = u"E"_s;
    p.pontoLeituraCracha = 1;
    r.sequenciaAbate = 7;
    r.numeroCracha = u"C-9"_s;
    // Under the label method at badge point 1, the sequence is stored left-padded to four digits
    // (7 gives "0007"). Longer numbers stay whole, and at another point the badge read is stored.
    EXPECT_EQ(confirmacao::crachaGravado(p, r), u"0007"_s);
    r.sequenciaAbate = 12345;
    EXPECT_EQ(confirmacao::crachaGravado(p, r), u"12345"_s);
    p.pontoLeituraCracha = 2;
    EXPECT_EQ(confirmacao::crachaGravado(p, r), u"C-9"_s);

    EXPECT_EQ(confirmacao::sequenciaTresCaracteres(7), u"007"_s);
    EXPECT_EQ(confirmacao::sequenciaTresCaracteres(12), u"012"_s);
    // The sequence is padded to three digits, or cut to its first three: 1234 gives "123".
    EXPECT_EQ(confirmacao::sequenciaTresCaracteres(1234), u"123"_s);
}

// Rows follow a fixed order: DIA, sex, reception, age, chronology and breed, then the line's
// marks, then the pre-slaughter motives. Items and marks are at point CAL, pre-slaughter motives
// at CUR.
TEST(Confirmacao, HistoryRowsInTheirOrder)
{
    TRegistroAbate r;
    r.numeroBrinco = u"105350012345678"_s;
    r.resultadoClassificacao = u"NE"_s;
    TAnomalia &a = r.anomalias;
    // Assigns each item its motive, which the rows below rely on.
    animal::defineMotivos(a);
    for (TAnomaliaItem *i : {&a.DIA, &a.sexo, &a.sexoRecebimento, &a.idade, &a.raca})
        *i = {i->siglaMotivo, true, true};
    a.cronologia = {u"CRONO"_s, true, true, u"NE"_s};
    a.desclassificadoCanaleta = true;
    a.validarPreAbate = true;
    a.desclassificadoPreAbate = true;
    // The pre-slaughter items are not flagged themselves, yet ANTIB gets a row; GTA-VENC has no
    // rule and the empty third item is dropped.
    a.preAbate = {{u"ANTIB"_s, false, false, u"NE"_s}, {u"GTA-VENC"_s, false, false, u"NE"_s}, {}};
    // The destination: ANTIB and CONTUSAO disqualify, ABSCESSO has a rule
    // that does not, GTA-VENC and FALHA have none.
    const confirmacao::RegraMotivo regra = [](const QString &m) -> std::optional<bool> {
        if (m == u"ANTIB"_s || m == u"CONTUSAO"_s)
            return true;
        if (m == u"ABSCESSO"_s)
            return false;
        return std::nullopt;
    };
    // Rows keep the mark's order: CONTUSAO is NE, ABSCESSO is EX because its rule is false, and
    // FALHA has no rule and gets no row.
    const QStringList marcados{u"CONTUSAO"_s, u"FALHA"_s, u"ABSCESSO"_s};
    const std::vector<LinhaHistorico> esperado{
        {u"NE"_s, u"B#D.I.A."_s, u"CAL"_s}, {u"NE"_s, u"S#D.I.A."_s, u"CAL"_s},
        {u"NE"_s, u"S#RECEB"_s, u"CAL"_s},  {u"NE"_s, u"I#D.I.A."_s, u"CAL"_s},
        {u"NE"_s, u"CRONO"_s, u"CAL"_s},    {u"NE"_s, u"R#D.I.A."_s, u"CAL"_s},
        {u"NE"_s, u"CONTUSAO"_s, u"CAL"_s}, {u"EX"_s, u"ABSCESSO"_s, u"CAL"_s},
        {u"NE"_s, u"ANTIB"_s, u"CUR"_s},
    };
    EXPECT_EQ(confirmacao::historico(r, siglas(), marcados, regra), esperado);

    // Without a real ear tag only the reception, the chronology and the
    // line's marks; SB with transit documents adds its own motive.
    r.numeroBrinco = u"999991"_s;
    r.Gta.qtdDIAGTA = 3;
    const confirmacao::RegraMotivo sbDesclassifica = [&](const QString &m) -> std::optional<bool> {
        return m == u"999991"_s ? std::optional<bool>(true) : regra(m);
    };
    const std::vector<LinhaHistorico> semBrinco{
        {u"NE"_s, u"999991"_s, u"CAL"_s},   {u"NE"_s, u"S#RECEB"_s, u"CAL"_s},
        {u"NE"_s, u"CRONO"_s, u"CAL"_s},    {u"NE"_s, u"CONTUSAO"_s, u"CAL"_s},
        {u"EX"_s, u"ABSCESSO"_s, u"CAL"_s},
    };
    EXPECT_EQ(confirmacao::historico(r, siglas(), marcados, sbDesclassifica), semBrinco);
    r.Gta.qtdDIAGTA = 0;
    // With no transit documents the SB row goes, leaving reception, chronology, CONTUSAO and
    // ABSCESSO.
    EXPECT_EQ(confirmacao::historico(r, siglas(), marcados, sbDesclassifica).size(), 4u);

    // Only the reception flagged on a real ear tag: one row, code EX.
    TRegistroAbate s;
    s.numeroBrinco = u"105350012345678"_s;
    s.resultadoClassificacao = u"EX"_s;
    animal::defineMotivos(s.anomalias);
    s.anomalias.sexoRecebimento.validar = true;
    s.anomalias.sexoRecebimento.desclassificado = true;
    EXPECT_EQ(confirmacao::historico(s, siglas(), {}, regra),
              (std::vector<LinhaHistorico>{{u"EX"_s, u"S#RECEB"_s, u"CAL"_s}}));
}

} // namespace
} // namespace pcr1::test
