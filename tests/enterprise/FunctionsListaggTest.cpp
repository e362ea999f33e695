#include "FunctionsTestSupport.h"

namespace zanto::engine::test
{
namespace
{

class ListAgg : public OracleFunctionsTest
{
protected:
    ListAgg()
    {
        exec("CREATE TABLE t(g TEXT, v, k, seq INTEGER)");
        // Group a: keys with a tie (2), a NULL key, a NULL value and an
        // empty value. Insertion order is seq.
        exec("INSERT INTO t VALUES"
             "('a','x',2,1),('a','y',1,2),('a','z',NULL,3),('a','w',2,4),('a',NULL,0,5),('a','',0,6),"
             "('b',NULL,1,7),('b','',2,8),"
             "('c',1.5,'b',9),('c',7,3,10),('c','2024-01-05 00:00:00',10,11)");
    }

    std::vector<Outcome> column(const std::string &sql) { return rows(sql); }
};

TEST_F(ListAgg, OrdersByKeysWithOraclesNullPlacement)
{
    expectCases({
        // ASC: NULL key last; the tie on 2 keeps input order (x before w).
        {"ORA_LISTAGG(v, ',', k, 'ASC') FROM t WHERE g = 'a'", Text("y,x,w,z")},
        // DESC: NULL key first.
        {"ORA_LISTAGG(v, ',', k, 'DESC') FROM t WHERE g = 'a'", Text("z,x,w,y")},
        {"ORA_LISTAGG(v, ',', k, 'desc', seq, 'DESC') FROM t WHERE g = 'a'", Text("z,w,x,y")},
        {"ORA_LISTAGG(v, '; ', seq, 'ASC') FROM t WHERE g = 'a'", Text("x; y; z; w")},
        // NULL delimiter: nothing between values.
        {"ORA_LISTAGG(v, NULL, seq, 'ASC') FROM t WHERE g = 'a'", Text("xyzw")},
        {"ORA_LISTAGG(v, '-') FROM t WHERE g = 'a' AND k = 2", Text("x-w")},
        // Only NULL or empty values: NULL.
        {"ORA_LISTAGG(v, ',', k, 'ASC') FROM t WHERE g = 'b'", Null()},
        {"ORA_LISTAGG(v, ',') FROM t WHERE 0", Null()},
        // Numbers before text keys; values converted the Oracle way.
        {"ORA_LISTAGG(v, '|', k, 'ASC') FROM t WHERE g = 'c'", Text("7|05-JAN-24|1.5")},
        {"ORA_LISTAGG(v, ',', k, 'SIDEWAYS') FROM t", Error("ORA_LISTAGG")},
        {"ORA_LISTAGG(v, ',', k) FROM t", Error("ORA_LISTAGG")},
    });
}

TEST_F(ListAgg, GroupsAndDecimalComma)
{
    useDecimalComma();
    EXPECT_EQ(column("SELECT ORA_LISTAGG(v, ';', seq, 'ASC') FROM t GROUP BY g ORDER BY g").size(), 3u);
    expectCases({{"ORA_LISTAGG(v, ';', seq, 'ASC') FROM t WHERE g = 'c'", Text("1,5;7;05-JAN-24")}});
}

TEST_F(ListAgg, WorksAsAWindowFunction)
{
    const std::vector<Outcome> whole = column(
        "SELECT ORA_LISTAGG(v, ',', k, 'ASC') OVER (PARTITION BY g) FROM t WHERE g = 'a' ORDER BY seq");
    ASSERT_EQ(whole.size(), 6u);
    for (const Outcome &row : whole)
        EXPECT_TRUE(matches(row, Text("y,x,w,z"))) << row;

    // A sliding frame makes SQLite remove rows again (xInverse).
    const std::vector<Outcome> sliding = column("SELECT ORA_LISTAGG(v, ',', seq, 'DESC') OVER (ORDER BY seq "
                                                "ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) "
                                                "FROM t WHERE g = 'a' ORDER BY seq");
    const std::vector<Outcome> expected = {Text("x"),   Text("y,x"), Text("z,y"),
                                           Text("w,z"), Text("w"),   Null()};
    ASSERT_EQ(sliding.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(matches(sliding[i], expected[i])) << "row " << i << ": " << sliding[i];
}

TEST_F(ListAgg, ResultLongerThanVarchar2IsAnError)
{
    exec("CREATE TABLE long(v TEXT)");
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 401) "
         "INSERT INTO long SELECT '123456789' FROM n");
    expectCases({
        {"ORA_LISTAGG(v, ',') FROM long", Error("ORA-01489")},
        {"ORA_LENGTH(ORA_LISTAGG(v, ',')) FROM (SELECT v FROM long LIMIT 400)", Int(3999)},
    });
}

} // namespace
} // namespace zanto::engine::test
