// The identification's rules without a database: what a code becomes as
// an ear tag, typed entries, RFID frames and the pre-slaughter items.

#include "station/core/Identificacao.h"

#include <gtest/gtest.h>

namespace pcr1::test
{
namespace
{

using namespace Qt::Literals::StringLiterals;
using identificacao::BrincoNormalizado;
using identificacao::ConsultasNumeroCurto;
using Achado = ConsultasNumeroCurto::Achado;

// Tests the identification rules that need no database. Consultas stands in for the three
// short-number lookups of ConsultasNumeroCurto: each callback logs its question and returns a
// fixed result. This lets every normalization case check both the number returned and which
// lookups ran, in order. siglas() gives the fixed sigla texts that every call uses. The other
// tests cover typed-entry validation, RFID trimming, the shortcut after the ear tag, pre-slaughter
// items and the messages shown.
TSiglaRastreabilidade siglas()
{
    return {.NR = u"NR"_s, .SB = u"SB"_s, .SB_EX = u"SB_EX"_s};
}

// Lookups answering from fixed results, and recording what was asked.
struct Consultas {
    // Answer of the 14-character lookup; nullopt means not found.
    std::optional<Achado> quatorze;
    // Answer of the day's-purchases lookup.
    std::optional<Achado> sisbov;
    // Number the lot lookup returns, asked only when the day's purchases give several matches.
    std::optional<QString> lote;
    // Each question, logged as "14:", "sisbov:" or "lote:" plus the code, in the order asked.
    QStringList perguntas;

    // The lambdas capture this, so this Consultas must outlive the returned lookups.
    ConsultasNumeroCurto operator()()
    {
        return {[this](const QString &x) {
                    perguntas << u"14:"_s + x;
                    return quatorze;
                },
                [this](const QString &x) {
                    perguntas << u"sisbov:"_s + x;
                    return sisbov;
                },
                [this](const QString &x) {
                    perguntas << u"lote:"_s + x;
                    return lote;
                }};
    }
};

struct CasoNormaliza {
    const char *caso;
    QString codigo;
    // F2 is the state in which short numbers are resolved; F4 takes the code as it is.
    qint32 atalho = Atalho::F2;
    Consultas consultas = {};
    BrincoNormalizado esperado;
    // Expected lookup log, left empty when no lookup should run.
    QStringList perguntas = {};
};

TEST(NormalizaBrinco, SiglasShortNumbersAndTheLeadingZero)
{
    // A 14-character match with count 1 is taken and count 2 is ambiguous. With no such match the
    // day's purchases are asked, and several of those fall back to the lot's number, then to the
    // purchase found. Nothing found keeps the code as typed.
    const std::vector<CasoNormaliza> casos{
        {"full number as it is", u" 105350012345678 "_s, Atalho::F2, {}, {u"105350012345678"_s}},
        {"SB and a blank is SB", u"SB 123"_s, Atalho::F2, {}, {u"SB"_s}},
        {"SB_EX by its first five", u"SB_EX-9"_s, Atalho::F2, {}, {u"SB_EX"_s}},
        {"NR by its first two", u"NR9"_s, Atalho::F2, {}, {u"NR"_s}},
        {"16 digits with leading zero lose it",
         u"0105350012345678"_s,
         Atalho::F2,
         {},
         {u"105350012345678"_s}},
        {"16 digits without leading zero stay",
         u"1105350012345678"_s,
         Atalho::F2,
         {},
         {u"1105350012345678"_s}},
        {"badge state takes the code as it is",
         u"0105350012345678"_s,
         Atalho::F4,
         {},
         {u"0105350012345678"_s}},
        {"short number of one document",
         u"345678"_s,
         Atalho::F2,
         {.quatorze = Achado{u"105350012345678"_s, 1}},
         {u"105350012345678"_s},
         {u"14:345678"_s}},
        {"short number shared on the newest date",
         u"345678"_s,
         Atalho::F2,
         {.quatorze = Achado{u"105350012345678"_s, 2}},
         {QString(), true},
         {u"14:345678"_s}},
        {"short number of the day's purchases",
         u"345678"_s,
         Atalho::F2,
         {.sisbov = Achado{u"105350012345678"_s, 1}},
         {u"105350012345678"_s},
         {u"14:345678"_s, u"sisbov:345678"_s}},
        {"several of the day: the lot's",
         u"345678"_s,
         Atalho::F2,
         {.sisbov = Achado{u"105350012345678"_s, 2}, .lote = u"205350012345678"_s},
         {u"205350012345678"_s},
         {u"14:345678"_s, u"sisbov:345678"_s, u"lote:345678"_s}},
        {"several of the day, none of the lot",
         u"345678"_s,
         Atalho::F2,
         {.sisbov = Achado{u"105350012345678"_s, 2}},
         {u"105350012345678"_s},
         {u"14:345678"_s, u"sisbov:345678"_s, u"lote:345678"_s}},
        {"short number found nowhere stays",
         u"345678"_s,
         Atalho::F2,
         {},
         {u"345678"_s},
         {u"14:345678"_s, u"sisbov:345678"_s}},
        {"found 16 digits with zero lose it",
         u"345678"_s,
         Atalho::F2,
         {.quatorze = Achado{u"0105350012345678"_s, 1}},
         {u"105350012345678"_s},
         {u"14:345678"_s}},
    };
    // c is a copy because casos is const and the lookups write into c.consultas.perguntas, which
    // starts empty for each case.
    for (CasoNormaliza c : casos) {
        SCOPED_TRACE(c.caso);
        const BrincoNormalizado r =
            identificacao::normalizaBrinco(c.codigo, c.atalho, siglas(), c.consultas());
        EXPECT_EQ(r.numero, c.esperado.numero);
        EXPECT_EQ(r.ambiguo, c.esperado.ambiguo);
        EXPECT_EQ(c.consultas.perguntas, c.perguntas);
    }
}

TEST(Identificacao, TypedEntriesRfidFramesAndTheStateAfterTheEarTag)
{
    // Digits, trimmed, are valid; so are the exact sigla texts. Letters mixed with digits, "?",
    // blanks and "SB-EX", which is not the sigla "SB_EX", are refused.
    for (const auto &[texto, valido] : std::vector<std::pair<QString, bool>>{{u"105350012345678"_s, true},
                                                                             {u" 123 "_s, true},
                                                                             {u"12A45"_s, false},
                                                                             {u"?"_s, false},
                                                                             {u"  "_s, false},
                                                                             {u"NR"_s, true},
                                                                             {u"SB_EX"_s, true},
                                                                             {u"SB-EX"_s, false},
                                                                             {u"1' OR '1'='1"_s, false}}) {
        EXPECT_EQ(identificacao::brincoDigitadoValido(texto, siglas()), valido) << texto.toStdString();
    }
    EXPECT_TRUE(identificacao::crachaDigitadoValido(u"C-12"_s));
    EXPECT_FALSE(identificacao::crachaDigitadoValido(u" ? "_s));

    // A 40-character frame: 7 letters, 15 digits, 18 Z's.
    const QString quarenta = u"ABCDEFG"_s + u"123456789012345"_s + QString(18, u'Z');
    // The 15 characters from position 8 are kept.
    EXPECT_EQ(identificacao::normalizaRFID(quarenta), u"123456789012345"_s);
    // A 20-digit frame keeps its first 15.
    EXPECT_EQ(identificacao::normalizaRFID(u"12345678901234567890"_s), u"123456789012345"_s);
    EXPECT_EQ(identificacao::normalizaRFID(u" 982000123 "_s), u"982000123"_s);

    // Badge read at point 1 with method C.
    TParametros p;
    p.pontoLeituraCracha = 1;
    p.metodoIdentificaAnimalAbate = u"C"_s;
    TOperacao o;
    // With no ear tag read there is no next state.
    EXPECT_EQ(identificacao::atalhoAposBrinco(o, p), std::nullopt) << "ear tag refused";
    o.leuBrinco = true;
    // With the ear tag read, the next state is F4, the badge entry.
    EXPECT_EQ(identificacao::atalhoAposBrinco(o, p), Atalho::F4);
    o.leuCracha = true;
    // Once the badge is read too, the next state is F5.
    EXPECT_EQ(identificacao::atalhoAposBrinco(o, p), Atalho::F5);
    p.metodoIdentificaAnimalAbate = u"E"_s;
    o.leuCracha = false;
    // Method E goes to F5 without a badge.
    EXPECT_EQ(identificacao::atalhoAposBrinco(o, p), Atalho::F5);
    p.pontoLeituraCracha = 2;
    // With the badge read at point 2 there is no next state.
    EXPECT_EQ(identificacao::atalhoAposBrinco(o, p), std::nullopt);
}

TEST(Identificacao, PreSlaughterItemsOnePerCountedRow)
{
    TAnomalia a;
    // Two distinct lines, but a count of 3 rows.
    identificacao::aplicaPreAbate(a, {{{u"ANTIB"_s, u"NE"_s}, {u"GTA-VENC"_s, u"NE"_s}}, u"x"_s, 3});
    EXPECT_TRUE(a.desclassificadoPreAbate);
    // One item per counted row: the third has no line and so no motive.
    ASSERT_EQ(a.preAbate.size(), 3u);
    EXPECT_EQ(a.preAbate[0].siglaMotivo, u"ANTIB"_s);
    EXPECT_EQ(a.preAbate[1].siglaMotivo, u"GTA-VENC"_s);
    EXPECT_EQ(a.preAbate[1].resultadoClassificacao, u"NE"_s);
    EXPECT_TRUE(a.preAbate[2].siglaMotivo.isEmpty());

    // A number matching no sigla gives the not-found message and keeps the color.
    EXPECT_EQ(identificacao::mensagemSemDocumento(u"123"_s, siglas()),
              (identificacao::Mensagem{u"D.I.A. Não Localizado!"_s, identificacao::Cor::Mantem}));
    EXPECT_EQ(identificacao::mensagemSemDocumento(u"SB_EX"_s, siglas()).texto,
              u"Animal sem Brinco - Exportável!"_s);
    EXPECT_EQ(identificacao::mensagemSemDocumento(u"NR"_s, siglas()).texto, u"Animal Não Rastreado!"_s);
    EXPECT_EQ(identificacao::mensagemSemDocumento(u"SB"_s, siglas()).texto, u"Animal Sem Brinco!"_s);
    // The date is shown as dd/MM/yyyy.
    EXPECT_EQ(identificacao::mensagemCrachaRepetido(QDateTime(QDate(2026, 3, 4), QTime(0, 0))),
              u"Crachá já lido nesta data de abate (04/03/2026) !"_s);
}

} // namespace
} // namespace pcr1::test
