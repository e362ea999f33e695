/*
 * Table-driven checks of the numeric ORA_ functions. Each row is an SQL expression run through the
 * OracleFunctionsTest fixture and compared with an expected value and SQLite storage class. Whole
 * results are expected as INTEGER and fractional ones as REAL. NULL arguments give NULL, text
 * arguments are converted to numbers, and bad input gives an error whose message starts with the
 * listed ORA- code.
 */
#include "FunctionsTestSupport.h"

namespace zanto::engine::test
{
namespace
{

using NumericFunctions = OracleFunctionsTest;

TEST_F(NumericFunctions, RoundHalfAwayFromZeroOnTheDecimalValue)
{
    // The binary doubles for 1.005 and 2.675 lie slightly below those values, so expecting 1.01
    // and 2.68 means rounding works on the decimal value. A fractional place count such as 1.9 is
    // cut to 1, and a negative one rounds left of the point, so 1250 at -2 gives 1300.
    expectCases({
        {"ORA_ROUND(15.193,1)", Real(15.2)},
        {"ORA_ROUND(15.193,-1)", Int(20)},
        {"ORA_ROUND(2.5)", Int(3)},
        {"ORA_ROUND(-2.5)", Int(-3)},
        {"ORA_ROUND(1.005,2)", Real(1.01)},
        {"ORA_ROUND(2.675,2)", Real(2.68)},
        {"ORA_ROUND(1234.5678,-2)", Int(1200)},
        {"ORA_ROUND(-1234.5678,-2)", Int(-1200)},
        {"ORA_ROUND(1250,-2)", Int(1300)},
        {"ORA_ROUND(49,-2)", Int(0)},
        {"ORA_ROUND(0.1+0.2,15)", Real(0.3)},
        {"ORA_ROUND(7)", Int(7)},
        {"ORA_ROUND(15.193,1.9)", Real(15.2)},
        {"ORA_ROUND('15.193',1)", Real(15.2)},
        {"ORA_ROUND(15.193,NULL)", Null()},
        {"ORA_ROUND(NULL,1)", Null()},
        {"ORA_ROUND('abc',1)", Error("ORA-01722")},
    });
}

TEST_F(NumericFunctions, TruncTowardZero)
{
    // ORA_TRUNC(0.29*100) expects 29 even though the double product is just under 29, so
    // truncation also works on the decimal value.
    expectCases({
        {"ORA_TRUNC(15.79,1)", Real(15.7)},
        {"ORA_TRUNC(15.79,-1)", Int(10)},
        {"ORA_TRUNC(-15.79)", Int(-15)},
        {"ORA_TRUNC(15.79)", Int(15)},
        {"ORA_TRUNC(0.29*100)", Int(29)},
        {"ORA_TRUNC(1234,-2)", Int(1200)},
        {"ORA_TRUNC(-0.5)", Int(0)},
    });
}

TEST_F(NumericFunctions, ModKeepsTheSignOfTheDividend)
{
    // A zero divisor returns the dividend, so 5 mod 0 is 5. 0.3 mod 0.1 is expected to be exactly
    // INTEGER 0, a decimal remainder rather than a binary one.
    expectCases({
        {"ORA_MOD(7.5,2)", Real(1.5)},
        {"ORA_MOD(11,4)", Int(3)},
        {"ORA_MOD(-11,4)", Int(-3)},
        {"ORA_MOD(11,-4)", Int(3)},
        {"ORA_MOD(5,0)", Int(5)},
        {"ORA_MOD(0.3,0.1)", Int(0)},
        {"ORA_MOD(-7.5,2)", Real(-1.5)},
        {"ORA_MOD(NULL,2)", Null()},
        {"ORA_MOD('7','2')", Int(1)},
    });
}

TEST_F(NumericFunctions, SignAbsFloorCeilPower)
{
    // POWER(4,0.5) gives INTEGER 2, so a whole result is INTEGER even from a fractional argument.
    // Arguments out of range give ORA-01428 and overflow gives ORA-01426.
    expectCases({
        {"ORA_SIGN(-3.5)", Int(-1)},
        {"ORA_SIGN(0)", Int(0)},
        {"ORA_SIGN('2')", Int(1)},
        {"ORA_ABS(-3.5)", Real(3.5)},
        {"ORA_ABS(-7)", Int(7)},
        {"ORA_FLOOR(-2.5)", Int(-3)},
        {"ORA_FLOOR(2.5)", Int(2)},
        {"ORA_FLOOR(-0.5)", Int(-1)},
        {"ORA_CEIL(2.1)", Int(3)},
        {"ORA_CEIL(-2.9)", Int(-2)},
        {"ORA_CEIL(0.5)", Int(1)},
        {"ORA_FLOOR(0.1*3*10)", Int(3)},
        {"ORA_POWER(2,10)", Int(1024)},
        {"ORA_POWER(2,-1)", Real(0.5)},
        {"ORA_POWER(4,0.5)", Int(2)},
        {"ORA_POWER(2,100)", Real(1.26765060022823e30)},
        {"ORA_POWER(-8,0.5)", Error("ORA-01428: argument '-8' is out of range")},
        {"ORA_POWER(0,-1)", Error("ORA-01428")},
        {"ORA_POWER(10,400)", Error("ORA-01426")},
        {"ORA_ABS(NULL)", Null()},
    });
}

// The minimum 64-bit integer divided by -1 does not fit in an integer, so that quotient is
// expected as REAL. A whole quotient such as 10/5 still comes back as INTEGER.
TEST_F(NumericFunctions, DivisionIsNeverIntegerDivision)
{
    expectCases({
        {"ORA_DIV(10,4)", Real(2.5)},
        {"ORA_DIV(-5,2)", Real(-2.5)},
        {"ORA_DIV(10,5)", Int(2)},
        {"ORA_DIV(1,3)", Real(0.333333333333333)},
        {"ORA_DIV(0.3,0.1)", Int(3)},
        {"ORA_DIV(-9223372036854775807 - 1, -1)", Real(9.22337203685478e18)},
        {"ORA_DIV(1,0)", Error("ORA-01476: divisor is equal to zero")},
        {"ORA_DIV(1,0.0)", Error("ORA-01476")},
        {"ORA_DIV(NULL,0)", Null()},
        {"ORA_DIV('10','4')", Real(2.5)},
    });
}

TEST_F(NumericFunctions, AdditionAndSubtractionOfNumbers)
{
    // Text operands are trimmed and parsed, so ' 12 ' gives 13 and '1e3' gives 1001, while ''
    // counts as NULL. Adding 1 to the 64-bit maximum gives a REAL result.
    expectCases({
        {"ORA_ADD(1,2)", Int(3)},
        {"ORA_ADD(0.1,0.2)", Real(0.3)},
        {"ORA_ADD(0.5,0.5)", Int(1)},
        {"ORA_SUB(1,0.9)", Real(0.1)},
        {"ORA_ADD(9223372036854775807,1)", Real(9.22337203685478e18)},
        {"ORA_ADD('abc',1)", Error("ORA-01722: invalid number")},
        {"ORA_ADD(' 12 ',1)", Int(13)},
        {"ORA_ADD('1e3',1)", Int(1001)},
        {"ORA_ADD(NULL,1)", Null()},
        {"ORA_ADD('',1)", Null()},
        {"ORA_SUB(5,NULL)", Null()},
    });
}

TEST_F(NumericFunctions, ImplicitConversionUsesSessionDecimal)
{
    // After this call '1,5' parses as 1.5 and '1.5' is rejected.
    useDecimalComma();
    expectCases({
        {"ORA_ADD('1,5',1)", Real(2.5)},
        {"ORA_ADD('1.5',1)", Error("ORA-01722")},
        {"ORA_ROUND('2,5')", Int(3)},
    });
}

} // namespace
} // namespace zanto::engine::test
