// The enterprise tables and sequences the module relies on.

#include "EngineFixture.h"

#include "enterprise/Schema.h"

namespace zanto::engine::test
{

namespace
{

class EngineSchema : public EngineFixture
{
protected:
    // Each call opens a new owner connection; the returned temporary is dropped once the statement
    // that uses it ends.
    std::unique_ptr<Database> owner() { return Database::openAsOwner(path); }

    // Columns of a table as a query describes them.
    std::vector<Column> columns(const QString &table)
    {
        // No row is fetched: the description is read after execute, so it works on an empty table.
        auto c = db->prepare(QStringLiteral("SELECT * FROM %1").arg(table));
        c->execute();
        std::vector<Column> out;
        for (int i = 0; i < c->columnCount(); ++i)
            out.push_back(c->column(i));
        return out;
    }
};

} // namespace

TEST_F(EngineSchema, ColumnsAreDescribedAsDeclared)
{
    createEnterpriseSchema(*owner());
    using K = ColumnType::Kind;
    // Text and date columns are listed with precision 0 and scale -127, text with its declared
    // length as size, and numbers with size 0.
    const struct {
        const char *table;
        const char *column;
        ColumnType type;
    } expected[] = {
        {"ZANTO.CLAUSULA_IN", "CHAVE", {K::Number, 9, 0, 0}},
        {"ZANTO.CLAUSULA_IN", "NUMERO", {K::Number, 20, 6, 0}},
        {"ZANTO.CLAUSULA_IN", "DATA", {K::Date, 0, -127, 0}},
        {"ZANTO.CLAUSULA_IN", "CARACTER", {K::Text, 0, -127, 4000}},
        {"ZANTO.CONFIG_ZANTO", "BUSCAR_SEQ_RASTREABILIDADE", {K::Text, 0, -127, 1}},
        {"ZANTO.CONFIG_ZANTO", "TIPO_SEQUENCIA_ABATE", {K::Text, 0, -127, 1}},
        {"ZANTO.CONFIG_ZANTO", "CODIGO_PAIS_EMPRESA", {K::Number, 4, 0, 0}},
        {"ZANTO_VEN.LAYOUT_EXP", "ID_LAYOUT_EXP", {K::Number, 9, 0, 0}},
        {"ZANTO_VEN.LAYOUT_EXP", "DESCRICAO", {K::Text, 0, -127, 100}},
        {"ZANTO_VEN.LAYOUT_EXP", "SQL", {K::Text, 0, -127, 4000}},
        {"ZANTO_VEN.LAYOUT_EXP", "ATIVO", {K::Number, 1, 0, 0}},
        {"ZANTO_VEN.LAYOUT_EXP", "NOVO_LAYOUT", {K::Number, 1, 0, 0}},
        {"ZANTO_VEN.LAYOUT_EXP", "DATA_UTILIZACAO", {K::Date, 0, -127, 0}},
    };
    for (const auto &e : expected) {
        const auto described = columns(QLatin1String(e.table));
        const auto it = std::find_if(described.begin(), described.end(),
                                     [&](const Column &c) { return c.name == QLatin1String(e.column); });
        ASSERT_NE(it, described.end()) << e.table << " " << e.column;
        EXPECT_EQ(it->type.kind, e.type.kind) << e.column;
        EXPECT_EQ(it->type.precision, e.type.precision) << e.column;
        // Scale is compared only for numbers, so the scale listed for text and date columns is not
        // checked.
        if (e.type.kind == K::Number) {
            EXPECT_EQ(it->type.scale, e.type.scale) << e.column;
        }
        EXPECT_EQ(it->type.size, e.type.size) << e.column;
    }
    // Each sequence is new, so its first NEXTVAL is 1.
    for (const char *sequence : {"ZANTO_PEC.SQ_REGISTRO_ABATE", "ZANTO_PEC.SQ_HISTORICO_ANOMALIA",
                                 "ZANTO_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(QLatin1String(sequence))),
                  QVariant(qlonglong(1)))
            << sequence;
}

TEST_F(EngineSchema, RunningAgainKeepsDataAndAddsWhatIsMissing)
{
    // A file made before the layout table had all its columns.
    db->execute(
        QStringLiteral("CREATE TABLE ZANTO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP NUMBER(9) NOT NULL PRIMARY KEY, "
                       "SQL VARCHAR2(4000))"));
    // The row goes in before the schema runs, so the checks after the second run show that it
    // survived both.
    db->execute(QStringLiteral("INSERT INTO ZANTO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, SQL) VALUES (1, '^XA^XZ')"));
    // The first run adds the missing columns to the existing table; for the old row they come back
    // null.
    createEnterpriseSchema(*owner());
    db->execute(QStringLiteral("INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 5)"));
    // One value is taken here so the second run can be shown not to reset the sequence: the next
    // NEXTVAL is 2, not 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZANTO_PEC.SQ_REGISTRO_ABATE.NEXTVAL FROM DUAL")),
              QVariant(qlonglong(1)));

    createEnterpriseSchema(*owner());
    // The old row keeps its ID and SQL, and the added ATIVO and DATA_UTILIZACAO stay null.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT ID_LAYOUT_EXP, SQL, ATIVO, DATA_UTILIZACAO FROM ZANTO_VEN.LAYOUT_EXP")),
        (QList<QVariantList>{{qlonglong(1), QStringLiteral("^XA^XZ"), QVariant(), QVariant()}}));
    // The CLAUSULA_IN row inserted between the two runs is still there.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN")), QVariant(qlonglong(1)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZANTO_PEC.SQ_REGISTRO_ABATE.NEXTVAL FROM DUAL")),
              QVariant(qlonglong(2)));
}

TEST_F(EngineSchema, AFailureLeavesTheFileAsItWas)
{
    // A view where a table is expected: its missing columns cannot be added.
    db->execute(QStringLiteral("CREATE TABLE ZANTO.OUTRA (X NUMBER(9))"));
    db->execute(QStringLiteral("CREATE VIEW ZANTO.CONFIG_ZANTO AS SELECT X FROM ZANTO.OUTRA"));
    EXPECT_THROW(createEnterpriseSchema(*owner()), EngineError);
    try {
        // The build is undone as one unit, so CLAUSULA_IN must not exist and this query should
        // raise ORA-00942 and reach the catch.
        scalar(QStringLiteral("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN"));
        ADD_FAILURE() << "the table created before the failure is still there";
    } catch (const EngineError &e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-00942"))) << e.message().toStdString();
    }
}

} // namespace zanto::engine::test
