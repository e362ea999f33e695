// Rows to service messages: each member's type rule, the defaults of
// missing columns, the two builders, on rows in memory and on a query of
// the enterprise database (whose column types decide integer or real).

#include "PrintQString.h"
#include "db/Statement.h"
#include "integration/DataSet.h"
#include "integration/ErroIntegracao.h"
#include "integration/UDeDadosParaJSON.h"
#include "support/ModuleConnection.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace pcr1::test
{
namespace
{

using json::Json;
using enum TJSONTipoCampo;

QMetaType tipo(QMetaType::Type id)
{
    return QMetaType(id);
}

// One row of named, typed columns.
MemoryDataSet linha(std::vector<std::tuple<QString, QMetaType::Type, QVariant>> columns)
{
    // Names and values are filled in parallel, so column i holds row[i], and the dataset always
    // has exactly one row.
    std::vector<MemoryDataSet::Column> names;
    QVariantList row;
    for (auto &[name, type, value] : columns) {
        names.push_back({name, tipo(type)});
        row << value;
    }
    return MemoryDataSet(std::move(names), {row});
}

// The builder's text, checked to read back as JSON.
Json objeto(const DataSet &ds, const TTabelaMapeamento &tabela)
{
    // Json::parse throws on text that is not valid JSON, so every test that goes through objeto
    // also checks that the builder's output is well formed.
    const QString text = montaObjetoLinha(&ds, tabela);
    return Json::parse(text.toStdString());
}

// The members come out in the mapping table's order, not the dataset's order: ID_ESCALA_ABATE is
// the first column but v_nr_escala_abate is the last member. A midnight date column gives a
// date-only "2024-03-07".
TEST(Mapping, correlationRowInTableOrderWithItsTypes)
{
    const MemoryDataSet ds = linha({
        {u"ID_ESCALA_ABATE"_s, QMetaType::Int, 55},
        {u"data_abate"_s, QMetaType::QDateTime, QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {u"st_forn_cpf_cnpj"_s, QMetaType::QString, u"12.345.678/0001-90"_s},
        {u"st_forn_ie"_s, QMetaType::QString, u"ISENTO"_s},
        {u"forn_nfs"_s, QMetaType::QString, u"123,456"_s},
        {u"nr_lote_abate"_s, QMetaType::QString, u"345-1"_s},
        {u"nr_sequencial"_s, QMetaType::Short, 12},
        {u"nr_sequencial_final"_s, QMetaType::LongLong, 12},
    });
    EXPECT_EQ(montaObjetoLinha(&ds, Mapeamentos::Correlacionamento()),
              uR"({"v_dt_abate":"2024-03-07","v_forn_cpf_cnpj":"12.345.678/0001-90","v_forn_ie":"ISENTO",)"
              uR"("v_forn_nfes":"123\u002C456","v_nr_lote_abate":"345-1","v_nr_sequencial":12,)"
              uR"("v_nr_sequencial_final":12,"v_nr_escala_abate":55})"_s);
}

TEST(Mapping, anEmptyOrNullDateIsNull)
{
    // A blank text and a null QDateTime variant are both read as an empty date; each column
    // declares the variant's own type, so the dataset's type and value match.
    for (const QVariant &empty : {QVariant(u"  "_s), QVariant(QMetaType(QMetaType::QDateTime))}) {
        const MemoryDataSet ds = linha({{u"data_abate"_s, QMetaType::Type(empty.typeId()), empty}});
        EXPECT_TRUE(objeto(ds, Mapeamentos::Correlacionamento())["v_dt_abate"].is_null());
    }
}

// A column missing from the row still gives its member, with the default of the member's type.
TEST(Mapping, missingColumnsTakeTheirTypesDefault)
{
    const MemoryDataSet ds = linha({{u"nr_sequencial"_s, QMetaType::Int, 3}});
    const TTabelaMapeamento tabela = {
        {u"nr_lado"_s, u"s"_s, tpString},  {u"nr_lado"_s, u"n"_s, tpNumeric},
        {u"nr_lado"_s, u"i"_s, tpInteger}, {u"nr_lado"_s, u"b"_s, tpBoolean},
        {u"nr_lado"_s, u"d"_s, tpDate},    {u"nr_lado"_s, u"h"_s, tpDateTime},
        {u"nr_lado"_s, u"m"_s, tpMoney},   {u"nr_sequencial"_s, u"m2"_s, tpMoney},
    };
    // Traced: string "", numeric 0, integer 0, boolean false, and date and date-time null; neither
    // tpMoney entry gives a member, whether or not its column (nr_sequencial = 3) exists.
    EXPECT_EQ(montaObjetoLinha(&ds, tabela), uR"({"s":"","n":0,"i":0,"b":false,"d":null,"h":null})"_s);
    // The barcode request without the side's column.
    EXPECT_EQ(objeto(ds, Mapeamentos::CodigoBarras())["in_nr_lado"], Json(0));
}

// Int, Char and Short columns give a JSON integer; LongLong, Double, a null Double and text all
// give a text with two decimals.
TEST(Mapping, numericIsAnIntegerFromColumnsUpTo32BitsElseATwoDecimalText)
{
    struct Case {
        QMetaType::Type type;
        QVariant value;
        Json member;
    };
    // 7.256 rounds to "7.26", a null Double becomes "0.00", and the text "7,5" is read with a
    // comma decimal as "7.50".
    const Case cases[] = {
        {QMetaType::Double, 7.256, Json("7.26")},
        {QMetaType::Int, 7, Json(7)},
        {QMetaType::Char, QVariant::fromValue(char(7)), Json(7)},
        {QMetaType::Short, 7, Json(7)},
        {QMetaType::LongLong, qint64(7), Json("7.00")},
        {QMetaType::Double, QVariant(QMetaType(QMetaType::Double)), Json("0.00")},
        {QMetaType::QString, u"7,5"_s, Json("7.50")},
    };
    for (const Case &c : cases) {
        const MemoryDataSet ds = linha({{u"PESO"_s, c.type, c.value}});
        const std::string text = montaObjetoLinha(&ds, Mapeamentos::AtualizaPeso()).toStdString();
        // Streaming the text makes a failing case show the whole builder output.
        EXPECT_EQ(Json::parse(text)["in_peso"], c.member) << text;
    }
}

// Column lookup ignores case, as I_REAL finds i_real. Text " 42 " is trimmed to 42, and
// "07/03/2024" is read as day/month/year. A date-time column gives ISO text with milliseconds as
// tpDateTime, or the date alone as tpDate. Int 1 is true, and as strings a real and a date use the
// module's formats ("7,5", "07/03/2024").
TEST(Mapping, integerDateAndOtherTypes)
{
    const MemoryDataSet ds = linha({
        {u"i_real"_s, QMetaType::Double, 2.5},
        {u"i_texto"_s, QMetaType::QString, u" 42 "_s},
        {u"data_texto"_s, QMetaType::QString, u"07/03/2024"_s},
        {u"hora"_s, QMetaType::QDateTime, QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9, 250))},
        {u"flag"_s, QMetaType::Int, 1},
        {u"texto_real"_s, QMetaType::Double, 7.5}, // text in the module's locale (pt-BR)
        {u"texto_data"_s, QMetaType::QDateTime, QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
    });
    const TTabelaMapeamento tabela = {
        {u"I_REAL"_s, u"a"_s, tpInteger},    {u"i_texto"_s, u"b"_s, tpInteger},
        {u"data_texto"_s, u"c"_s, tpDate},   {u"hora"_s, u"d"_s, tpDateTime},
        {u"hora"_s, u"e"_s, tpDate},         {u"flag"_s, u"f"_s, tpBoolean},
        {u"texto_real"_s, u"g"_s, tpString}, {u"texto_data"_s, u"h"_s, tpString},
    };
    // 2.5 rounds to the even 2, as the original platform's rounding does.
    EXPECT_EQ(montaObjetoLinha(&ds, tabela),
              uR"({"a":2,"b":42,"c":"2024-03-07","d":"2024-03-07T14\u003A05\u003A09.250",)"
              uR"("e":"2024-03-07","f":true,"g":"7\u002C5","h":"07/03/2024"})"_s);
}

// Each case converts to a member type that cannot take its value, and the builder throws
// ErroIntegracao instead of writing a default.
TEST(Mapping, valuesThatCannotBeConvertedAreErrors)
{
    struct Case {
        QMetaType::Type type;
        QVariant value;
        TJSONTipoCampo as;
    };
    // qint64(1) << 40 is 1099511627776, which is outside the 32-bit range, so it fails as an
    // integer; "31/02/2024" is no real date.
    const Case cases[] = {
        {QMetaType::QString, u"abc"_s, tpInteger},         {QMetaType::QString, u"31/02/2024"_s, tpDate},
        {QMetaType::LongLong, qint64(1) << 40, tpInteger}, {QMetaType::QString, u"x"_s, tpNumeric},
        {QMetaType::QString, u"talvez"_s, tpBoolean},
    };
    for (const Case &c : cases) {
        const MemoryDataSet ds = linha({{u"c"_s, c.type, c.value}});
        EXPECT_THROW((void)montaObjetoLinha(&ds, {{u"c"_s, u"m"_s, c.as}}), ErroIntegracao)
            << c.value.toString().toStdString();
    }
}

// EscalaAbate has 36 members. Entries with a blank column name take their type's default even when
// a column with that blank name exists, while named columns such as QUANTIDADE still fill qtde.
TEST(Mapping, scaleTableBlankEntriesAlwaysTakeTheirDefault)
{
    // Even a column named with a single blank is not read.
    const MemoryDataSet ds = linha({
        {u" "_s, QMetaType::QString, u"não lido"_s},
        {u"NOME_PRODUTOR"_s, QMetaType::QString, u"JOÃO DA SILVA"_s},
        {u"QUANTIDADE"_s, QMetaType::Int, 18},
    });
    const QString text = montaObjetoLinha(&ds, Mapeamentos::EscalaAbate());
    const Json o = Json::parse(text.toStdString());
    EXPECT_EQ(o.size(), 36u);
    EXPECT_EQ(o["faz_num_sisbov"], Json(""));
    EXPECT_TRUE(o["dt_alteracao_escala"].is_null());
    EXPECT_EQ(o["faz_num_lar_lau"], Json(""));
    EXPECT_EQ(o["qtde"], Json(18));
    EXPECT_TRUE(text.contains(uR"("prod_nome_razaosocial":"JO\u00C3O\u0020DA\u0020SILVA")"_s))
        << text.toStdString();
    // The first and last keys show that the object keeps the table's order, from nr_op through
    // id_monitoramento.
    EXPECT_EQ(o.begin().key(), "nr_op");
    EXPECT_EQ((--o.end()).key(), "id_monitoramento");
}

TEST(Mapping, rowObjectAddsTheInvoiceArrayLast)
{
    const MemoryDataSet ds = linha({{u"NUMERO_ORDEM_PRODUCAO"_s, QMetaType::QString, u"OP1"_s}});
    const QString notas = uR"([{"chave":"3524","numero":"12","serie":"1"}])"_s;
    // With the flag set, the notes text is parsed and appended as the notas_fiscais array, after
    // every mapped member.
    const Json o = Json::parse(montaObjetoLinha(&ds, Mapeamentos::EscalaAbate(), notas, true).toStdString());
    EXPECT_EQ((--o.end()).key(), "notas_fiscais");
    EXPECT_EQ(o["notas_fiscais"], Json::parse(notas.toStdString()));
    // Without the flag the text is not read at all.
    EXPECT_FALSE(
        montaObjetoLinha(&ds, Mapeamentos::EscalaAbate(), u"{"_s, false).contains(u"notas_fiscais"_s));
    // Broken JSON, an object instead of an array, and an empty text are each refused with
    // ErroIntegracao.
    for (const QString &bad : {u"{"_s, uR"({"chave":"1"})"_s, u""_s})
        EXPECT_THROW((void)montaObjetoLinha(&ds, Mapeamentos::EscalaAbate(), bad, true), ErroIntegracao);
}

TEST(Mapping, withoutADatasetBothBuildersGiveEmptyText)
{
    // With no dataset, both builders return a null QString, not "{}" or "[]".
    EXPECT_EQ(montaObjetoLinha(nullptr, Mapeamentos::Correlacionamento()), QString());
    EXPECT_EQ(montaArrayLinhas(nullptr, Mapeamentos::NotasFiscais()), QString());
}

TEST(Mapping, rowArrayStartsAtTheFirstRowAndEndsPastTheLast)
{
    MemoryDataSet vazio({{u"CHAVE_ACESSO"_s, tipo(QMetaType::QString)}}, {});
    // A dataset with no rows gives the empty array "[]".
    EXPECT_EQ(montaArrayLinhas(&vazio, Mapeamentos::NotasFiscais()), u"[]"_s);

    MemoryDataSet notas({{u"chave_acesso"_s, tipo(QMetaType::QString)}, {u"SERIE"_s, tipo(QMetaType::Int)}},
                        {{u"A1"_s, 1}, {u"B2"_s, 2}});
    // The cursor is moved away from the first row, yet the array still begins with A1, so the
    // builder goes back to the first row itself. The Int SERIE becomes the text "1", and the
    // missing numero becomes "".
    notas.moveTo(1);
    EXPECT_EQ(montaArrayLinhas(&notas, Mapeamentos::NotasFiscais()),
              uR"([{"chave":"A1","numero":"","serie":"1"},{"chave":"B2","numero":"","serie":"2"}])"_s);
    // After the array is built, the cursor is left past the last row.
    EXPECT_TRUE(notas.eof());
}

// The column types come from the database's type mapping: NUMBER(8) is a
// 32-bit integer, a decimal literal a real, NUMBER(9) a 64-bit integer.
class MappingOnDatabase : public ::testing::Test
{
protected:
    // The table is created by the owner; the module's connection then inserts one row: 7 into both
    // integer columns and a null date.
    void SetUp() override
    {
        // A scratch table with the log's column types: the log itself is
        // written only by its procedure.
        file.openAsOwner()->execute(u"CREATE TABLE ZANTO_MAT.MAPEAMENTO_TIPOS (ID_INTEGRACAO_LOG NUMBER(9), "
                                    u"ID_INTEGRACAO_RECURSO NUMBER(8), DATA_HORA DATE)"_s);
        connectAsModule(connection, file.path(), u"ESTACAO"_s, u"senha"_s, 1);
        zanto::db::Statement insert(connection, u"INSERT INTO ZANTO_MAT.MAPEAMENTO_TIPOS (ID_INTEGRACAO_LOG, "
                                                u"ID_INTEGRACAO_RECURSO, DATA_HORA) VALUES (7, 7, NULL)"_s);
        insert.execute();
    }

    // A scratch database with the module's login and the enterprise schema, where the test table
    // is created.
    TestDatabaseFile file{{.user = u"ESTACAO"_s, .password = u"senha"_s, .enterpriseSchema = true}};
    zanto::db::Connection connection;
};

TEST_F(MappingOnDatabase, numericFollowsTheColumnsType)
{
    zanto::db::Statement query(connection,
                               u"SELECT ID_INTEGRACAO_RECURSO AS ID_DESTINO_MERCADO, 7.256 AS PESO, "
                               u"ID_INTEGRACAO_LOG AS CARCACA, DATA_HORA AS DATA_ABATE "
                               u"FROM ZANTO_MAT.MAPEAMENTO_TIPOS"_s);
    query.open();
    StatementDataSet ds(query);
    // ID_INTEGRACAO_RECURSO is NUMBER(8), so it is read as a 32-bit integer 7; the literal 7.256
    // is a real, giving "7.26"; and the null DATE gives null.
    const Json c = objeto(ds, Mapeamentos::ClassificacaoAbate());
    EXPECT_EQ(c["in_id_destino_mercado"], Json(7));
    EXPECT_EQ(c["in_peso"], Json("7.26"));
    EXPECT_TRUE(c["in_dt_abate"].is_null());
    const TTabelaMapeamento larga = {{u"CARCACA"_s, u"n"_s, tpNumeric}};
    // The NUMBER(9) column is a 64-bit integer, so as numeric it is written as the text "7.00",
    // not the number 7.
    EXPECT_EQ(objeto(ds, larga)["n"], Json("7.00"));
    EXPECT_EQ(montaArrayLinhas(&ds, larga), uR"([{"n":"7.00"}])"_s);
    EXPECT_TRUE(ds.eof());
    // Back to the first row: the query runs again.
    EXPECT_EQ(montaArrayLinhas(&ds, larga), uR"([{"n":"7.00"}])"_s);
}

} // namespace
} // namespace pcr1::test
