// ROWNUM numbers the rows a query block finds before the block groups,
// removes duplicates or sorts them, as in Oracle.

#include "EngineFixture.h"

#include "enterprise/EngineError.h"

namespace zanto::engine::test
{

namespace
{

// One case: a test-name suffix, the query, and the expected rows written the way result() writes
// them.
struct RownumCase {
    const char *name;
    const char *sql;
    const char *rows; // rows joined by ';', columns by ','
};

// Prints a case as its SQL in gtest failure output.
void PrintTo(const RownumCase &c, std::ostream *os)
{
    *os << c.sql;
}

// N is 1 to 10 in the order the rows were written; G = N mod 3; X repeats.
class RownumPlacement : public EngineFixture, public ::testing::WithParamInterface<RownumCase>
{
protected:
    // gtest builds a new fixture for each case. After the base SetUp, the same ten rows are
    // inserted every time.
    void SetUp() override
    {
        EngineFixture::SetUp();
        db->execute(QStringLiteral("CREATE TABLE ZANTO.NUMEROS (N NUMBER(4), G NUMBER(4), X VARCHAR2(4))"));
        // By N, the rows are 1 A, 2 B, 3 A, 4 C, 5 B, 6 A, 7 D, and so on. The first five rows
        // therefore hold only A, B and C, which is what the Distinct case expects.
        const char *x[] = {"A", "B", "A", "C", "B", "A", "D", "E", "F", "G"};
        for (int n = 1; n <= 10; ++n)
            db->execute(QStringLiteral("INSERT INTO ZANTO.NUMEROS (N, G, X) VALUES (:N, :G, :X)"),
                        {{QStringLiteral("N"), n},
                         {QStringLiteral("G"), n % 3},
                         {QStringLiteral("X"), QString::fromLatin1(x[n - 1])}});
    }

    // Columns go through toString and are joined by ',', rows by ';'. For example, rows (1,3) and
    // (2,3) give "1,3;2,3", and no rows give an empty string.
    QString result(const QString &sql)
    {
        QStringList out;
        for (const QVariantList &row : rows(sql)) {
            QStringList columns;
            for (const QVariant &v : row)
                columns << v.toString();
            out << columns.join(QLatin1Char(','));
        }
        return out.join(QLatin1Char(';'));
    }
};

} // namespace

TEST_P(RownumPlacement, LimitsTheRowsFoundBeforeTheyAreGroupedOrSorted)
{
    // Comparing as std::string makes a mismatch print both texts.
    EXPECT_EQ(result(QString::fromLatin1(GetParam().sql)).toStdString(), GetParam().rows);
}

// Worked cases. GroupBy takes rows 1..5, whose G values are 1,2,0,1,2, giving G0 one row, G1 two
// and G2 two. OtherConditionsFirst filters N > 4 before numbering, so it keeps 5, 6, 7.
// OrderByTableName keeps 1 A, 2 B, 3 A and sorts them by X DESC, then N: 2;1;3. TopNWithCondition
// reads 10..1 and keeps 10 and 7, the first two with G = 1. RownumSelectedBeforeTheSort numbers N
// 1..3 before reversing them.
INSTANTIATE_TEST_SUITE_P(
    Engine, RownumPlacement,
    ::testing::Values(
        RownumCase{"Plain", "SELECT N FROM ZANTO.NUMEROS WHERE ROWNUM <= 2", "1;2"},
        RownumCase{"Count", "SELECT COUNT(*) FROM ZANTO.NUMEROS WHERE ROWNUM <= 3", "3"},
        RownumCase{"SumAndMax", "SELECT SUM(N), MAX(N) FROM ZANTO.NUMEROS WHERE ROWNUM < 5", "10,4"},
        RownumCase{"OtherConditionsFirst",
                   "SELECT MIN(N), MAX(N) FROM ZANTO.NUMEROS WHERE N > 4 AND ROWNUM <= 3", "5,7"},
        RownumCase{"Distinct", "SELECT DISTINCT X FROM ZANTO.NUMEROS WHERE ROWNUM <= 5 ORDER BY X", "A;B;C"},
        RownumCase{"GroupBy", "SELECT G, COUNT(*) FROM ZANTO.NUMEROS WHERE ROWNUM <= 5 GROUP BY G ORDER BY G",
                   "0,1;1,2;2,2"},
        RownumCase{
            "GroupByAliasHaving",
            "SELECT T.G, SUM(T.N) FROM ZANTO.NUMEROS T WHERE ROWNUM <= 5 GROUP BY T.G HAVING COUNT(*) > 1 "
            "ORDER BY T.G",
            "1,5;2,7"},
        RownumCase{"OrderBySortsTheFirstRowsFound",
                   "SELECT N FROM ZANTO.NUMEROS WHERE ROWNUM <= 2 ORDER BY N DESC", "2;1"},
        RownumCase{"OrderByTableName",
                   "SELECT NUMEROS.N FROM ZANTO.NUMEROS WHERE ROWNUM <= 3 ORDER BY NUMEROS.X DESC, NUMEROS.N",
                   "2;1;3"},
        RownumCase{"AnalyticCountsTheLimitedRows",
                   "SELECT N, COUNT(*) OVER () FROM ZANTO.NUMEROS WHERE ROWNUM <= 3 ORDER BY N",
                   "1,3;2,3;3,3"},
        RownumCase{"RownumSelectedBeforeTheSort",
                   "SELECT ROWNUM, N FROM ZANTO.NUMEROS WHERE ROWNUM <= 3 ORDER BY N DESC", "3,3;2,2;1,1"},
        RownumCase{"FetchAfterRownum",
                   "SELECT N FROM ZANTO.NUMEROS WHERE ROWNUM <= 5 ORDER BY N DESC FETCH FIRST 2 ROWS ONLY",
                   "5;4"},
        RownumCase{"TopN", "SELECT N FROM (SELECT N FROM ZANTO.NUMEROS ORDER BY N DESC) WHERE ROWNUM <= 3",
                   "10;9;8"},
        RownumCase{"TopNSortedAgain",
                   "SELECT N FROM (SELECT N FROM ZANTO.NUMEROS ORDER BY N DESC) WHERE ROWNUM <= 3 ORDER BY N",
                   "8;9;10"},
        RownumCase{"TopNAggregated",
                   "SELECT SUM(Q.N) FROM (SELECT N FROM ZANTO.NUMEROS ORDER BY N DESC) Q WHERE ROWNUM <= 3",
                   "27"},
        RownumCase{
            "TopNWithCondition",
            "SELECT COUNT(*), MIN(N) FROM (SELECT N, G FROM ZANTO.NUMEROS ORDER BY N DESC) WHERE G = 1 AND "
            "ROWNUM <= 2",
            "2,7"},
        RownumCase{
            "BranchOfCompoundQuery",
            "SELECT N FROM ZANTO.NUMEROS WHERE ROWNUM <= 2 UNION ALL SELECT N FROM ZANTO.NUMEROS WHERE N = "
            "10",
            "1;2;10"},
        RownumCase{"CorrelatedSubquery",
                   "SELECT O.G, (SELECT COUNT(*) FROM ZANTO.NUMEROS I WHERE I.G = O.G AND ROWNUM <= 2) FROM "
                   "ZANTO.NUMEROS O WHERE O.N <= 3 ORDER BY O.G",
                   "0,2;1,2;2,2"},
        RownumCase{"JoinWithoutGrouping",
                   "SELECT A.N FROM ZANTO.NUMEROS A, ZANTO.NUMEROS B WHERE A.N = B.N AND ROWNUM <= 2",
                   "1;2"}),
    [](const ::testing::TestParamInfo<RownumCase> &info) { return std::string(info.param.name); });

// The parameter is the SQL text alone.
class RownumRefused : public EngineFixture, public ::testing::WithParamInterface<const char *>
{
};

// What cannot be given Oracle's meaning is refused, naming ROWNUM.
TEST_P(RownumRefused, NamesRownum)
{
    // Both stages are inside the try, so a refusal at prepare or at execute counts. A statement
    // that runs to completion fails the test.
    try {
        auto c = db->prepare(QString::fromLatin1(GetParam()));
        c->execute();
        ADD_FAILURE() << "ran";
    } catch (const EngineError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("ROWNUM"))) << e.message().toStdString();
    }
}

// The refused forms are: a count over a join, a JOIN with ORDER BY, ROWNUM under OR, ROWNUM inside
// arithmetic, and ROWNUM in an UPDATE. The plain join without grouping or sorting is accepted in
// JoinWithoutGrouping above.
INSTANTIATE_TEST_SUITE_P(
    Engine, RownumRefused,
    ::testing::Values(
        "SELECT COUNT(*) FROM DUAL A, DUAL B WHERE ROWNUM <= 3",
        "SELECT A.DUMMY FROM DUAL A JOIN DUAL B ON A.DUMMY = B.DUMMY WHERE ROWNUM <= 2 ORDER BY 1",
        "SELECT DUMMY FROM DUAL WHERE ROWNUM <= 2 OR DUMMY = 'X'",
        "SELECT DUMMY FROM DUAL WHERE ROWNUM + 1 <= 2", "UPDATE DUAL SET DUMMY = 'Y' WHERE ROWNUM = 1"));

} // namespace zanto::engine::test
