/*
 * Checks Oracle-style number conversion: ORA_TO_CHAR with and without a number format model, and
 * ORA_TO_NUMBER reading text back. Expected outputs keep exact padding, so spaces inside Text
 * outcomes are part of each check. The decimal and group characters come either from an
 * NLS_NUMERIC_CHARACTERS third argument or from the session. useDecimalComma switches the session
 * to a decimal comma for the expectCases calls after it in the same test.
 */
#include "FunctionsTestSupport.h"

namespace zanto::engine::test
{
namespace
{

using NumberFormat = OracleFunctionsTest;

// TO_CHAR's third argument for a decimal comma and a group dot, as written
// inside a SQL literal.
const std::string kCommaNls = "'NLS_NUMERIC_CHARACTERS='',.'''";

// D and G take their characters from kCommaNls, while a literal ',' or '.' in the model stays as
// written. Output is one character longer than the model, with the extra leading position holding
// the sign, so '999G990D00' has 10 characters and gives 11. A value with too many integer digits
// gives 11 '#', and that includes 999999.999, which rounds to 1000000.00. Spaces around '=' in the
// argument are accepted.
TEST_F(NumberFormat, GroupAndDecimalFromTheNlsArgument)
{
    expectCases({
        {"ORA_TO_CHAR(1234.5,'999G990D00'," + kCommaNls + ")", Text("   1.234,50")},
        {"ORA_TRIM(ORA_TO_CHAR(1234.5,'999G990D00'," + kCommaNls + "))", Text("1.234,50")},
        {"ORA_TO_CHAR(-1234.5,'999G990D00'," + kCommaNls + ")", Text("  -1.234,50")},
        {"ORA_TO_CHAR(123456.789,'999G990D00'," + kCommaNls + ")", Text(" 123.456,79")},
        {"ORA_TO_CHAR(123,'999G990D00'," + kCommaNls + ")", Text("     123,00")},
        {"ORA_TO_CHAR(0.5,'999G990D00'," + kCommaNls + ")", Text("       0,50")},
        {"ORA_TO_CHAR(0,'999G990D00'," + kCommaNls + ")", Text("       0,00")},
        {"ORA_TO_CHAR(1234567,'999G990D00'," + kCommaNls + ")", Text("###########")},
        {"ORA_TO_CHAR(999999.999,'999G990D00'," + kCommaNls + ")", Text("###########")},
        {"ORA_TO_CHAR(1234.5,'9,999.99'," + kCommaNls + ")", Text(" 1,234.50")},
        {"ORA_TO_CHAR(1234,'FM999G999D99'," + kCommaNls + ")", Text("1.234,")},
        {"ORA_TO_CHAR(1234.5,'999G990D00','NLS_NUMERIC_CHARACTERS = ''.,''')", Text("   1,234.50")},
    });
}

// The session characters are '.' for decimal and ',' for group. Leading zeros appear under '0'
// elements, so 0.5 with 99.99 prints '.50', but zero with 9999 still shows one 0. Halves round
// away from zero (2.5 gives 3, -2.5 gives -3), and 1.005 prints as 1.01. S writes + or - where it
// stands, MI writes a trailing minus or a blank, and PR writes angle brackets or blanks. Overflow
// gives the model length plus one '#', as in '####' for 9.9. With FM and B, zero becomes empty
// text, which comes back as NULL.
TEST_F(NumberFormat, WorkedExamplesWithSessionCharacters)
{
    expectCases({
        {"ORA_TO_CHAR(1234.5,'9G999D99')", Text(" 1,234.50")},
        {"ORA_TO_CHAR(7,'FM0000')", Text("0007")},
        {"ORA_TO_CHAR(7,'0000')", Text(" 0007")},
        {"ORA_TO_CHAR(-7,'0000')", Text("-0007")},
        {"ORA_TO_CHAR(12345,'FM0000')", Text("#####")},
        {"ORA_TO_CHAR(12345,'9999')", Text("#####")},
        {"ORA_TO_CHAR(123,'9,999')", Text("   123")},
        {"ORA_TO_CHAR(1234,'9,999')", Text(" 1,234")},
        {"ORA_TO_CHAR(0.5,'99.99')", Text("   .50")},
        {"ORA_TO_CHAR(0.5,'90.99')", Text("  0.50")},
        {"ORA_TO_CHAR(-0.5,'90.99')", Text(" -0.50")},
        {"ORA_TO_CHAR(-0.2,'99.99')", Text("  -.20")},
        {"ORA_TO_CHAR(0,'9999')", Text("    0")},
        {"ORA_TO_CHAR(12,'FM999D99')", Text("12.")},
        {"ORA_TO_CHAR(12.3,'FM999D00')", Text("12.30")},
        {"ORA_TO_CHAR(0.25,'FM9D99')", Text(".25")},
        {"ORA_TO_CHAR(0.25,'FM0D99')", Text("0.25")},
        {"ORA_TO_CHAR(12.345,'FM999D99')", Text("12.35")},
        {"ORA_TO_CHAR(2.5,'9')", Text(" 3")},
        {"ORA_TO_CHAR(-2.5,'9')", Text("-3")},
        {"ORA_TO_CHAR(9.99,'9.9')", Text("####")},
        {"ORA_TO_CHAR(5,'S999')", Text("  +5")},
        {"ORA_TO_CHAR(-5,'S999')", Text("  -5")},
        {"ORA_TO_CHAR(5,'999S')", Text("  5+")},
        {"ORA_TO_CHAR(-5,'999S')", Text("  5-")},
        {"ORA_TO_CHAR(-5,'999MI')", Text("  5-")},
        {"ORA_TO_CHAR(5,'999MI')", Text("  5 ")},
        {"ORA_TO_CHAR(-5,'FM999MI')", Text("5-")},
        {"ORA_TO_CHAR(5,'FM999MI')", Text("5")},
        {"ORA_TO_CHAR(-87,'999PR')", Text(" <87>")},
        {"ORA_TO_CHAR(87,'999PR')", Text("  87 ")},
        {"ORA_TO_CHAR(-87,'FM999PR')", Text("<87>")},
        {"ORA_TO_CHAR(-1234,'S9G999')", Text("-1,234")},
        {"ORA_TO_CHAR(12.5,'FM999D09')", Text("12.5")},
        {"ORA_TO_CHAR(12,'999D99')", Text("  12.00")},
        {"ORA_TO_CHAR(1.005,'FM9D99')", Text("1.01")},
        {"ORA_TO_CHAR(0.1+0.2,'FM9D99999999999999999')", Text(".3")},
        {"ORA_TO_CHAR(1234567.891,'FM9G999G999D00')", Text("1,234,567.89")},
        {"ORA_TO_CHAR(-0.5,'FM999D99')", Text("-.5")},
        // Chosen where Oracle's answer is uncertain: a zero keeps one '0' when
        // FM leaves nothing else, and the sign of a value rounded to zero stays.
        {"ORA_TO_CHAR(0,'FM99.99')", Text("0.")},
        {"ORA_TO_CHAR(-0.001,'990D00')", Text("  -0.00")},
        // B blanks the integer digits when they are zero.
        {"ORA_TO_CHAR(0.5,'B90D99')", Text("   .50")},
        {"ORA_TO_CHAR(0,'B9999')", Text("     ")},
        {"ORA_TO_CHAR(0,'FMB9999')", Null()},
        {"ORA_TO_CHAR(12,'B9999')", Text("   12")},
        {"ORA_TO_CHAR(1234.5,'TM')", Text("1234.5")},
        {"ORA_TO_CHAR(0.5,'TM9')", Text(".5")},
        // Text is converted to a number first.
        {"ORA_TO_CHAR('12.5','FM990D00')", Text("12.50")},
        {"ORA_TO_CHAR('abc','999')", Error("ORA-01722")},
    });
}

// Each model misplaces or mixes elements: a literal '.' or ',' combined with G or D, a second
// decimal point, G after D or at the start, S, MI or PR away from the edges, S twice or together
// with MI, FM alone or not first, and unknown characters such as X or $. Every model in the list
// must give ORA-01481.
TEST_F(NumberFormat, InvalidModelsAreRejected)
{
    for (const char *model : {"9G999.99", "99,999D99", "99.9.9", "999D99G9", ",999", "G999", "9S99", "S999S",
                              "99MI9", "MI999", "99PR9", "999X", "$999", "FM", "9FM99", "S999MI"}) {
        expectCases({{std::string("ORA_TO_CHAR(1234.5,'") + model + "')", Error("ORA-01481")}});
    }
}

// A NULL input, a NULL model or a NULL NLS argument gives NULL, and so does an empty model.
TEST_F(NumberFormat, NullModelOrNlsGivesNull)
{
    expectCases({
        {"ORA_TO_CHAR(NULL,'999')", Null()},
        {"ORA_TO_CHAR(5,NULL)", Null()},
        {"ORA_TO_CHAR(5,'')", Null()},
        {"ORA_TO_CHAR(5,'999',NULL)", Null()},
    });
}

// NLS_NUMERIC_CHARACTERS needs two different non-digit characters. Parameters meant for dates, or
// text that is not a parameter, give ORA-12702. NLS_CURRENCY is accepted and leaves this output
// unchanged.
TEST_F(NumberFormat, BadNlsArgumentIsRejected)
{
    expectCases({
        {"ORA_TO_CHAR(5,'999','NLS_NUMERIC_CHARACTERS=''..''')", Error("ORA-12702")},
        {"ORA_TO_CHAR(5,'999','NLS_NUMERIC_CHARACTERS=''1,''')", Error("ORA-12702")},
        {"ORA_TO_CHAR(5,'999','NLS_DATE_LANGUAGE=AMERICAN')", Error("ORA-12702")},
        {"ORA_TO_CHAR(5,'999','NONSENSE')", Error("ORA-12702")},
        {"ORA_TO_CHAR(5,'999','NLS_CURRENCY=''R$''')", Text("   5")},
    });
}

// Without a model, the shortest text is used. There is no zero before the decimal point and no
// trailing zeros, 1/3 shows 15 significant digits, and large values such as 1e20 are written in
// full. Text input comes back as it is.
TEST_F(NumberFormat, UnformattedNumbersAreShortestText)
{
    expectCases({
        {"ORA_TO_CHAR(1234.5)", Text("1234.5")},
        {"ORA_TO_CHAR(0.5)", Text(".5")},
        {"ORA_TO_CHAR(-0.5)", Text("-.5")},
        {"ORA_TO_CHAR(100)", Text("100")},
        {"ORA_TO_CHAR(100.0)", Text("100")},
        {"ORA_TO_CHAR(1.10)", Text("1.1")},
        {"ORA_TO_CHAR(0)", Text("0")},
        {"ORA_TO_CHAR(1.0/3)", Text(".333333333333333")},
        {"ORA_TO_CHAR(0.1+0.2)", Text(".3")},
        {"ORA_TO_CHAR(1e20)", Text("100000000000000000000")},
        {"ORA_TO_CHAR(0.00001)", Text(".00001")},
        {"ORA_TO_CHAR(-9223372036854775807 - 1)", Text("-9223372036854775808")},
        {"ORA_TO_CHAR('abc')", Text("abc")},
    });
    // After the switch to a decimal comma, the unformatted decimal point and the D and G elements
    // follow the session, while a literal ',' or '.' in a model does not.
    useDecimalComma();
    expectCases({
        {"ORA_TO_CHAR(1234.5)", Text("1234,5")},
        {"ORA_TO_CHAR(-0.5)", Text("-,5")},
        {"ORA_TO_CHAR(1234.5,'9G999D99')", Text(" 1.234,50")},
        {"ORA_TO_CHAR(1234.5,'9,999.99')", Text(" 1,234.50")},
    });
}

// Surrounding blanks, an exponent, a leading '+' and a trailing point are accepted, and whole
// results return as Int. Hex, inner blanks, a lone point, and a comma while the session decimal is
// a period give ORA-01722. An exponent that is too large gives ORA-01426, and empty text gives
// NULL.
TEST_F(NumberFormat, ToNumberWithoutModelUsesSessionDecimal)
{
    expectCases({
        {"ORA_TO_NUMBER('1.5')", Real(1.5)},
        {"ORA_TO_NUMBER('  12 ')", Int(12)},
        {"ORA_TO_NUMBER('1e3')", Int(1000)},
        {"ORA_TO_NUMBER('-2.5E-1')", Real(-0.25)},
        {"ORA_TO_NUMBER('+.5')", Real(0.5)},
        {"ORA_TO_NUMBER('5.')", Int(5)},
        {"ORA_TO_NUMBER('12abc')", Error("ORA-01722: invalid number")},
        {"ORA_TO_NUMBER('0x10')", Error("ORA-01722")},
        {"ORA_TO_NUMBER('1 2')", Error("ORA-01722")},
        {"ORA_TO_NUMBER('.')", Error("ORA-01722")},
        {"ORA_TO_NUMBER('1,5')", Error("ORA-01722")},
        {"ORA_TO_NUMBER('')", Null()},
        {"ORA_TO_NUMBER(NULL)", Null()},
        {"ORA_TO_NUMBER(2.5)", Real(2.5)},
        {"ORA_TO_NUMBER('1e999')", Error("ORA-01426")},
    });
    // With a decimal comma, '1,5' is 1.5, a period no longer counts as the decimal, and group
    // characters are not read without a model.
    useDecimalComma();
    expectCases({
        {"ORA_TO_NUMBER('1,5')", Real(1.5)},
        {"ORA_TO_NUMBER('1.5')", Error("ORA-01722")},
        {"ORA_TO_NUMBER('1.234,5')", Error("ORA-01722")},
    });
}

// The model is applied in reverse. G and D use the NLS argument or the session, leading blanks are
// skipped, and PR, MI and S set the sign. More digits than the model allows, a group character
// where D stands, or stray letters give ORA-01722. An invalid model still gives ORA-01481, and a
// NULL model gives NULL.
TEST_F(NumberFormat, ToNumberWithModelReadsTheModelBack)
{
    expectCases({
        {"ORA_TO_NUMBER('1.234,50','9G999D99'," + kCommaNls + ")", Real(1234.5)},
        {"ORA_TO_NUMBER('1,234.50','9,999.99')", Real(1234.5)},
        {"ORA_TO_NUMBER('  -1,234.50','9G999D99')", Real(-1234.5)},
        {"ORA_TO_NUMBER('<87>','999PR')", Int(-87)},
        {"ORA_TO_NUMBER('5-','999MI')", Int(-5)},
        {"ORA_TO_NUMBER('+5','S999')", Int(5)},
        {"ORA_TO_NUMBER('0007','0000')", Int(7)},
        {"ORA_TO_NUMBER('12345','9999')", Error("ORA-01722")},
        {"ORA_TO_NUMBER('1.234','9D99')", Error("ORA-01722")},
        {"ORA_TO_NUMBER('12a','999')", Error("ORA-01722")},
        {"ORA_TO_NUMBER('1,5','9D9')", Error("ORA-01722")},
        {"ORA_TO_NUMBER('12','9G9.9')", Error("ORA-01481")},
        {"ORA_TO_NUMBER('12',NULL)", Null()},
    });
}

} // namespace
} // namespace zanto::engine::test
