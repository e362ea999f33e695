/*
 * Tests Statement against a fresh database for each test. SetUp opens one connection and creates
 * the PESAGEM table. Each test then binds, executes or opens statements and checks the typed
 * QVariants, field names, cursor position and DbError throws that come back. The helpers insertIds
 * and count reuse one prepared insert and a COUNT(*) scalar on the same connection. Several tests
 * rebind, reopen or change the SQL of one Statement, and they expect it to stay usable throughout.
 * The last tests also expect an open statement to lose its open state when its connection is
 * closed or destroyed.
 */
#include "DbFixture.h"

#include "db/DbError.h"

#include <QStringList>

namespace zanto::db::testing
{
namespace
{

class StatementTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // The base class setup runs first, so the per-test database file is in place before the
        // connection opens it.
        DbFixture::SetUp();
        conn = openConnection();
        // Each column covers one mapped type: NUMBER(9) reads as qlonglong, NUMBER(12,2) as
        // double, VARCHAR2 as QString, DATE as QDateTime, and NUMBER(2) as the small signed type
        // checked in ColumnTypesAreDeclaredTypesWhateverTheRows.
        run(*conn, QStringLiteral("CREATE TABLE PESAGEM (ID NUMBER(9) NOT NULL, N NUMBER(9), F NUMBER(12,2), "
                                  "T VARCHAR2(40), D DATE, P NUMBER(2))"));
    }

    void insertIds(std::initializer_list<int> ids)
    {
        // One statement is prepared once and rebound on each pass. Every row gets N = ID * 10, so
        // later tests can tell from N which row a lookup found (ID 2 gives N 20).
        Statement s(*conn, QStringLiteral("INSERT INTO PESAGEM (ID, N) VALUES (:ID, :N)"));
        for (int id : ids) {
            s.bindInteger(QStringLiteral("ID"), id);
            s.bindInteger(QStringLiteral("N"), id * 10);
            s.execute();
        }
    }

    // COUNT(*) comes back as a double (see ComputedNumbersAreDoubles), so toInt turns it into the
    // row count.
    int count() { return scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM PESAGEM")).toInt(); }

    // Opened in SetUp and kept for the whole test; the tests close, reopen or destroy it
    // themselves.
    std::unique_ptr<Connection> conn;
};

TEST_F(StatementTest, BoundValuesComeBackInTheColumnType)
{
    // Each case binds input as type into one column, reads it back by ID and expects both the
    // value and the QVariant type id of expected.
    struct Case {
        const char *what;
        const char *column;
        ParamType type;
        QVariant input;
        QVariant expected;
    };
    // Whole seconds, so the DATE round trip compares equal; the addMSecs(500) case shows that
    // milliseconds are lost on the way.
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    // Some cases check conversion rather than a plain round trip. Text "77" bound as Integer is
    // stored as the number 77. Empty text and an invalid QDateTime are stored as NULL.
    // ParamType::Null stores NULL even when given 5.
    const Case cases[] = {
        {"integer", "N", ParamType::Integer, qlonglong(123456789), qlonglong(123456789)},
        {"negative integer", "N", ParamType::Integer, -42, qlonglong(-42)},
        {"integer given as text", "N", ParamType::Integer, QStringLiteral("77"), qlonglong(77)},
        {"decimal", "F", ParamType::Float, 1234.56, 1234.56},
        {"negative decimal", "F", ParamType::Float, -0.01, -0.01},
        {"integer into a decimal column", "F", ParamType::Integer, 5, 5.0},
        {"text", "T", ParamType::Text, QStringLiteral("Boi nº 12 – Olá"), QStringLiteral("Boi nº 12 – Olá")},
        {"empty text is NULL", "T", ParamType::Text, QString(QLatin1String("")), QVariant()},
        {"date and time", "D", ParamType::DateTime, when, when},
        {"milliseconds are dropped", "D", ParamType::DateTime, when.addMSecs(500), when},
        {"invalid date-time is NULL", "D", ParamType::DateTime, QDateTime(), QVariant()},
        {"null integer", "N", ParamType::Null, 5, QVariant()},
        {"null decimal", "F", ParamType::Null, QVariant(), QVariant()},
        {"null text", "T", ParamType::Null, QVariant(), QVariant()},
        {"null date", "D", ParamType::Null, QVariant(), QVariant()},
        {"null value with a type", "N", ParamType::Integer, QVariant(), QVariant()},
    };
    // Each case gets its own ID, starting at 1, so each select reads back only that case's row.
    int id = 0;
    for (const Case &c : cases) {
        ++id;
        const QString column = QLatin1String(c.column);
        // The column name goes into the SQL text with arg, while the value goes through the :V
        // parameter.
        Statement insert(*conn, QStringLiteral("INSERT INTO PESAGEM (ID, %1) VALUES (:ID, :V)").arg(column));
        insert.bindInteger(QStringLiteral("ID"), id);
        insert.bind(QStringLiteral("V"), c.type, c.input);
        // execute returns the number of rows touched, so a single-row insert must report 1.
        ASSERT_EQ(insert.execute(), 1) << c.what;

        Statement select(*conn, QStringLiteral("SELECT %1 FROM PESAGEM WHERE ID = :ID").arg(column));
        select.bindInteger(QStringLiteral("ID"), id);
        select.open();
        ASSERT_FALSE(select.eof()) << c.what;
        const QVariant actual = select.field(0);
        // Null-ness is compared on its own; the type and the value are compared only for non-null
        // results.
        EXPECT_EQ(actual.isNull(), c.expected.isNull()) << c.what;
        if (!c.expected.isNull()) {
            EXPECT_EQ(actual.typeId(), c.expected.typeId()) << c.what;
            EXPECT_EQ(actual, c.expected) << c.what;
        }
    }
}

TEST_F(StatementTest, ColumnTypesAreDeclaredTypesWhateverTheRows)
{
    // 12 fits the NUMBER(2) column P.
    Statement insert(*conn, QStringLiteral("INSERT INTO PESAGEM (ID, P) VALUES (:ID, :P)"));
    insert.bindInteger(QStringLiteral("ID"), 1);
    insert.bindInteger(QStringLiteral("P"), 12);
    insert.execute();

    // A value wider than NUMBER(2) (Oracle refuses to store one, but a file
    // written by another program may hold it) must come back whole: the
    // compound query's column is described by its first branch's column.
    Statement s(*conn, QStringLiteral("SELECT ID, N, F, T, D, P FROM PESAGEM UNION ALL "
                                      "SELECT 2, NULL, NULL, NULL, NULL, 300 FROM DUAL ORDER BY 1"));
    // The UNION ALL adds a row from DUAL whose P is 300, and ORDER BY 1 puts it after the stored
    // row with ID 1.
    s.open();
    // The types follow the declarations: NUMBER(9) gives LongLong, NUMBER(12,2) gives Double, and
    // NUMBER(2) gives SChar, as TypeMappingTest's precision table lays out.
    const QMetaType::Type expected[] = {QMetaType::LongLong, QMetaType::LongLong,  QMetaType::Double,
                                        QMetaType::QString,  QMetaType::QDateTime, QMetaType::SChar};
    ASSERT_EQ(s.fieldCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.fieldType(i).id(), int(expected[i])) << s.fieldName(i).toStdString();

    // Row 1 holds 12, which fits the declared type and so comes back as a qint8.
    EXPECT_EQ(s.field(QStringLiteral("P")), QVariant::fromValue(qint8(12)));
    EXPECT_EQ(s.field(QStringLiteral("P")).typeId(), int(QMetaType::SChar));
    // Row 2 keeps the column's SChar type, but 300 does not fit a qint8, so the value comes back
    // as a qlonglong rather than being cut short.
    s.next();
    EXPECT_EQ(s.fieldType(5).id(), int(QMetaType::SChar));
    EXPECT_EQ(s.field(QStringLiteral("P")), QVariant(qlonglong(300)));
    EXPECT_EQ(s.field(QStringLiteral("P")).typeId(), int(QMetaType::LongLong));
}

TEST_F(StatementTest, ComputedNumbersAreDoubles)
{
    // Rows with N = 10 and 20 give COUNT 2, SUM 30, MAX 20, MAX*2 40 and MAX+1 21.
    insertIds({1, 2});
    Statement s(*conn, QStringLiteral("SELECT COUNT(*) C, SUM(N) S, MAX(N) M, MAX(N) * 2 P, MAX(N) + 1 A "
                                      "FROM PESAGEM"));
    s.open();
    ASSERT_EQ(s.fieldCount(), 5);
    // Aggregates and expressions have no declared precision or scale, so both the column type and
    // each value must be Double.
    for (int i = 0; i < s.fieldCount(); ++i) {
        EXPECT_EQ(s.fieldType(i).id(), int(QMetaType::Double)) << s.fieldName(i).toStdString();
        EXPECT_EQ(s.field(i).typeId(), int(QMetaType::Double)) << s.fieldName(i).toStdString();
    }
    EXPECT_EQ(s.field(QStringLiteral("C")).toDouble(), 2.0);
    EXPECT_EQ(s.field(QStringLiteral("S")).toDouble(), 30.0);
    EXPECT_EQ(s.field(QStringLiteral("A")).toDouble(), 21.0);
}

TEST_F(StatementTest, FieldsAreFoundByNameWithoutRegardToCase)
{
    // The unquoted alias Abc comes back upper-cased, while the quoted alias keeps its case; field
    // lookup by name then ignores case in both.
    Statement s(*conn, QStringLiteral("SELECT 1 AS Abc, 'x' \"MixedCase\" FROM DUAL"));
    s.open();
    EXPECT_EQ(s.fieldName(0), QStringLiteral("ABC"));
    EXPECT_EQ(s.fieldName(1), QStringLiteral("MixedCase"));
    for (const char *name : {"ABC", "abc", "aBc"})
        EXPECT_EQ(s.field(QLatin1String(name)).toInt(), 1) << name;
    for (const char *name : {"MixedCase", "MIXEDCASE", "mixedcase"})
        EXPECT_EQ(s.field(QLatin1String(name)).toString(), QStringLiteral("x")) << name;
    // An unknown name gives -1 from fieldIndex, but field throws for it, as it does for index 2
    // past the last of the two columns.
    EXPECT_EQ(s.fieldIndex(QStringLiteral("NENHUM")), -1);
    EXPECT_THROW(s.field(QStringLiteral("NENHUM")), DbError);
    EXPECT_THROW(s.field(2), DbError);
}

TEST_F(StatementTest, RepeatedColumnNamesAreNumbered)
{
    struct Case {
        const char *sql;
        QStringList expected;
    };
    // A repeat of a name, compared without regard to case, gets the next unused suffix. In the
    // second case the third X1 would be X1_1, which the query already uses, so it becomes X1_2.
    // The unquoted a and b are upper-cased and so count as repeats of A and B.
    const Case cases[] = {
        {"SELECT 1 X1, 2 X1, 3 X1 FROM DUAL", {"X1", "X1_1", "X1_2"}},
        {"SELECT 1 X1, 2 X1_1, 3 X1 FROM DUAL", {"X1", "X1_1", "X1_2"}},
        {"SELECT 1 A, 2 B, 3 a, 4 b, 5 A FROM DUAL", {"A", "B", "A_1", "B_1", "A_2"}},
        {"SELECT 1 N, 2 ID, 3 N FROM DUAL", {"N", "ID", "N_1"}},
    };
    for (const Case &c : cases) {
        Statement s(*conn, QLatin1String(c.sql));
        s.open();
        QStringList names;
        for (int i = 0; i < s.fieldCount(); ++i)
            names << s.fieldName(i);
        EXPECT_EQ(names, c.expected) << c.sql;
        // Each select list holds the values 1, 2, 3… in order, so looking up the i-th numbered
        // name must give i + 1.
        for (int i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(s.field(c.expected[i]).toInt(), i + 1) << c.sql << " " << c.expected[i].toStdString();
    }
}

TEST_F(StatementTest, QueryWalksRowsAndKeepsTheLastAtTheEnd)
{
    // The rows go in out of order, so the ascending order seen below comes from ORDER BY.
    insertIds({3, 1, 2});
    Statement s(*conn, QStringLiteral("SELECT ID FROM PESAGEM ORDER BY ID"));
    s.open();
    QList<int> seen;
    for (; !s.eof(); s.next())
        seen << s.field(0).toInt();
    EXPECT_EQ(seen, QList<int>({1, 2, 3}));
    // After the walk ends, the last row's values are still readable.
    EXPECT_EQ(s.field(0).toInt(), 3);
    s.next(); // past the end stays there
    EXPECT_TRUE(s.eof());

    // setSql replaces the text on the same Statement, and its old binds give way to the new :ID.
    s.setSql(QStringLiteral("SELECT ID, T FROM PESAGEM WHERE ID > :ID"));
    s.bindInteger(QStringLiteral("ID"), 99);
    s.open();
    // No row matches ID > 99, yet the columns are still described and fields read as null rather
    // than throwing.
    EXPECT_TRUE(s.eof());
    EXPECT_EQ(s.fieldCount(), 2);
    EXPECT_TRUE(s.field(QStringLiteral("ID")).isNull());

    // After close, field throws instead of returning the last row.
    s.close();
    EXPECT_FALSE(s.isOpen());
    EXPECT_THROW(s.field(0), DbError);
}

TEST_F(StatementTest, ParameterNamesIgnoreCaseAndColon)
{
    insertIds({1, 2, 3});
    Statement s(*conn, QStringLiteral("SELECT N FROM PESAGEM WHERE ID = :Id_Boi"));
    const struct {
        const char *name;
        int id;
    } cases[] = {{"ID_BOI", 1}, {":id_boi", 2}, {" :Id_Boi ", 3}, {"id_boi", 2}};
    for (const auto &c : cases) {
        s.bindInteger(QLatin1String(c.name), c.id);
        s.open();
        ASSERT_FALSE(s.eof()) << c.name;
        EXPECT_EQ(s.field(0).toInt(), c.id * 10) << c.name;
    }
}

TEST_F(StatementTest, BadParametersAreErrors)
{
    Statement s(*conn, QStringLiteral("SELECT N FROM PESAGEM WHERE ID = :ID"));
    // open with an unbound parameter throws.
    EXPECT_THROW(s.open(), DbError); // not bound
    // bind checks the value against the type right away: text that is not a number fails for
    // Integer and Float, an integer fails for DateTime, and ":" leaves no name once the colon is
    // stripped.
    EXPECT_THROW(s.bind(QStringLiteral("ID"), ParamType::Integer, QStringLiteral("doze")), DbError);
    EXPECT_THROW(s.bind(QStringLiteral("ID"), ParamType::Float, QStringLiteral("1,5x")), DbError);
    EXPECT_THROW(s.bind(QStringLiteral("ID"), ParamType::DateTime, 12), DbError);
    EXPECT_THROW(s.bind(QStringLiteral(":"), ParamType::Integer, 1), DbError);
}

TEST_F(StatementTest, OpenRefusesACommandAndExecuteCountsRows)
{
    insertIds({1, 2, 3});
    Statement insert(*conn, QStringLiteral("INSERT INTO PESAGEM (ID) VALUES (4)"));
    // open on a command throws without running it, so the table still holds 3 rows.
    EXPECT_THROW(insert.open(), DbError);
    EXPECT_EQ(count(), 3);

    struct Case {
        const char *sql;
        qint64 rows;
    };
    // The cases run in order on the same table. The first update touches all 3 rows and the second
    // the 2 with ID > 1. The delete of ID 99 matches nothing, and the last delete removes the 3
    // left.
    const Case cases[] = {
        {"UPDATE PESAGEM SET T = 'x'", 3},
        {"UPDATE PESAGEM SET T = 'y' WHERE ID > 1", 2},
        {"DELETE FROM PESAGEM WHERE ID = 99", 0},
        {"DELETE FROM PESAGEM", 3},
    };
    for (const Case &c : cases) {
        Statement s(*conn, QLatin1String(c.sql));
        EXPECT_EQ(s.execute(), c.rows) << c.sql;
    }
}

TEST_F(StatementTest, EngineErrorsKeepTheEngineText)
{
    Statement s(*conn, QStringLiteral("SELECT * FROM NAO_EXISTE"));
    try {
        s.open();
        ADD_FAILURE() << "query on a missing table ran";
    } catch (const DbError &e) {
        // The DbError message keeps the engine's error code at its start.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-00942"))) << e.message().toStdString();
    }
    // A failed open leaves the statement closed.
    EXPECT_FALSE(s.isOpen());
}

TEST_F(StatementTest, StatementDestroyedWhileOpenReleasesItsCursor)
{
    insertIds({1, 2, 3});
    // In a transaction: the commit after it must go through.
    conn->startTransaction();
    insertIds({4});
    {
        Statement s(*conn, QStringLiteral("SELECT ID FROM PESAGEM ORDER BY ID"));
        s.open();
        ASSERT_FALSE(s.eof());
    }
    // Destroying the open statement inside the transaction must not stop the commit, and the
    // commit must end the transaction.
    EXPECT_NO_THROW(conn->commit());
    EXPECT_FALSE(conn->inTransaction());

    // Outside one: a cursor left behind would pin this connection to an old
    // snapshot, and its next write after another station's would fail.
    {
        Statement s(*conn, QStringLiteral("SELECT ID FROM PESAGEM ORDER BY ID"));
        s.open();
        ASSERT_FALSE(s.eof());
    }
    // The second connection writes row 5 after conn's cursor has gone. conn then writes row 6 in
    // its own transaction.
    auto other = openConnection();
    run(*other, QStringLiteral("INSERT INTO PESAGEM (ID) VALUES (5)"));
    ASSERT_NO_THROW(conn->startTransaction());
    EXPECT_NO_THROW(insertIds({6}));
    EXPECT_NO_THROW(conn->commit());
    // Rows 1–4, 5 and 6 must all be visible from the other connection: six in all.
    EXPECT_EQ(scalar(*other, QStringLiteral("SELECT COUNT(*) FROM PESAGEM")).toInt(), 6);
}

TEST_F(StatementTest, ClosingTheConnectionClosesItsStatements)
{
    insertIds({1, 2});
    auto s = std::make_unique<Statement>(*conn, QStringLiteral("SELECT ID FROM PESAGEM ORDER BY ID"));
    s->open();
    // Closing the connection closes its open statement as well.
    conn->close();
    EXPECT_FALSE(s->isOpen());

    conn->open();
    // Once the connection is open again, the same Statement can reopen and read its first row.
    s->open();
    EXPECT_EQ(s->field(0).toInt(), 1);

    // Destroying the connection leaves the statement closed, and opening it again throws DbError.
    conn.reset();
    EXPECT_FALSE(s->isOpen());
    EXPECT_THROW(s->open(), DbError);
    // The statement is destroyed last, after its connection is gone.
    s.reset();
}

} // namespace
} // namespace zanto::db::testing
