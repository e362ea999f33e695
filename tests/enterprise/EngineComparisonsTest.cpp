// Comparisons and conversions with Oracle's answers: a text compared with a
// number is converted to a number, text literals compare blank-padded,
// decimal arithmetic and sums are exact where a NUMBER shows it, and TO_DATE
// with FX takes only input that matches its model exactly.

#include "EngineFixture.h"

#include "enterprise/EngineError.h"

namespace zanto::engine::test
{

namespace
{

// Each case expects either a result text or, when error is set, an error; a case that expects an
// error leaves result as nullptr, and the test never reads it.
struct ComparisonCase {
    const char *name;
    const char *sql;
    const char *result; // the first column of the first row, as text
    // When not null, the query must throw an EngineError whose message starts with this text. The
    // default nullptr means the query must succeed and give result.
    const char *error = nullptr;
};

// GoogleTest calls this to print a parameter in failure messages, so a failing case shows its SQL
// rather than the raw bytes of the struct.
void PrintTo(const ComparisonCase &c, std::ostream *os)
{
    *os << c.sql;
}

// BRINCO: codes kept as text ('007', '12', '12.0'); SIGLA: one code that is
// no number; ITEM: 25 weights of 0.1.
class Comparisons : public EngineFixture, public ::testing::WithParamInterface<ComparisonCase>
{
protected:
    // Builds and fills the three tables before each case, so every case starts from the same rows.
    void SetUp() override
    {
        // Runs before the statements below so the fixture is set up ahead of any use of db.
        EngineFixture::SetUp();
        db->execute(QStringLiteral("CREATE TABLE ZANTO_PEC.BRINCO (ID NUMBER(9), CODIGO VARCHAR2(10))"));
        // As numbers the codes are 7, 12 and 12. So CODIGO > 9 counts two rows, CODIGO BETWEEN 5
        // AND 12 counts all three, and NOT IN (12) leaves only ID 1.
        db->execute(QStringLiteral("INSERT INTO ZANTO_PEC.BRINCO (ID, CODIGO) VALUES (1, '007')"));
        db->execute(QStringLiteral("INSERT INTO ZANTO_PEC.BRINCO (ID, CODIGO) VALUES (2, '12')"));
        // '12' and '12.0' differ as text but are equal as numbers, so CODIGO = 12.0 and 12 =
        // B.CODIGO both count 2; a text comparison would count 1.
        db->execute(QStringLiteral("INSERT INTO ZANTO_PEC.BRINCO (ID, CODIGO) VALUES (3, '12.0')"));
        db->execute(QStringLiteral("CREATE TABLE ZANTO_PEC.SIGLA (S VARCHAR2(10))"));
        db->execute(QStringLiteral("INSERT INTO ZANTO_PEC.SIGLA (S) VALUES ('12')"));
        // 'NR' cannot be converted, so any comparison of S with a number raises ORA-01722 even
        // though the other row, '12', converts.
        db->execute(QStringLiteral("INSERT INTO ZANTO_PEC.SIGLA (S) VALUES ('NR')"));
        // PESO is declared with three decimal places, so a total of 2.5 can be held exactly.
        db->execute(QStringLiteral("CREATE TABLE ZANTO_PEC.ITEM (ID NUMBER(9), PESO NUMBER(10,3))"));
        // The 25 inserts run inside one transaction that is committed before any case queries
        // ITEM.
        db->begin();
        // ID runs 1..25, giving SUM(ID) = 25*26/2 = 325 and AVG(ID) = 13. Each PESO is bound as
        // the double 0.1, which has no exact binary form, so SUM, the running SUM and AVG must
        // still come out as 2.5, 2.5 and 0.1.
        for (int id = 1; id <= 25; ++id)
            db->execute(QStringLiteral("INSERT INTO ZANTO_PEC.ITEM (ID, PESO) VALUES (:ID, :PESO)"),
                        {{QStringLiteral("ID"), id}, {QStringLiteral("PESO"), 0.1}});
        db->commit();
    }
};

} // namespace

TEST_P(Comparisons, GiveOraclesAnswer)
{
    const ComparisonCase &c = GetParam();
    // Error cases pass only if scalar throws an EngineError whose message begins with the expected
    // code. Any other exception type is not caught here and is left for GoogleTest to report.
    if (c.error) {
        try {
            const QVariant v = scalar(QString::fromUtf8(c.sql));
            // Reached only when the query succeeded; the message shows the value that came back.
            ADD_FAILURE() << "gave " << qPrintable(v.toString());
        } catch (const EngineError &e) {
            // Only the prefix is compared, so the text that follows the code in the message may
            // vary.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.error))) << qPrintable(e.message());
        }
        // Stops here so that result, which is nullptr for error cases, is never read.
        return;
    }
    // Compares the text form of the first column of the first row, so a value such as 0.1 must
    // print as "0.1" and 5.3 as "5.3", not as a longer binary approximation.
    EXPECT_EQ(scalar(QString::fromUtf8(c.sql)).toString(), QString::fromUtf8(c.result));
}

// A long run of operators is one call: nested calls would overflow
// SQLite's parser stack at about forty terms.
using Arithmetic = EngineFixture;

// Each query has 300 terms, well past the nesting depth at which nested calls would fail.
TEST_F(Arithmetic, LongRunsOfOperatorsRun)
{
    QStringList sum, product;
    // Sum of 1..300 is 300*301/2 = 45150; a product of 300 ones is 1.
    for (int i = 1; i <= 300; ++i) {
        sum << QString::number(i);
        product << QStringLiteral("1");
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM DUAL").arg(sum.join(QLatin1String(" + ")))).toString(),
              QStringLiteral("45150"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT %1 FROM DUAL").arg(product.join(QLatin1String(" * ")))).toString(),
        QStringLiteral("1"));
}

// The lambda names each instance after its name field, so every name must be unique and usable as
// a GoogleTest name.
INSTANTIATE_TEST_SUITE_P(
    Engine, Comparisons,
    ::testing::Values(
        // Text against number: the text is converted.
        ComparisonCase{"TextColumnEqualsNumber", "SELECT ID FROM ZANTO_PEC.BRINCO WHERE CODIGO = 7", "1"},
        ComparisonCase{"TextColumnEqualsDecimal", "SELECT COUNT(*) FROM ZANTO_PEC.BRINCO WHERE CODIGO = 12.0",
                       "2"},
        ComparisonCase{"TextColumnOrderedAsNumber", "SELECT COUNT(*) FROM ZANTO_PEC.BRINCO WHERE CODIGO > 9",
                       "2"},
        ComparisonCase{"NumberOnTheLeft", "SELECT COUNT(*) FROM ZANTO_PEC.BRINCO B WHERE 12 = B.CODIGO", "2"},
        ComparisonCase{"NumberColumnWithTextLiteral", "SELECT CODIGO FROM ZANTO_PEC.BRINCO WHERE ID = '02'",
                       "12"},
        ComparisonCase{"TextRowThatIsNoNumber", "SELECT COUNT(*) FROM ZANTO_PEC.SIGLA WHERE S = 12", nullptr,
                       "ORA-01722"},
        ComparisonCase{"TextLiteralThatIsNoNumber", "SELECT COUNT(*) FROM ZANTO_PEC.BRINCO WHERE ID = 'x'",
                       nullptr, "ORA-01722"},
        ComparisonCase{"TextColumnBetweenNumbers",
                       "SELECT COUNT(*) FROM ZANTO_PEC.BRINCO WHERE CODIGO BETWEEN 5 AND 12", "3"},
        ComparisonCase{"TextColumnNotBetweenNumbers",
                       "SELECT COUNT(*) FROM ZANTO_PEC.BRINCO WHERE CODIGO NOT BETWEEN 10 AND 20", "1"},
        ComparisonCase{"TextRowThatIsNoNumberBetween",
                       "SELECT COUNT(*) FROM ZANTO_PEC.SIGLA WHERE S BETWEEN 1 AND 20", nullptr, "ORA-01722"},
        ComparisonCase{"TextColumnInNumbers", "SELECT COUNT(*) FROM ZANTO_PEC.BRINCO WHERE CODIGO IN (7, 12)",
                       "3"},
        ComparisonCase{"TextColumnNotInNumbers", "SELECT ID FROM ZANTO_PEC.BRINCO WHERE CODIGO NOT IN (12)",
                       "1"},
        ComparisonCase{"TextRowThatIsNoNumberInList",
                       "SELECT COUNT(*) FROM ZANTO_PEC.SIGLA WHERE S IN (1, 2)", nullptr, "ORA-01722"},
        ComparisonCase{"TextFunctionAgainstNumber",
                       "SELECT COUNT(*) FROM ZANTO_PEC.BRINCO WHERE SUBSTR(CODIGO, 1, 2) = 0", "1"},
        // Two text literals: blank-padded.
        ComparisonCase{"LiteralsEqualWithTrailingBlanks", "SELECT COUNT(*) FROM DUAL WHERE 'a' = 'a  '", "1"},
        ComparisonCase{"PaddedLiteralIsNotGreater", "SELECT COUNT(*) FROM DUAL WHERE 'a  ' > 'a'", "0"},
        ComparisonCase{"LiteralsDifferBeforeTheBlanks", "SELECT COUNT(*) FROM DUAL WHERE 'a' = 'a b'", "0"},
        ComparisonCase{"LeadingBlanksCount", "SELECT COUNT(*) FROM DUAL WHERE ' a' = 'a'", "0"},
        // Decimal arithmetic.
        ComparisonCase{"SumOfDecimalsEquals", "SELECT COUNT(*) FROM DUAL WHERE 0.1 + 0.2 = 0.3", "1"},
        ComparisonCase{"ProductOfDecimalsEquals", "SELECT COUNT(*) FROM DUAL WHERE 0.1 * 3 = 0.3", "1"},
        ComparisonCase{"DifferenceOfDecimals", "SELECT 1.1 - 1 FROM DUAL", "0.1"},
        // Runs of operators, left to right, dates among them.
        ComparisonCase{"RunOfSumsAndDifferences", "SELECT 10 - 2 - 3 + 0.1 + 0.2 FROM DUAL", "5.3"},
        ComparisonCase{"RunOfProductsAndQuotients", "SELECT 100 / 4 / 5 * 3 * 0.1 FROM DUAL", "1.5"},
        ComparisonCase{
            "RunWithADate",
            "SELECT TO_CHAR(TO_DATE('01/03/2024', 'DD/MM/YYYY') + 1 - 2 + 31, 'YYYY-MM-DD') FROM DUAL",
            "2024-03-31"},
        ComparisonCase{"RunOfDateDifferences",
                       "SELECT TO_DATE('10/03/2024', 'DD/MM/YYYY') - TO_DATE('01/03/2024', 'DD/MM/YYYY') - 2 "
                       "FROM DUAL",
                       "7"},
        ComparisonCase{"RunWithANull", "SELECT NVL(1 + 2 + NULL + 3, -1) FROM DUAL", "-1"},
        ComparisonCase{"RunDividingByZero", "SELECT 1 / 2 / 0 FROM DUAL", nullptr, "ORA-01476"},
        ComparisonCase{"SumOfRows", "SELECT SUM(PESO) FROM ZANTO_PEC.ITEM", "2.5"},
        ComparisonCase{"SumOfRowsCompared",
                       "SELECT COUNT(*) FROM DUAL WHERE (SELECT SUM(PESO) FROM ZANTO_PEC.ITEM) = 2.5", "1"},
        ComparisonCase{"RunningSum",
                       "SELECT MAX(T) FROM (SELECT SUM(PESO) OVER (ORDER BY ID) T FROM "
                       "ZANTO_PEC.ITEM)",
                       "2.5"},
        ComparisonCase{"SumOfIntegersStaysExact", "SELECT SUM(ID) FROM ZANTO_PEC.ITEM", "325"},
        ComparisonCase{"AverageOfDecimals",
                       "SELECT COUNT(*) FROM DUAL WHERE (SELECT AVG(PESO) FROM ZANTO_PEC.ITEM "
                       "WHERE ID <= 3) = 0.1",
                       "1"},
        ComparisonCase{"AverageOfIntegers", "SELECT AVG(ID) FROM ZANTO_PEC.ITEM", "13"},
        // TO_DATE with FX: exact separators and widths.
        ComparisonCase{"ExactDate",
                       "SELECT TO_CHAR(TO_DATE('05/01/2024', 'FXDD/MM/YYYY'), 'YYYY-MM-DD') FROM DUAL",
                       "2024-01-05"},
        ComparisonCase{"ExactOtherSeparator", "SELECT TO_DATE('05-01-2024', 'FXDD/MM/YYYY') FROM DUAL",
                       nullptr, "ORA-01861"},
        ComparisonCase{"ExactShortNumber", "SELECT TO_DATE('5/01/2024', 'FXDD/MM/YYYY') FROM DUAL", nullptr,
                       "ORA-01862"},
        ComparisonCase{"ExactShortNumberUnderFm",
                       "SELECT TO_CHAR(TO_DATE('5/1/2024', 'FXFMDD/MM/YYYY'), 'YYYY-MM-DD') FROM DUAL",
                       "2024-01-05"},
        ComparisonCase{"ExactInputEndsEarly", "SELECT TO_DATE('05/01', 'FXDD/MM/YYYY') FROM DUAL", nullptr,
                       "ORA-01840"},
        ComparisonCase{"ExactTrailingBlank", "SELECT TO_DATE('05/01/2024 ', 'FXDD/MM/YYYY') FROM DUAL",
                       nullptr, "ORA-01830"},
        ComparisonCase{"LenientWithoutFx",
                       "SELECT TO_CHAR(TO_DATE('5-1-2024', 'DD/MM/YYYY'), 'YYYY-MM-DD') FROM DUAL",
                       "2024-01-05"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace zanto::engine::test
