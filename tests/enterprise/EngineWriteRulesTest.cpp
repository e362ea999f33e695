// Values written into declared columns follow Oracle's assignment rules:
// numbers rounded to the scale and refused beyond the precision, text
// refused beyond the size, CHAR blank-padded; the same for binds, literals
// and text converted with the session formats.

#include "EngineFixture.h"

#include "enterprise/EngineError.h"

namespace zanto::engine::test
{

namespace
{

// One parameter row of the write suite. When error is set, the case expects the write to fail and
// leaves stored null. Otherwise stored holds the text the column must read back.
struct WriteCase {
    const char *name;
    const char *column;
    // Written as SQL text in VALUES when set, else bound.
    const char *literal;
    // Used only when literal is null; literal cases pass {} here.
    QVariant bind;
    // What the column reads back as text, or the start of the error.
    const char *stored;
    // When non-null, the write must throw an EngineError whose message begins with this text, so a
    // case may give just the code or the whole message.
    const char *error = nullptr;
};

// Lets the test framework print a case as "column <- value" in failure output, using the literal
// text or the bind's text form.
void PrintTo(const WriteCase &c, std::ostream *os)
{
    *os << c.column << " <- " << (c.literal ? c.literal : qPrintable(c.bind.toString()));
}

// Recreates the PESAGEM table for every test, so no case sees rows left by another.
class WriteStatements : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        db->execute(QStringLiteral("CREATE TABLE ZANTO_PEC.PESAGEM (ID NUMBER(9) PRIMARY KEY, N NUMBER(5,2), "
                                   "I INTEGER, P NUMBER(3), U NUMBER, V VARCHAR2(10), C CHAR(5), D DATE)"));
    }

    // Reads the column of row ID 1 back as text. The name is spliced into the SQL, so it must be
    // one of the declared columns.
    QString stored(const QString &column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ZANTO_PEC.PESAGEM WHERE ID = 1").arg(column)).toString();
    }
};

// Pairs the table fixture with the framework's parameter so each WriteCase runs as its own test.
class WriteRules : public WriteStatements, public ::testing::WithParamInterface<WriteCase>
{
};

} // namespace

TEST_P(WriteRules, InsertStoresWhatOracleStores)
{
    const WriteCase &c = GetParam();
    const QString column = QString::fromLatin1(c.column);
    // Captures by reference so the success path and the error path run the same insert. The
    // literal form puts the text straight into VALUES; the bind form sends c.bind as :V.
    const auto write = [&] {
        if (c.literal)
            db->execute(QStringLiteral("INSERT INTO ZANTO_PEC.PESAGEM (ID, %1) VALUES (1, %2)")
                            .arg(column, QString::fromUtf8(c.literal)));
        else
            db->execute(QStringLiteral("INSERT INTO ZANTO_PEC.PESAGEM (ID, %1) VALUES (1, :V)").arg(column),
                        {{QStringLiteral("V"), c.bind}});
    };
    // On the error path, a write that returns normally is itself a failure. After a throw, the
    // table must stay empty.
    if (c.error) {
        try {
            write();
            // Reached only when no exception was thrown; reports what the engine stored in place
            // of refusing.
            ADD_FAILURE() << "stored " << qPrintable(stored(column));
        } catch (const EngineError &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.error))) << qPrintable(e.message());
        }
        // COUNT(*) of 0 converts to false, so this checks that a refused row left nothing behind.
        EXPECT_FALSE(scalar(QStringLiteral("SELECT COUNT(*) FROM ZANTO_PEC.PESAGEM")).toBool());
        return;
    }
    write();
    // Compares as text, so "2.5" stays distinct from "2.50" and CHAR padding is part of the check.
    EXPECT_EQ(stored(column), QString::fromUtf8(c.stored));
}

// The name lambda makes each case's name the test name, so names must be unique valid identifiers.
// Example from the cases: 999.995 into N rounds to 1000.00, which needs four integer digits where
// NUMBER(5,2) allows three, so the row is refused with ORA-01438. Likewise 1.005 gives 1.01 even
// though the double lies just below 1.005, which shows the rounding is decimal.
INSTANTIATE_TEST_SUITE_P(
    Engine, WriteRules,
    ::testing::Values(
        // NUMBER(5,2): two decimals, rounded half away from zero; three integer digits.
        WriteCase{"ScaleRoundsBind", "N", nullptr, 1.005, "1.01"},
        WriteCase{"ScaleRoundsDecimalNotBinary", "N", nullptr, 2.675, "2.68"},
        WriteCase{"ScaleRoundsAwayFromZero", "N", nullptr, -1.005, "-1.01"},
        WriteCase{"ScaleRoundsLiteral", "N", "123.456", {}, "123.46"},
        WriteCase{"ScaleKeepsFewerDecimals", "N", nullptr, 2.5, "2.5"},
        WriteCase{"LargestThatFits", "N", nullptr, 999.994, "999.99"},
        WriteCase{"RoundingPastPrecision", "N", nullptr, 999.995, nullptr, "ORA-01438"},
        WriteCase{"TooManyIntegerDigits", "N", nullptr, qlonglong(1000), nullptr,
                  "ORA-01438: value larger than specified precision allowed for this column"},
        WriteCase{"TextBindConverted", "N", nullptr, QStringLiteral(" 12.345 "), "12.35"},
        WriteCase{"TextLiteralConverted", "N", "'7.125'", {}, "7.13"},
        WriteCase{"TextNotANumber", "N", "'12abc'", {}, nullptr, "ORA-01722"},
        WriteCase{"TextBindNotANumber", "N", nullptr, QStringLiteral("abc"), nullptr, "ORA-01722"},
        WriteCase{"SumOfDecimals", "N", "0.1 + 0.2", {}, "0.3"},
        // INTEGER and NUMBER(p): whole numbers.
        WriteCase{"IntegerRoundsHalfUp", "I", nullptr, 2.5, "3"},
        WriteCase{"IntegerRoundsNegative", "I", nullptr, -2.5, "-3"},
        WriteCase{"IntegerRoundsLiteral", "I", "7.49", {}, "7"},
        WriteCase{"NumberPRounds", "P", nullptr, 998.5, "999"},
        WriteCase{"NumberPRoundsPastPrecision", "P", nullptr, 999.5, nullptr, "ORA-01438"},
        WriteCase{"NumberPIntegerTooLarge", "P", "-1000", {}, nullptr, "ORA-01438"},
        // NUMBER: any number, at the 15 significant digits of the engine.
        WriteCase{"UnconstrainedKeepsDecimals", "U", nullptr, 1.23456789, "1.23456789"},
        WriteCase{"UnconstrainedSumIsDecimal", "U", "0.1 * 3", {}, "0.3"},
        // VARCHAR2(10): sizes in characters.
        WriteCase{"TextThatFits", "V", nullptr, QStringLiteral("abcdefghij"), "abcdefghij"},
        WriteCase{
            "TextTooLong", "V", nullptr, QStringLiteral("abcdefghijk"), nullptr,
            "ORA-12899: value too large for column \"ZANTO_PEC\".\"PESAGEM\".\"V\" (actual: 11, maximum: "
            "10)"},
        WriteCase{"AccentsCountAsOneCharacter", "V", nullptr, QStringLiteral("açãoéçãoõú"), "açãoéçãoõú"},
        WriteCase{
            "LiteralTooLong",
            "V",
            "'Brinco 0123'",
            {},
            nullptr,
            "ORA-12899: value too large for column \"ZANTO_PEC\".\"PESAGEM\".\"V\" (actual: 11, maximum: "
            "10)"},
        WriteCase{"NumberBecomesOracleText", "V", "0.5", {}, ".5"},
        WriteCase{"NumberBindBecomesOracleText", "V", nullptr, 100.0, "100"},
        // CHAR(5): blank-padded.
        WriteCase{"CharPadded", "C", nullptr, QStringLiteral("ab"), "ab   "},
        WriteCase{"CharLiteralPadded", "C", "'abc'", {}, "abc  "},
        WriteCase{
            "CharTooLong",
            "C",
            "'abcdef'",
            {},
            nullptr,
            "ORA-12899: value too large for column \"ZANTO_PEC\".\"PESAGEM\".\"C\" (actual: 6, maximum: 5)"},
        // DATE: text in the session's date format.
        WriteCase{"DateTextBind", "D", nullptr, QStringLiteral("05-JAN-24"), "2024-01-05T00:00:00.000"},
        WriteCase{"DateTextLiteral", "D", "'05-JAN-24'", {}, "2024-01-05T00:00:00.000"},
        WriteCase{"DateTextNotADate", "D", nullptr, QStringLiteral("31-FEB-24"), nullptr, "ORA-01839"},
        WriteCase{"NumberIntoDate", "D", "5", {}, nullptr, "ORA-00932"}),
    [](const auto &info) { return std::string(info.param.name); });

// Checks that UPDATE and INSERT ... SELECT round, size-check and pad values the same way a
// single-row INSERT does.
TEST_F(WriteStatements, UpdateAndInsertSelectApplyTheSameRules)
{
    db->execute(QStringLiteral("INSERT INTO ZANTO_PEC.PESAGEM (ID, N, V) VALUES (1, 1, 'a')"));
    // N becomes 1 * 1.005 = 1.005, which rounds to 1.01. V becomes 'a' || 'b' = 'ab'.
    db->execute(QStringLiteral("UPDATE ZANTO_PEC.PESAGEM SET N = N * 1.005, V = V || 'b' WHERE ID = 1"));
    EXPECT_EQ(stored(QStringLiteral("N")), QStringLiteral("1.01"));
    EXPECT_EQ(stored(QStringLiteral("V")), QStringLiteral("ab"));
    // A bind also read in WHERE keeps its value there.
    db->execute(QStringLiteral("UPDATE ZANTO_PEC.PESAGEM SET N = :N WHERE N <> :N"),
                {{QStringLiteral("N"), 2.345}});
    // The stored 1.01 differs from the bound 2.345, so the row matches the WHERE and N is rounded
    // to 2.35.
    EXPECT_EQ(stored(QStringLiteral("N")), QStringLiteral("2.35"));
    // RPAD gives 11 characters for a VARCHAR2(10), so the update must fail, and the next check
    // shows V kept 'ab'.
    EXPECT_THROW(
        db->execute(QStringLiteral("UPDATE ZANTO_PEC.PESAGEM SET V = RPAD(V, 11, 'x') WHERE ID = 1")),
        EngineError);
    EXPECT_EQ(stored(QStringLiteral("V")), QStringLiteral("ab"));

    // Builds row 2 from row 1. N is 2.35 / 3 = 0.7833…, stored as 0.78. C takes V's 'ab', padded
    // to five characters.
    db->execute(QStringLiteral("INSERT INTO ZANTO_PEC.PESAGEM (ID, N, C) SELECT ID + 1, N / 3, V FROM "
                               "ZANTO_PEC.PESAGEM WHERE ID = 1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT N FROM ZANTO_PEC.PESAGEM WHERE ID = 2")).toString(),
              QStringLiteral("0.78"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT C FROM ZANTO_PEC.PESAGEM WHERE ID = 2")).toString(),
              QStringLiteral("ab   "));
    // 1000 needs four digits, one more than P's NUMBER(3) allows, so the selected row is refused.
    EXPECT_THROW(
        db->execute(QStringLiteral("INSERT INTO ZANTO_PEC.PESAGEM (ID, P) SELECT 3, 1000 FROM DUAL")),
        EngineError);
    // Without a column list the columns are taken in table order.
    db->execute(QStringLiteral("INSERT INTO ZANTO_PEC.PESAGEM VALUES (4, 1.234, 1.5, 1, 1, 'x', 'y', NULL)"));
    // The values go to ID, N, I, P, U, V, C, D in that order. N's 1.234 reads back as 1.23, I's
    // 1.5 rounds to 2 (an integer), and C's 'y' is padded to "y    ".
    EXPECT_EQ(rows(QStringLiteral("SELECT N, I, C FROM ZANTO_PEC.PESAGEM WHERE ID = 4")).value(0),
              (QVariantList{1.23, qlonglong(2), QStringLiteral("y    ")}));
}

} // namespace zanto::engine::test
