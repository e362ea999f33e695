// The attribute checks without a database: sex against the document, the
// transit quota and the reception; age with tolerance and chronology;
// breed; toggling outside the comparison mode.

#include "station/core/Atributos.h"

#include <gtest/gtest.h>

namespace pcr1::test
{
namespace
{

using namespace Qt::Literals::StringLiterals;
using atributos::Abatidos;

// Builds default parameters with only the disqualification mode set; the cases use mode 2 to
// compare with the document and mode 1 to toggle the flag.
TParametros parametros(int modo)
{
    TParametros p;
    p.modoDesclassificacaoRastreab = modo;
    return p;
}

// One row of the sex table: the mode, the classification form, the sex typed, the document's sex
// and id, the counts already slaughtered that the callback returns as {males, females}, the flag
// before the call, the two flags expected and whether the counts must be read.
struct CasoSexo {
    const char *caso;
    int modo;
    QString forma;
    QString sexo;
    QVariant sexoDia;
    QVariant idDia;
    Abatidos abatidos;
    // In mode 1 this starting flag is what the call toggles; in mode 2 a true value shows that a
    // passing comparison clears the flag.
    bool antes = false;
    bool sexoDesclassificado;
    bool recebimentoDesclassificado = false;
    bool contou;
};

// Traces of the quota: with 10 males on the documents, {9, 0} makes this the 10th male and it
// fits, while {10, 0} makes it the 11th and it exceeds. With no document id, the reception's 8 and
// 5 apply instead, so {0, 5} exceeds and {0, 4} fits. Those cases set only the reception flag. An
// empty sex still reads the counts once, yet never exceeds, even at {99, 99}.
TEST(VerificaSexo, ByDocumentByTransitQuotaAndByReception)
{
    // Transit documents of the lot: 10 males, 5 females; reception: 8 and 5.
    const std::vector<CasoSexo> casos{
        {"mode 2 DIA: differs from the document",
         2,
         u"DIA"_s,
         u"F"_s,
         u"M"_s,
         800,
         {},
         false,
         true,
         false,
         false},
        {"mode 2 DIA: as the document", 2, u"DIA"_s, u"M"_s, u"M"_s, 800, {}, true, false, false, false},
        {"mode 2 DIA: document without sex", 2, u"DIA"_s, u"F"_s, {}, 800, {}, true, false, false, false},
        {"mode 2 GTA: the 10th male fits",
         2,
         u"GTA"_s,
         u"M"_s,
         u"M"_s,
         800,
         {9, 0},
         false,
         false,
         false,
         true},
        {"mode 2 GTA: the 11th male exceeds",
         2,
         u"GTA"_s,
         u"M"_s,
         u"M"_s,
         800,
         {10, 0},
         false,
         true,
         false,
         true},
        {"mode 2 GTA: the 6th female exceeds",
         2,
         u"GTA"_s,
         u"F"_s,
         {},
         800,
         {0, 5},
         false,
         true,
         false,
         true},
        {"mode 2 GTA: no sex never exceeds", 2, u"GTA"_s, u""_s, {}, 800, {99, 99}, true, false, false, true},
        {"mode 1 DIA toggles on", 1, u"DIA"_s, u"M"_s, u"M"_s, 800, {}, false, true, false, false},
        {"mode 1 DIA toggles off", 1, u"DIA"_s, u"M"_s, u"M"_s, 800, {}, true, false, false, false},
        {"mode 1 GTA: the quota", 1, u"GTA"_s, u"M"_s, u"M"_s, 800, {10, 0}, false, true, false, true},
        {"no document: the 6th female exceeds the reception",
         2,
         u"DIA"_s,
         u"F"_s,
         {},
         {},
         {0, 5},
         false,
         false,
         true,
         true},
        {"no document: the 5th female fits", 2, u"DIA"_s, u"F"_s, {}, {}, {0, 4}, false, false, false, true},
        {"no document: the 9th male exceeds", 2, u"GTA"_s, u"M"_s, {}, {}, {8, 0}, false, false, true, true},
    };
    // Each case starts from a fresh record, so no flag carries over between rows.
    for (const CasoSexo &c : casos) {
        SCOPED_TRACE(c.caso);
        TRegistroAbate r;
        r.anomalias.formaClassificacao = c.forma;
        r.anomalias.sexo.desclassificado = c.antes;
        r.DIA.idDIA = c.idDia;
        r.DIA.sexo.value = c.sexoDia;
        // The quotas are the same in every row: 10 males and 5 females on the documents, 8 and 5
        // at reception.
        r.Gta.qtdMacho = 10;
        r.Gta.qtdFemea = 5;
        r.qtdeMachoRecebimento = 8;
        r.qtdeFemeaRecebimento = 5;
        // Counts the callback calls, so the test shows that the counts are read lazily and only
        // once.
        int leituras = 0;
        // The typed sex is padded with spaces, so the call must trim it before it compares and
        // stores it.
        atributos::verificaSexo(r, parametros(c.modo), u" "_s + c.sexo + u" "_s, [&] {
            ++leituras;
            return c.abatidos;
        });
        EXPECT_EQ(r.anomalias.sexo.desclassificado, c.sexoDesclassificado);
        EXPECT_EQ(r.anomalias.sexoRecebimento.desclassificado, c.recebimentoDesclassificado);
        EXPECT_EQ(leituras, c.contou ? 1 : 0) << "counts read once, and only when needed";
        // The stored sex is the trimmed text, or a null QVariant when nothing was typed.
        EXPECT_EQ(r.sexo.value, c.sexo.isEmpty() ? QVariant() : QVariant(c.sexo));
    }
}

// One age case: the band id typed, the document's band id, the animal's months, the flag before
// the call and the flag expected.
struct CasoIdade {
    const char *caso;
    int modo;
    int tolerancia; // -1: the plant uses none
    QVariant faixa;
    QVariant faixaDia;
    QVariant meses;
    bool antes;
    bool desclassificado;
};

// With tolerance 2 the band from 25 to 36 widens to 23 to 38, so 22 and 39 fall outside. Without
// tolerance, only the band id is compared with the document's. With tolerance, missing months
// disqualify, while a document with no band never does.
TEST(VerificaIdade, ToleranceDocumentBandAndToggling)
{
    // The band typed is 3 (25 to 36 months).
    const std::vector<CasoIdade> casos{
        {"without tolerance, another band than the document", 2, -1, 3, 2, 38, false, true},
        {"without tolerance, the document's band", 2, -1, 3, 3, 38, true, false},
        {"without tolerance, document without band", 2, -1, 3, {}, 38, true, false},
        // The limits count as inside: 36 + 2 is 38.
        {"tolerance 2: 39 months is outside 25 to 36", 2, 2, 3, 2, 39, false, true},
        {"tolerance 2: 38 months is on the limit", 2, 2, 3, 2, 38, true, false},
        {"tolerance 2: 37 months is inside", 2, 2, 3, 2, 37, true, false},
        {"tolerance 2: 22 months is outside", 2, 2, 3, 2, 22, false, true},
        {"tolerance 2: 23 months is inside", 2, 2, 3, 2, 23, true, false},
        {"tolerance 2: outside, document without band", 2, 2, 3, {}, 39, true, false},
        {"tolerance 2: no months", 2, 2, 3, 2, {}, false, true},
        {"mode 1 toggles on", 1, -1, 3, 3, 30, false, true},
        {"mode 1 toggles off", 1, -1, 3, 3, 30, true, false},
    };
    for (const CasoIdade &c : casos) {
        SCOPED_TRACE(c.caso);
        TParametros p = parametros(c.modo);
        // A tolerance of -1 turns the plant's tolerance flag off, and tolerancia_mes then holds
        // -1.
        p.utiliza_tolerancia_descl_idade = c.tolerancia >= 0 ? 1 : 0;
        p.tolerancia_mes = c.tolerancia;
        TRegistroAbate r;
        // Every case types band 3 with code 36 and limits 25 to 36; only the id and the months
        // vary.
        r.idade = {
            .idFaixa = c.faixa, .codigoFaixa = 36, .meses = c.meses, .faixaInicial = 25, .faixaFinal = 36};
        r.DIA.idade.idFaixa = c.faixaDia;
        r.anomalias.idade.desclassificado = c.antes;
        atributos::verificaIdade(r, p);
        EXPECT_EQ(r.anomalias.idade.desclassificado, c.desclassificado);
        // No destination demands chronology here, so that item must stay unmarked in every case.
        EXPECT_FALSE(r.anomalias.cronologia.desclassificado) << "no chronology asked";
    }
}

// The destination demands chronology up to month 30, and the plant marks it at point CAL. A band
// starting at 30 or 31 is marked (30 ≥ 30), one starting at 25 is not, and a null start is not.
TEST(VerificaIdade, ChronologyOfTheDestinationOnTheLine)
{
    TParametros p = parametros(2);
    p.ponto_desclass_cronologia = u"CAL"_s;
    TRegistroAbate r;
    r.destino.exigenciaCronologia = 1;
    r.destino.mesMaximoCronologia = 30;
    r.destino.motivoDesclassCronologia = u"CRONO"_s;
    // The same record is reused in order 30, 25, 31, null, so each call must also clear a mark
    // that an earlier call set.
    for (const auto &[inicio, marcado] :
         std::vector<std::pair<QVariant, bool>>{{30, true}, {25, false}, {31, true}, {QVariant(), false}}) {
        r.idade.faixaInicial = inicio;
        atributos::verificaIdade(r, p);
        EXPECT_EQ(r.anomalias.cronologia.desclassificado, marcado) << inicio.toString().toStdString();
        // When marked, the item takes the destination's motive CRONO; when not, the motive is
        // empty.
        EXPECT_EQ(r.anomalias.cronologia.siglaMotivo, marcado ? u"CRONO"_s : QString());
    }
    // Not at this point, no demand or no motive: the item is left alone.
    r.idade.faixaInicial = 30;
    // Starts from a cleared item, so the variants below show that the call leaves it untouched
    // rather than clearing it.
    r.anomalias.cronologia = {};
    for (auto ajusta : std::vector<std::function<void(TParametros &, TDestino &)>>{
             [](TParametros &q, TDestino &) { q.ponto_desclass_cronologia = u"CUR"_s; },
             [](TParametros &, TDestino &d) { d.exigenciaCronologia = 0; },
             [](TParametros &, TDestino &d) { d.motivoDesclassCronologia = QVariant(); }}) {
        // Each variant changes a copy of the parameters and of the record, so one adjustment does
        // not leak into the next.
        TParametros q = p;
        TRegistroAbate s = r;
        ajusta(q, s.destino);
        atributos::verificaIdade(s, q);
        EXPECT_FALSE(s.anomalias.cronologia.desclassificado);
    }
}

// In mode 2 the breed id is compared with the document's id 1. Id 2 flags and stores the
// description, id 1 clears the flag, and a document with no breed never flags. In mode 1 two
// identical calls flip the flag on and then off.
TEST(VerificaRaca, AgainstTheDocumentOrToggling)
{
    TRegistroAbate r;
    r.DIA.Raca.idRaca = 1;
    atributos::verificaRaca(r, parametros(2), 2, u"Angus"_s);
    EXPECT_TRUE(r.anomalias.raca.desclassificado);
    EXPECT_EQ(r.raca.descricao, u"Angus"_s);
    atributos::verificaRaca(r, parametros(2), 1, u"Nelore"_s);
    EXPECT_FALSE(r.anomalias.raca.desclassificado);
    r.DIA.Raca.idRaca = QVariant();
    atributos::verificaRaca(r, parametros(2), 2, u"Angus"_s);
    EXPECT_FALSE(r.anomalias.raca.desclassificado) << "a document without breed";
    atributos::verificaRaca(r, parametros(1), 2, u"Angus"_s);
    EXPECT_TRUE(r.anomalias.raca.desclassificado);
    atributos::verificaRaca(r, parametros(1), 2, u"Angus"_s);
    EXPECT_FALSE(r.anomalias.raca.desclassificado);
}

// The typed code is trimmed (" 36 " becomes "36"). A band found fills its id and limits; nullopt
// clears them but keeps the code typed; empty text leaves the code null.
TEST(AplicaFaixa, CodeAsTypedAndTheBandsLimits)
{
    TIdade idade;
    atributos::aplicaFaixa(idade, u" 36 "_s, atributos::FaixaIdade{3, 36, 25, 36});
    EXPECT_EQ(idade.codigoFaixa, u"36"_s);
    EXPECT_EQ(idade.idFaixa, 3);
    EXPECT_EQ(idade.faixaInicial, 25);
    atributos::aplicaFaixa(idade, u"99"_s, std::nullopt);
    EXPECT_EQ(idade.codigoFaixa, u"99"_s);
    EXPECT_TRUE(idade.idFaixa.isNull());
    EXPECT_TRUE(idade.faixaFinal.isNull());
    atributos::aplicaFaixa(idade, u""_s, std::nullopt);
    EXPECT_TRUE(idade.codigoFaixa.isNull());
}

} // namespace
} // namespace pcr1::test
