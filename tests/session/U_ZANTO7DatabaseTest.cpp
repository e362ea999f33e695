// The server-side routines against a real enterprise database file.

#include "EnterpriseDbFixture.h"

#include "db/DbError.h"
#include "session/ModuleError.h"
#include "session/U_ZANTO7.h"

namespace pcr1::test
{

namespace
{

using namespace U_ZANTO7;

// Gives the shared EnterpriseDbFixture a name of its own for these tests; its connection and
// helpers are used unchanged.
class U_ZANTO7Database : public EnterpriseDbFixture
{
};

// Runs the call and returns the message of the ModuleError it raises.
template <typename F> QString moduleErrorOf(F &&call)
{
    // Only ModuleError is caught here; a DbError or any other exception escapes and fails the test
    // as thrown.
    try {
        call();
    } catch (const ModuleError &e) {
        return e.message();
    }
    // A call that returns normally yields this placeholder, which no expected message equals, so
    // the comparison fails and shows that nothing was raised.
    return QStringLiteral("<no ModuleError>");
}

} // namespace

TEST_F(U_ZANTO7Database, LookupReturnsTheFirstColumnAsTextOrNull)
{
    // Layout 1 is active and layout 2 is inactive, so the ATIVO = 1 condition separates them. The
    // CLAUSULA_IN rows cover an integer, a fraction, a date at midnight and a date with a time.
    run(QStringLiteral(
        "INSERT INTO ZANTO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, SQL, ATIVO) VALUES (1, '^XA^FDx^XZ', 1)"));
    run(QStringLiteral(
        "INSERT INTO ZANTO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, SQL, ATIVO) VALUES (2, '^XA^XZ', 0)"));
    run(QStringLiteral("INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, 12)"));
    run(QStringLiteral("INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (6, 12.5)"));
    run(QStringLiteral(
        "INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, DATA) VALUES (7, TO_DATE('05/03/2026', 'DD/MM/YYYY'))"));
    run(QStringLiteral("INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, DATA) "
                       "VALUES (8, TO_DATE('05/03/2026 14:07:09', 'DD/MM/YYYY HH24:MI:SS'))"));
    const QString layout = QStringLiteral("ZANTO_VEN.LAYOUT_EXP");
    const QString id = QStringLiteral("ID_LAYOUT_EXP");
    const QString active = QStringLiteral("ATIVO = 1");
    // Each case gives the table, the column list, the key column, an optional extra condition and
    // the key, plus the expected result. A null QVariant means the condition excluded the row or
    // no row exists.
    const struct {
        QString table, fields, keyField, condition;
        QVariant key;
        QVariant expected;
    } cases[] = {
        {layout, QStringLiteral("SQL"), id, active, 1.0, QStringLiteral("^XA^FDx^XZ")},
        {layout, QStringLiteral("SQL"), id, active, 2, QVariant()}, // excluded by the condition
        {layout, QStringLiteral("SQL"), id, QString(), 2, QStringLiteral("^XA^XZ")},
        {layout, QStringLiteral("SQL"), id, active, 99, QVariant()}, // no row
        {layout, QStringLiteral("ID_LAYOUT_EXP, SQL"), id, active, QStringLiteral("1"), QStringLiteral("1")},
        {layout, QStringLiteral("ATIVO"), id, QString(), 2, QStringLiteral("0")}, // an 8-bit integer
        {QStringLiteral("ZANTO.CLAUSULA_IN"), QStringLiteral("NUMERO"), QStringLiteral("CHAVE"), QString(), 5,
         QStringLiteral("12")},
        {QStringLiteral("ZANTO.CLAUSULA_IN"), QStringLiteral("NUMERO"), QStringLiteral("CHAVE"), QString(), 6,
         QStringLiteral("12.5")},
        // Dates in the module's short date format, the time only when set.
        {QStringLiteral("ZANTO.CLAUSULA_IN"), QStringLiteral("DATA"), QStringLiteral("CHAVE"), QString(), 7,
         QStringLiteral("05/03/2026")},
        {QStringLiteral("ZANTO.CLAUSULA_IN"), QStringLiteral("DATA"), QStringLiteral("CHAVE"), QString(), 8,
         QStringLiteral("05/03/2026 14:07:09")},
    };
    for (const auto &c : cases) {
        // The key arrives as QVariants of different types: 1.0, 2 and "1" all match the numeric ID
        // column. When two fields are listed, only the first (ID_LAYOUT_EXP) comes back.
        const QVariant found = buscaValor(connection, c.table, c.fields, c.keyField, c.condition, c.key);
        EXPECT_EQ(found, c.expected) << c.fields.toStdString() << " key " << c.key.toString().toStdString();
        // Every non-null result must be a QString whatever the column type, so the 8-bit ATIVO,
        // the numbers and the dates all arrive as text.
        if (!c.expected.isNull()) {
            EXPECT_EQ(found.typeId(), QMetaType::QString);
        }
    }
}

TEST_F(U_ZANTO7Database, ConfigurationIsReadFromTheFirstRowWithItsOwnType)
{
    // With the table still empty, the lookup gives a null QVariant rather than throwing.
    EXPECT_TRUE(
        configuracao(connection, QStringLiteral("BUSCAR_SEQ_RASTREABILIDADE")).isNull()); // empty table
    run(QStringLiteral(
        "INSERT INTO ZANTO.CONFIG_ZANTO (ID_CONFIG, BUSCAR_SEQ_RASTREABILIDADE, TIPO_SEQUENCIA_ABATE, "
        "CODIGO_PAIS_EMPRESA) VALUES (1, 'S', 'E', 1058)"));
    EXPECT_EQ(configuracao(connection, QStringLiteral("BUSCAR_SEQ_RASTREABILIDADE")),
              QVariant(QStringLiteral("S")));
    EXPECT_EQ(configuracao(connection, QStringLiteral("TIPO_SEQUENCIA_ABATE")),
              QVariant(QStringLiteral("E")));
    // The column name is found even in lower case. Unlike buscaValor, this routine keeps the
    // column's own type, so 1058 comes back as a 16-bit integer, not as text.
    EXPECT_EQ(configuracao(connection, QStringLiteral("codigo_pais_empresa")),
              QVariant::fromValue(qint16(1058)));
    // An unknown column surfaces as the database layer's DbError with ORA-00904 at the start of
    // its message, not as a ModuleError. ADD_FAILURE catches the case where nothing is thrown.
    try {
        configuracao(connection, QStringLiteral("COLUNA_INEXISTENTE"));
        ADD_FAILURE() << "a missing column was read";
    } catch (const zanto::db::DbError &e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-00904"))) << e.message().toStdString();
    }
}

TEST_F(U_ZANTO7Database, CompanyIsTheOneTheSessionSelected)
{
    // The session's selected company comes back as a plain Int, 12 here.
    const QVariant company = empresaAtual(connection);
    EXPECT_EQ(company.typeId(), QMetaType::Int);
    EXPECT_EQ(company.toInt(), 12);
}

TEST_F(U_ZANTO7Database, SequenceNameIsTrimmedAndEveryFailureSaysItIsMissing)
{
    // Surrounding spaces and tabs are dropped from the name. The sequence starts at 1 and each
    // call advances it, so the second call gets 2.0, returned as a double.
    EXPECT_EQ(proximaSequencia(connection, QStringLiteral("  ZANTO_PEC.SQ_REGISTRO_ABATE \t")), 1.0);
    EXPECT_EQ(proximaSequencia(connection, QStringLiteral("ZANTO_PEC.SQ_REGISTRO_ABATE")), 2.0);
    EXPECT_EQ(
        moduleErrorOf([&] { proximaSequencia(connection, QStringLiteral(" ZANTO_PEC.SQ_NAO_EXISTE  ")); }),
        QStringLiteral("Sequence ZANTO_PEC.SQ_NAO_EXISTE não existe!"));
    // Once the connection is closed, the failure is reported with the same "não existe" message as
    // a missing sequence, so the message alone does not tell the two cases apart.
    connection.close();
    EXPECT_EQ(
        moduleErrorOf([&] { proximaSequencia(connection, QStringLiteral("ZANTO_PEC.SQ_REGISTRO_ABATE")); }),
        QStringLiteral("Sequence ZANTO_PEC.SQ_REGISTRO_ABATE não existe!"));
}

TEST_F(U_ZANTO7Database, ServerClockIsTheDatabasesSysdate)
{
    // Equality with the fixture's fixed clock shows that the time comes from the database, not
    // from the local machine.
    EXPECT_EQ(dataHoraServidor(connection), kServerClock);
}

TEST_F(U_ZANTO7Database, KeyListTakesNumbersDatesAndTexts)
{
    const QDateTime stamp(QDate(2026, 3, 4), QTime(5, 6, 7));
    // Each accepted value lands in exactly one column by its type. Integers up to 32 bits and both
    // floating types go to NUMERO as doubles, dates and date-times go to DATA (a plain date at
    // midnight), and strings and byte arrays go to CARACTER as text.
    const struct {
        QVariant value;
        QVariantList stored; // NUMERO, DATA, CARACTER
    } accepted[] = {
        {QVariant(7), {7.0, QVariant(), QVariant()}},
        {QVariant::fromValue(qint16(-300)), {-300.0, QVariant(), QVariant()}},
        {QVariant::fromValue(quint8(200)), {200.0, QVariant(), QVariant()}},
        {QVariant::fromValue(qint8(-5)), {-5.0, QVariant(), QVariant()}},
        {QVariant(2.75), {2.75, QVariant(), QVariant()}},
        {QVariant(1.5f), {1.5, QVariant(), QVariant()}},
        {QVariant(QDate(2026, 3, 4)), {QVariant(), QDateTime(QDate(2026, 3, 4), QTime(0, 0)), QVariant()}},
        {QVariant(stamp), {QVariant(), stamp, QVariant()}},
        {QVariant(QStringLiteral("Nelore")), {QVariant(), QVariant(), QStringLiteral("Nelore")}},
        {QVariant(QByteArray("ANGUS")), {QVariant(), QVariant(), QStringLiteral("ANGUS")}},
    };
    for (const auto &c : accepted) {
        // Clearing key 10 before each insert leaves a single row to compare.
        limpaClausulaIn(connection, 10);
        insereClausulaIn(connection, 10, c.value);
        EXPECT_EQ(
            rows(QStringLiteral("SELECT NUMERO, DATA, CARACTER FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 10")),
            QList<QVariantList>{c.stored})
            << c.value.typeName();
    }

    // qlonglong is refused although narrower integers are accepted, and so are an empty QVariant,
    // a bool and a time of day.
    const QVariant refused[] = {QVariant(qlonglong(7)), QVariant(), QVariant(true), QVariant(QTime(1, 2))};
    limpaClausulaIn(connection, 10);
    for (const QVariant &value : refused) {
        EXPECT_EQ(moduleErrorOf([&] { insereClausulaIn(connection, 10, value); }),
                  QStringLiteral("Tipo de dado inválido!"))
            << value.typeName();
    }
    // No refused value may leave a row behind.
    EXPECT_TRUE(rows(QStringLiteral("SELECT CHAVE FROM ZANTO.CLAUSULA_IN")).isEmpty());
    // Refused before anything reaches the database: no connection is needed.
    connection.close();
    EXPECT_EQ(moduleErrorOf([&] { insereClausulaIn(connection, 10, qlonglong(7)); }),
              QStringLiteral("Tipo de dado inválido!"));
}

TEST_F(U_ZANTO7Database, ClearingAKeyLeavesTheOtherKeys)
{
    // Key 99 gets two rows, so clearing it must remove every row of that key while key 1's row,
    // stored as 1.0, stays.
    for (qint32 key : {1, 99, 99})
        insereClausulaIn(connection, key, QVariant(key));
    limpaClausulaIn(connection, 99);
    EXPECT_EQ(rows(QStringLiteral("SELECT CHAVE, NUMERO FROM ZANTO.CLAUSULA_IN")),
              (QList<QVariantList>{{QVariant(1), QVariant(1.0)}}));
}

// Two stations on one database fill the same key (the allowed genders):
// each keeps its own list, and clearing it leaves the other's.
TEST_F(U_ZANTO7Database, KeyListsAreEachSessionsOwn)
{
    // A second connection logs in as another station on the same file. rows() sees only the first
    // session's list, and queryRows on outra sees only the second's.
    zanto::db::Connection outra;
    connectAsModule(outra, m_file.path(), QStringLiteral("ESTACAO"), QStringLiteral("senha"), kCompany);
    insereClausulaIn(connection, 10, QVariant(1.0));
    insereClausulaIn(outra, 10, QVariant(2.0));
    insereClausulaIn(outra, 10, QVariant(3.0));
    // Clearing key 10 on the first session removes only its own 1.0 row.
    limpaClausulaIn(connection, 10);
    EXPECT_TRUE(rows(QStringLiteral("SELECT NUMERO FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 10")).isEmpty());
    EXPECT_EQ(queryRows(outra, QStringLiteral("SELECT NUMERO FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 10 "
                                              "ORDER BY NUMERO")),
              (QList<QVariantList>{{QVariant(2.0)}, {QVariant(3.0)}}));
}

TEST_F(U_ZANTO7Database, LayoutUseIsStamped)
{
    run(QStringLiteral("INSERT INTO ZANTO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, ATIVO) VALUES (3, 1)"));
    // Layout 3 exists and gets DATA_UTILIZACAO stamped. Layout 4 does not exist and must raise no
    // error.
    registraUsoLayout(connection, 3);
    registraUsoLayout(connection, 4); // no such layout: nothing happens
    // The table's only row carries the server clock, so the stamp uses the database's time.
    EXPECT_EQ(rows(QStringLiteral("SELECT DATA_UTILIZACAO FROM ZANTO_VEN.LAYOUT_EXP")),
              QList<QVariantList>{{kServerClock}});
}

} // namespace pcr1::test
