/*
 * Checks the Oracle-style choice functions NVL, NVL2, COALESCE, DECODE, GREATEST and LEAST,
 * exposed as ORA_ SQL functions. Each case pairs an expression with its expected typed value or
 * ORA error code through expectCases. Across the cases an empty string behaves as NULL, and
 * results keep the type the function chose from its arguments.
 */
#include "FunctionsTestSupport.h"

namespace zanto::engine::test
{
namespace
{

using ChoiceFunctions = OracleFunctionsTest;

// An empty string counts as NULL, and an integral real such as 3.0 comes back as an integer. NVL2
// returns its second argument even when that is '' (NULL). COALESCE with a single argument fails
// with ORA-00938.
TEST_F(ChoiceFunctions, NvlNvl2Coalesce)
{
    expectCases({
        {"ORA_NVL(NULL,5)", Int(5)},
        {"ORA_NVL('', 'x')", Text("x")},
        {"ORA_NVL(2.5, 0)", Real(2.5)},
        {"ORA_NVL(NULL, 3.0)", Int(3)},
        {"ORA_NVL('a', 'x')", Text("a")},
        {"ORA_NVL2(NULL,'a','b')", Text("b")},
        {"ORA_NVL2(0,'a','b')", Text("a")},
        {"ORA_NVL2('','a','b')", Text("b")},
        {"ORA_NVL2('z','','b')", Null()},
        {"ORA_COALESCE(NULL,NULL,3)", Int(3)},
        {"ORA_COALESCE('', 'a')", Text("a")},
        {"ORA_COALESCE(NULL, '')", Null()},
        {"ORA_COALESCE(1)", Error("ORA-00938")},
    });
}

// MAX over an empty table still yields one row holding NULL, which NVL turns into 0.
TEST_F(ChoiceFunctions, NvlOfAnAggregateOverNoRows)
{
    exec("CREATE TABLE t(x NUMBER)");
    expectCases({{"ORA_NVL(MAX(x), 0) FROM t", Int(0)}});
}

// The expression is converted to the first search's type. '01' against 1 compares as numbers and
// matches, while 1 against '01' compares as text "1" and does not. NULL matches NULL, and a search
// after the match is never converted, so 'abc' fails only when it is reached.
TEST_F(ChoiceFunctions, DecodeComparesInTheTypeOfTheFirstSearch)
{
    expectCases({
        {"ORA_DECODE(NULL,NULL,'n','x')", Text("n")},
        {"ORA_DECODE('',NULL,'n','x')", Text("n")},
        {"ORA_DECODE(1,NULL,'n','x')", Text("x")},
        {"ORA_DECODE(3,1,'a')", Null()},
        {"ORA_DECODE(3,1,'a','d')", Text("d")},
        {"ORA_DECODE(2,1,'a',2,'b','d')", Text("b")},
        {"ORA_DECODE('01',1,'num','str')", Text("num")},
        {"ORA_DECODE(1,'01','x','y')", Text("y")},
        {"ORA_DECODE(1,'1','x','y')", Text("x")},
        {"ORA_DECODE(1.50,'1.5','x','y')", Text("x")},
        {"ORA_DECODE('abc',1,'x','y')", Error("ORA-01722")},
        // A later search is not converted once one matched.
        {"ORA_DECODE(1,1,'x','abc','y')", Text("x")},
        {"ORA_DECODE(5,1,'x','abc','y')", Error("ORA-01722")},
        {"ORA_DECODE('2024-01-05 00:00:00', ORA_TO_DATE('05/01/2024','DD/MM/YYYY'), 'same', 'other')",
         Text("same")},
        {"ORA_DECODE(1,2)", Error("ORA-00938")},
    });
}

// Text as the first result makes every result text: 5 gives "5" and 0.5 gives ".5". A NULL first
// result also leads to text. A number first converts '7' to 7, while 'x' fails with ORA-01722.
TEST_F(ChoiceFunctions, DecodeResultTakesTheTypeOfTheFirstResult)
{
    expectCases({
        {"ORA_DECODE(2,1,'a',2,5)", Text("5")},
        {"ORA_DECODE(2,1,NULL,2,5)", Text("5")},
        {"ORA_DECODE(2,1,NULL,2,0.5)", Text(".5")},
        {"ORA_DECODE(1,1,5,2,'7')", Int(5)},
        {"ORA_DECODE(2,1,5,2,'7')", Int(7)},
        {"ORA_DECODE(2,1,5,2,'7.5')", Real(7.5)},
        {"ORA_DECODE(3,1,5,'x')", Error("ORA-01722")},
        {"ORA_DECODE(3,1,5,NULL)", Null()},
        {"ORA_DECODE(3,1,5)", Null()},
    });
}

// Under a decimal comma, '1,5' reads as 1.5, and 2.5 converted to text gives "2,5".
TEST_F(ChoiceFunctions, DecodeUnderDecimalComma)
{
    useDecimalComma();
    expectCases({
        {"ORA_DECODE(1.5,'1,5','x','y')", Text("x")},
        {"ORA_DECODE('1,5',1.5,'x','y')", Text("x")},
        {"ORA_DECODE(2,1,'a',2,2.5)", Text("2,5")},
    });
}

// The first argument's type decides. '10' against 9 compares as text, where "9" is greater, while
// 10 against '9' compares as numbers. Any NULL gives NULL, and a single argument returns itself.
TEST_F(ChoiceFunctions, GreatestAndLeastUseTheFirstArgumentsType)
{
    expectCases({
        {"ORA_GREATEST(1,'3.925','2.4')", Real(3.925)},
        {"ORA_GREATEST('HARRY','HARRIOT','HAROLD')", Text("HARRY")},
        {"ORA_LEAST('HARRY','HARRIOT','HAROLD')", Text("HAROLD")},
        {"ORA_GREATEST('10', 9)", Text("9")},
        {"ORA_LEAST(10, '9')", Int(9)},
        {"ORA_GREATEST(2,'A')", Error("ORA-01722")},
        {"ORA_LEAST(5, NULL)", Null()},
        {"ORA_GREATEST(5, '')", Null()},
        {"ORA_GREATEST(3)", Int(3)},
        {"ORA_GREATEST(1.5, 2)", Int(2)},
        {"ORA_LEAST(-1, -1.5)", Real(-1.5)},
        {"ORA_GREATEST('2024-01-05 00:00:00', '2023-12-31 23:59:59')", Text("2024-01-05 00:00:00")},
        // A date first: text is read with NLS_DATE_FORMAT.
        {"ORA_GREATEST('2024-01-05 00:00:00', '06-JAN-24')", Text("2024-01-06 00:00:00")},
        {"ORA_GREATEST('2024-01-05 00:00:00', 5)", Error("ORA-00932")},
        {"ORA_GREATEST('a', 'B', 'á')", Text("á")},
    });
}

} // namespace
} // namespace zanto::engine::test
