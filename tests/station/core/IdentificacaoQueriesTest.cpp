// The identification's and the attributes' reads on the test plant: short
// numbers, the lot's documents, repeats, pre-slaughter anomalies, the pen
// registration, badges, RFID tags, age bands, genders and lines.

#include "QueriesFixture.h"

#include "station/core/Atributos.h"
#include "station/core/Identificacao.h"

namespace pcr1::test
{
namespace
{

using namespace Qt::Literals::StringLiterals;
namespace ident = identificacao;

// Tests the identification and attribute reads against the test plant's database through the
// shared connection. The fixture builds the data each test needs: loteCom adds a company lot with
// one transit document holding the given animal documents, and abate writes slaughter records with
// a rising sequence. normaliza runs the database-backed ear-tag normalization with the fixture's
// siglas, today and a lot. Each test seeds rows, often by raw SQL on top of the base plant, then
// asserts the reads. Later asserts in a test see the rows written before them.
class IdentificacaoQueries : public QueriesFixture
{
protected:
    // Date part of the fixture's hoje(); it is the default date for lots and slaughter records.
    static QDate hojeData() { return hoje().date(); }

    // A lot of company 12 with one transit document and its animals.
    void loteCom(qint64 id, const QDate &data, std::vector<smallplant::AnimalDocument> animais,
                 int destino = 1)
    {
        // The position is the id's last two digits (510 gives 10), and the transit document takes
        // id + 100 with number "G" plus the id, so lot 530 gets document 630, the one moved onto
        // the lot in TheLotsDocumentByWholeOrShortNumber.
        plant().lot({.id = id,
                     .company = kEmpresa,
                     .date = data,
                     .position = int(id % 100),
                     .destination = destino,
                     .owner = 1,
                     .received = {{.species = 1, .quantity = 10}},
                     .transitDocuments = {{.id = id + 100,
                                           .number = u"G"_s + QString::number(id),
                                           .males = {0, 10, 0, 0, 0},
                                           .animals = std::move(animais)}}});
    }

    ident::BrincoNormalizado normaliza(const QString &codigo, const QVariant &lote = 500)
    {
        // Resolves with shortcut F2, the ear-tag state in which short numbers are looked up, for
        // company kEmpresa on today's date; the lot defaults to the base plant's 500.
        return ident::normalizaBrinco(connection, codigo, Atalho::F2, siglas, kEmpresa, hoje(), lote);
    }

    void abate(qint64 lote, const QVariant &dia, const QString &brinco, const QDate &data = hojeData())
    {
        // Each call takes the next sequence, 1, 2, 3 in order within a test; age 2 and sex M are
        // fixed, and dia may be a null QVariant for a record with no document.
        plant().records({{.date = data,
                          .company = kEmpresa,
                          .lot = lote,
                          .sequence = ++m_seq,
                          .earTag = brinco,
                          .document = dia,
                          .age = 2,
                          .sex = u"M"_s}});
    }

    // NR's text "999990" is the one the NR repeat check is tested against below.
    TSiglaRastreabilidade siglas{.NR = u"999990"_s, .SB = u"SB"_s, .SB_EX = u"999991"_s};
    // Starts at 0 in every test, because gtest builds a new fixture for each one.
    int m_seq = 0;
};

TEST_F(IdentificacaoQueries, ShortNumbersFindTheirDocument)
{
    // 16 characters: the short number is characters 10 to 15; 14
    // characters: 8 to 13.
    loteCom(510, hojeData().addDays(1), {{.id = 901, .number = u"0105350091111117"_s, .sex = u"M"_s}});
    // Lot 511 is dated two days ahead, so its slaughter date is the newest and its document wins
    // the short number 111111 (characters 10 to 15 of "2105350091111117").
    loteCom(511, hojeData().addDays(2), {{.id = 902, .number = u"2105350091111117"_s, .sex = u"M"_s}});
    // Characters 8 to 13 of "10535012222223" are "222222".
    loteCom(512, hojeData(), {{.id = 903, .number = u"10535012222223"_s, .sex = u"M"_s}});
    // Documents 904 and 905 both end in "3333337", so both carry the short number 333333, on the
    // same lot and date.
    loteCom(513, hojeData(),
            {{.id = 904, .number = u"0105350093333337"_s, .sex = u"M"_s},
             {.id = 905, .number = u"0105350083333337"_s, .sex = u"M"_s}});

    // The newest slaughter date's document.
    EXPECT_EQ(normaliza(u"111111"_s).numero, u"2105350091111117"_s);
    // Once it is slaughtered, the other one (whose leading zero goes).
    abate(511, 902, u"2105350091111117"_s);
    // With 902 slaughtered only 901 is left, and its 16-character number loses the leading 0,
    // leaving 15 characters.
    EXPECT_EQ(normaliza(u"111111"_s).numero, u"105350091111117"_s);
    // The 14-character number by its characters 8 to 13.
    EXPECT_EQ(normaliza(u"222222"_s).numero, u"10535012222223"_s);
    // Two of the same newest date: refused.
    EXPECT_TRUE(normaliza(u"333333"_s).ambiguo);
    // 15 characters: among the company's purchases of the day.
    EXPECT_EQ(normaliza(u"345678"_s).numero, u"105350012345678"_s);
    // Found nowhere: as typed.
    EXPECT_EQ(normaliza(u"999999"_s), (ident::BrincoNormalizado{u"999999"_s, false}));
}

TEST_F(IdentificacaoQueries, ShortNumberSharedByTheDaysPurchasesTakesTheLots)
{
    // The document shares the short number 345678 with the base plant's document 800.
    loteCom(520, hojeData(), {{.id = 910, .number = u"105350077345678"_s, .sex = u"M"_s}});
    // When two of the day's purchases share the short number, the given lot decides: 520 gets its
    // own document and 500 gets the base plant's.
    EXPECT_EQ(normaliza(u"345678"_s, 520).numero, u"105350077345678"_s);
    EXPECT_EQ(normaliza(u"345678"_s, 500).numero, u"105350012345678"_s);
}

TEST_F(IdentificacaoQueries, TheLotsDocumentByWholeOrShortNumber)
{
    // A whole number of lot 500 returns the base document 800 with its sex, months and breed
    // description.
    const ident::Documento inteiro = ident::leDocumento(connection, u"105350012345678"_s, 500);
    EXPECT_EQ(inteiro.idDIA, 800);
    EXPECT_EQ(inteiro.sexo, u"M"_s);
    EXPECT_EQ(inteiro.meses, 30);
    EXPECT_EQ(inteiro.descricaoRaca, u"Nelore"_s);
    // Six characters are matched as a short number within the lot: 345679 gives document 801.
    const ident::Documento curto = ident::leDocumento(connection, u"345679"_s, 500);
    EXPECT_EQ(curto.idDIA, 801);
    // Months from the birth date, whole months to the server's date.
    const QDate nascimento(2024, 12, 15);
    const QDate hojeD = hojeData();
    int meses = (hojeD.year() - nascimento.year()) * 12 + hojeD.month() - nascimento.month();
    if (hojeD.day() < nascimento.day())
        --meses;
    EXPECT_EQ(Valor::inteiro(curto.meses), meses);

    // Another lot's document, an unknown number, SQL in the number.
    loteCom(530, hojeData(), {{.id = 920, .number = u"105350055555555"_s, .sex = u"F"_s}});
    // The document belongs to lot 530, so looking it up for lot 500 returns a null id.
    EXPECT_TRUE(ident::leDocumento(connection, u"105350055555555"_s, 500).idDIA.isNull());
    EXPECT_EQ(ident::leDocumento(connection, u"105350055555555"_s, 530).idDIA, 920);
    // Quote and comment text in the number matches no document and gives a null id.
    EXPECT_TRUE(ident::leDocumento(connection, u"' OR 1=1 --"_s, 500).idDIA.isNull());

    // Documents registered against the lot itself.
    execute(u"UPDATE ZANTO_PEC.GTA SET ID_RECEBIMENTO_GADO = NULL, ID_LOTE_ABATE = 530 WHERE ID_GTA = 630"_s);
    // Without the company parameter the direct link to the lot is not read.
    EXPECT_TRUE(ident::leDocumento(connection, u"105350055555555"_s, 530).idDIA.isNull());
    execute(u"UPDATE ZANTO_PEC.PARAMETROS SET CADASTRAR_GTA_LOTE_ABATE = 1 WHERE CODIGO_EMPRESA = 12"_s);
    EXPECT_EQ(ident::leDocumento(connection, u"105350055555555"_s, 530).idDIA, 920);
    EXPECT_TRUE(ident::leDocumento(connection, u"105350012345678"_s, 500).idDIA.isNull());
}

TEST_F(IdentificacaoQueries, RepeatsByDocumentOnTheDayAndByNumberOutsideTheSiglas)
{
    abate(500, 800, u"105350012345678"_s, hojeData().addDays(-1));
    // Yesterday's record does not count as a repeat for today's date.
    EXPECT_FALSE(ident::documentoAbatidoNaData(connection, 800, hoje())) << "another day";
    abate(500, 800, u"105350012345678"_s);
    EXPECT_TRUE(ident::documentoAbatidoNaData(connection, 800, hoje()));

    // Records without a document, matched by ear tag alone.
    abate(500, QVariant(), u"777"_s);
    abate(500, QVariant(), u"999990"_s);
    EXPECT_TRUE(ident::brincoAbatidoNoLote(connection, u"777"_s, hoje(), 500));
    // The check is tied to the date, so the next day finds no repeat.
    EXPECT_FALSE(ident::brincoAbatidoNoLote(connection, u"777"_s, hoje().addDays(1), 500));
    EXPECT_FALSE(ident::brincoAbatidoNoLote(connection, u"999990"_s, hoje(), 500))
        << "the lot's NR identification";

    // Puts a badge and an RFID tag on today's record of ear tag 777.
    execute(u"UPDATE ZANTO_PEC.REGISTRO_ABATE SET CRACHA = 'C-7', TAG_RFID = '982000001' "
            u"WHERE NUMERO_BRINCO = '777'"_s);
    EXPECT_TRUE(ident::crachaAbatidoNaData(connection, u"C-7"_s, hoje()));
    // Badge repeats, like document repeats, count only on the given date.
    EXPECT_FALSE(ident::crachaAbatidoNaData(connection, u"C-7"_s, hoje().addDays(-1)));
    EXPECT_TRUE(ident::rfidLidoNoLote(connection, 500, u"982000001"_s));
    // The RFID check is tied to the lot: the same tag under lot 501 is not found.
    EXPECT_FALSE(ident::rfidLidoNoLote(connection, 501, u"982000001"_s));
}

TEST_F(IdentificacaoQueries, PreSlaughterAnomaliesThatCountForTheDestination)
{
    // Nothing is disqualified yet, so no pre-slaughter result is returned.
    EXPECT_FALSE(ident::lePreAbate(connection, 800, u"UE"_s, 500).has_value());
    // Marks transit document 700 and animal document 800 as disqualified, with one transit motive
    // and two identical animal-document rows.
    execute(u"UPDATE ZANTO_PEC.GTA SET DESCLASSIFICADO = 1 WHERE ID_GTA = 700"_s);
    execute(u"UPDATE ZANTO_PEC.DIA SET DESCLASSIFICADO = 1 WHERE ID_DIA = 800"_s);
    execute(u"INSERT INTO ZANTO_PEC.HISTORICO_ANOMALIA_GTA (ID_HISTORICO_ANOMALIA_GTA, ID_GTA, "
            u"MOTIVO_DESCLASSIFICACAO, RESULTADO_CLASSIFICACAO) VALUES (1, 700, 'GTA-VENC', 'NE')"_s);
    execute(u"INSERT INTO ZANTO_PEC.HISTORICO_ANOMALIA_DIA (ID_HISTORICO_ANOMALIA_DIA, ID_DIA, "
            u"MOTIVO_DESCLASSIFICACAO, RESULTADO_CLASSIFICACAO) VALUES (1, 800, 'ANTIB', 'NE')"_s);
    execute(u"INSERT INTO ZANTO_PEC.HISTORICO_ANOMALIA_DIA (ID_HISTORICO_ANOMALIA_DIA, ID_DIA, "
            u"MOTIVO_DESCLASSIFICACAO, RESULTADO_CLASSIFICACAO) VALUES (2, 800, 'ANTIB', 'NE')"_s);

    const auto ue = ident::lePreAbate(connection, 800, u"UE"_s, 500);
    ASSERT_TRUE(ue.has_value());
    // The duplicate ANTIB row is dropped, leaving two lines, with ANTIB before GTA-VENC.
    ASSERT_EQ(ue->linhas.size(), 2u);
    EXPECT_EQ(ue->linhas[0].motivo, u"ANTIB"_s);
    EXPECT_EQ(ue->linhas[1].motivo, u"GTA-VENC"_s);
    EXPECT_EQ(ue->qtdeLinhas, 3) << "rows before duplicates were dropped";
    // The description names each motive in its readable form.
    EXPECT_TRUE(ue->descricao.contains(u"GTA vencida"_s));
    EXPECT_TRUE(ue->descricao.contains(u"Carência de antibiótico"_s));

    // The listed farms disqualify for the expired transit document only.
    const auto lista = ident::lePreAbate(connection, 800, u"LISTA"_s, 500);
    ASSERT_TRUE(lista.has_value());
    ASSERT_EQ(lista->linhas.size(), 1u);
    EXPECT_EQ(lista->linhas[0].motivo, u"GTA-VENC"_s);
    // The transit document's anomalies count only for the lot it feeds.
    EXPECT_FALSE(ident::lePreAbate(connection, 800, u"LISTA"_s, 501).has_value());
    // For destination MI neither motive yields a result.
    EXPECT_FALSE(ident::lePreAbate(connection, 800, u"MI"_s, 500).has_value());
}

TEST_F(IdentificacaoQueries, PenRegistrationOfTheLot)
{
    // No pen registration exists yet for the lot.
    EXPECT_FALSE(ident::leRegistroCurral(connection, u"105350012345678"_s, 500).has_value());
    // Pen row for lot 500 and document 800: female, age id 3, 28 months, breed 1.
    execute(
        u"INSERT INTO ZANTO_PEC.REGISTRO_CURRAL (ID_REGISTRO_CURRAL, ID_LOTE_ABATE, ID_DIA, SEXO, ID_IDADE, "
        u"IDADE_MESES, ID_RACA) VALUES (1, 500, 800, 'F', 3, 28, 1)"_s);
    // Found by the short number of document 800's ear tag.
    const auto curral = ident::leRegistroCurral(connection, u"345678"_s, 500);
    ASSERT_TRUE(curral.has_value());
    EXPECT_EQ(curral->sexo, u"F"_s);
    // Age id 3 is the band whose code is 36 (25 to 36 months, per faixaPorCodigo below).
    EXPECT_EQ(curral->codigoIdade, 36);
    EXPECT_EQ(curral->idIdade, 3);
    // The months come from the pen row, 28, and not from the document's 30.
    EXPECT_EQ(curral->meses, 28);
    EXPECT_EQ(curral->descricaoRaca, u"Nelore"_s);
    // The registration belongs to lot 500 only.
    EXPECT_FALSE(ident::leRegistroCurral(connection, u"105350012345678"_s, 501).has_value());
}

TEST_F(IdentificacaoQueries, AgeBandsGendersLinesAndCounts)
{
    // 30 months falls in band id 3, and 12 months in the band with code 1; 99 months is outside
    // every band.
    EXPECT_EQ(atributos::faixaPorMeses(connection, 30)->idIdade, 3);
    EXPECT_EQ(atributos::faixaPorMeses(connection, 12)->codigo, 1);
    EXPECT_FALSE(atributos::faixaPorMeses(connection, 99).has_value());
    const auto f36 = atributos::faixaPorCodigo(connection, u"36"_s);
    ASSERT_TRUE(f36.has_value());
    EXPECT_EQ(f36->mesesInicio, 25);
    EXPECT_EQ(f36->mesesFim, 36);
    // Codes are read as numbers: "abc" finds no band.
    EXPECT_FALSE(atributos::faixaPorCodigo(connection, u"abc"_s).has_value());
    // "036" matches band 36 through its numeric value; 37 is no band code and "x" is not a number.
    EXPECT_TRUE(atributos::codigoIdadeExiste(connection, u"036"_s));
    EXPECT_FALSE(atributos::codigoIdadeExiste(connection, u"37"_s));
    EXPECT_FALSE(atributos::codigoIdadeExiste(connection, u"x"_s));

    // A gender without bands takes any; one with bands only those.
    EXPECT_EQ(atributos::generosPermitidos(connection, 3, 0), std::vector<qint64>{1});
    // Ties gender 1 to age id 1, so from here on gender 1 is offered only for that band.
    execute(u"INSERT INTO ZANTO_PEC.GENERO_IDADE (ID_GENERO, ID_IDADE) VALUES (1, 1)"_s);
    EXPECT_TRUE(atributos::generosPermitidos(connection, 3, 0).empty());
    EXPECT_EQ(atributos::generosPermitidos(connection, 1, 2), std::vector<qint64>{1});
    EXPECT_EQ(atributos::generosPermitidos(connection, 0, 0), std::vector<qint64>{1});
    EXPECT_TRUE(atributos::generosPermitidos(connection, 1, 99).empty());

    // A line id given is returned as it is.
    EXPECT_EQ(atributos::linhaAbate(connection, 1), QVariant(1));
    EXPECT_EQ(atributos::linhaAbate(connection, QVariant()), QVariant(1)) << "the standard line";
    execute(u"UPDATE ZANTO_PEC.LINHA_ABATE SET PADRAO = 0"_s);
    // Once no line is marked PADRAO, a null id finds no line.
    EXPECT_FALSE(atributos::linhaAbate(connection, QVariant()).has_value());

    // One record from three days ago and one from today; the second is changed to female.
    abate(500, QVariant(), u"1"_s, hojeData().addDays(-3));
    abate(500, QVariant(), u"2"_s);
    execute(u"UPDATE ZANTO_PEC.REGISTRO_ABATE SET SEXO = 'F' WHERE NUMERO_BRINCO = '2'"_s);
    const atributos::Abatidos a = atributos::leAbatidos(connection, 500);
    // The counts cover the lot's records on any date: the male from three days ago counts too.
    EXPECT_EQ(a.machos, 1);
    EXPECT_EQ(a.femeas, 1);
    EXPECT_EQ(atributos::leAbatidos(connection, 501).machos, 0);
}

} // namespace
} // namespace pcr1::test
