/*
 * Table-driven checks of the string ORA_ functions through the shared fixture, comparing each
 * expression's value and storage class. The rows require counting by characters, not bytes, for
 * accented UTF-8 text. They treat '' as NULL both on input and on output. Numeric arguments are
 * converted to text in Oracle's unformatted form, so 0.5 becomes .5 and 100.0 becomes 100.
 * Fractional position and length arguments are truncated. Two tests change the shared context's
 * decimal character or date format before evaluating, and the registered functions follow that
 * change.
 */
#include "FunctionsTestSupport.h"

namespace zanto::engine::test
{
namespace
{

using StringFunctions = OracleFunctionsTest;

TEST_F(StringFunctions, PadToLengthCuttingFromTheLeft)
{
    // 'Page 1' padded to 15 needs 9 fill characters, so '*.' repeats and is cut to '*.*.*.*.*'. An
    // input longer than the target, as 1234 to 3, keeps only its first 3 characters. A length of 0
    // or below, or an empty pad, gives NULL. A wrong argument count already fails when the
    // statement is prepared.
    expectCases({
        {"ORA_LPAD('tech',7)", Text("   tech")},
        {"ORA_LPAD('tech',2)", Text("te")},
        {"ORA_LPAD('tech',8,'0')", Text("0000tech")},
        {"ORA_LPAD('Page 1',15,'*.')", Text("*.*.*.*.*Page 1")},
        {"ORA_LPAD(7,3,0)", Text("007")},
        {"ORA_LPAD(1234,3,0)", Text("123")},
        {"ORA_RPAD('abc',5)", Text("abc  ")},
        {"ORA_RPAD('abc',2)", Text("ab")},
        {"ORA_RPAD('abc',6,'xy')", Text("abcxyx")},
        {"ORA_LPAD(NULL,3,'0')", Null()},
        {"ORA_LPAD('',3,'0')", Null()},
        {"ORA_RPAD(NULL,10)", Null()},
        {"ORA_LPAD('x',0)", Null()},
        {"ORA_LPAD('x',-1)", Null()},
        {"ORA_LPAD('x',NULL)", Null()},
        {"ORA_LPAD('x',3,NULL)", Null()},
        {"ORA_LPAD('x',3,'')", Null()},
        {"ORA_LPAD('x',2.9,'0')", Text("0x")},
        {"ORA_LPAD('x','3','0')", Text("00x")},
        // Characters, not bytes.
        {"ORA_LPAD('ção',5,'é')", Text("ééção")},
        {"ORA_RPAD('João',3)", Text("Joã")},
        {"ORA_LPAD(0.5,4,'0')", Text("00.5")},
        {"ORA_LPAD('x','a')", Error("ORA-01722")},
        {"ORA_LPAD('x')", Error("prepare: wrong number of arguments")},
        {"ORA_LPAD('x',2,'0','0')", Error("prepare: wrong number of arguments")},
    });
}

TEST_F(StringFunctions, TrimFamilies)
{
    // The literal 0009872348900 becomes the text 9872348900 before zeros are trimmed from both
    // ends, which gives 98723489. A trim set of more than one character is an error for
    // ORA_TRIM_SPEC but is accepted by ORA_LTRIM and ORA_RTRIM.
    expectCases({
        {"ORA_TRIM('  a b  ')", Text("a b")},
        {"ORA_TRIM('   ')", Null()},
        {"ORA_TRIM('')", Null()},
        {"ORA_TRIM(NULL)", Null()},
        {"ORA_TRIM_SPEC('BOTH', 0, 0009872348900)", Text("98723489")},
        {"ORA_TRIM_SPEC('LEADING', '0', '00120')", Text("120")},
        {"ORA_TRIM_SPEC('TRAILING', '0', '00120')", Text("0012")},
        {"ORA_TRIM_SPEC('leading', NULL, '  x  ')", Text("x  ")},
        {"ORA_TRIM_SPEC('BOTH', 'x', 'xxx')", Null()},
        {"ORA_TRIM_SPEC('BOTH', 'x', NULL)", Null()},
        {"ORA_TRIM_SPEC('BOTH', 'xy', 'xyaxy')", Error("ORA-30001")},
        {"ORA_TRIM_SPEC('MIDDLE', 'x', 'xax')", Error("ORA-30000")},
        {"ORA_LTRIM('xxyyabc','xy')", Text("abc")},
        {"ORA_LTRIM('  abc  ')", Text("abc  ")},
        {"ORA_RTRIM('aaa','a')", Null()},
        {"ORA_RTRIM('abcxyxy','xy')", Text("abc")},
        {"ORA_RTRIM('  abc  ')", Text("  abc")},
        {"ORA_RTRIM('abc',NULL)", Null()},
    });
}

TEST_F(StringFunctions, CaseMappingCoversAccents)
{
    expectCases({
        {"ORA_UPPER('São João')", Text("SÃO JOÃO")},
        {"ORA_UPPER('ção')", Text("ÇÃO")},
        {"ORA_LOWER('ÁÀÂÃÉÊÍÓÔÕÚÜÇ')", Text("áàâãéêíóôõúüç")},
        {"ORA_UPPER('')", Null()},
        {"ORA_LOWER(NULL)", Null()},
        {"ORA_UPPER(1.5)", Text("1.5")},
    });
}

TEST_F(StringFunctions, SubstrPositionsAndLengths)
{
    // A negative start counts from the end: 'ABCDEFG' has 7 characters, so -5 starts at position 3
    // and 4 characters give CDEF. Start 0 acts as 1, a start outside the text gives NULL, and 2.9
    // and 1.9 are cut to 2 and 1.
    expectCases({
        {"ORA_SUBSTR('ABCDEFG',3,4)", Text("CDEF")},
        {"ORA_SUBSTR('ABCDEFG',-5,4)", Text("CDEF")},
        {"ORA_SUBSTR('abcdef',-3)", Text("def")},
        {"ORA_SUBSTR('abc',0,2)", Text("ab")},
        {"ORA_SUBSTR('abc',2,0)", Null()},
        {"ORA_SUBSTR('abc',2,-1)", Null()},
        {"ORA_SUBSTR('abc',5)", Null()},
        {"ORA_SUBSTR('abc',4)", Null()},
        {"ORA_SUBSTR('abc',-5,3)", Null()},
        {"ORA_SUBSTR('abc',2,10)", Text("bc")},
        {"ORA_SUBSTR(12345,2,3)", Text("234")},
        {"ORA_SUBSTR('abcdef',2.9,1.9)", Text("b")},
        {"ORA_SUBSTR('abc',NULL)", Null()},
        {"ORA_SUBSTR('',1)", Null()},
        {"ORA_SUBSTR('ação',2,2)", Text("çã")},
    });
}

TEST_F(StringFunctions, InstrSearchesForwardAndBackward)
{
    // In 'CORPORATE FLOOR', 'OR' occurs at 2, 5 and 14. Searching forward from 3, the second match
    // is 14. From -3 the search starts at position 13 and runs backward, finding 5 and then 2, so
    // a third match gives 0.
    expectCases({
        {"ORA_INSTR('CORPORATE FLOOR','OR',3,2)", Int(14)},
        {"ORA_INSTR('CORPORATE FLOOR','OR',-3,2)", Int(2)},
        {"ORA_INSTR('CORPORATE FLOOR','OR')", Int(2)},
        {"ORA_INSTR('CORPORATE FLOOR','OR',-1)", Int(14)},
        {"ORA_INSTR('CORPORATE FLOOR','OR',-3,3)", Int(0)},
        {"ORA_INSTR('abc','d')", Int(0)},
        {"ORA_INSTR('abc','')", Null()},
        {"ORA_INSTR('','a')", Null()},
        {"ORA_INSTR('abc','b',NULL)", Null()},
        {"ORA_INSTR('aaa','aa',1,2)", Int(2)},
        {"ORA_INSTR('abc','c',-10)", Int(0)},
        // Chosen: position 0 finds nothing.
        {"ORA_INSTR('abc','a',0)", Int(0)},
        {"ORA_INSTR('abc','a',1,0)", Error("ORA-01428: argument '0' is out of range")},
        {"ORA_INSTR('abc','a',1,-1)", Error("ORA-01428: argument '-1' is out of range")},
        {"ORA_INSTR('ação','ão')", Int(3)},
        {"ORA_INSTR(12345,34)", Int(3)},
    });
}

TEST_F(StringFunctions, LengthCountsCharactersOfConvertedValues)
{
    // Numbers are measured after conversion to text, so 0.5 has length 2 as .5 and 100.0 has
    // length 3 as 100.
    expectCases({
        {"ORA_LENGTH('')", Null()},
        {"ORA_LENGTH(NULL)", Null()},
        {"ORA_LENGTH('abc')", Int(3)},
        {"ORA_LENGTH('ação')", Int(4)},
        {"ORA_LENGTH(0.5)", Int(2)},
        {"ORA_LENGTH(1234.5)", Int(6)},
        {"ORA_LENGTH(100.0)", Int(3)},
    });
}

TEST_F(StringFunctions, ReplaceRemovesWhenReplacementMissing)
{
    expectCases({
        {"ORA_REPLACE('JACK and JUE','J','BL')", Text("BLACK and BLUE")},
        {"ORA_REPLACE('abc','b')", Text("ac")},
        {"ORA_REPLACE('abc','b',NULL)", Text("ac")},
        {"ORA_REPLACE('abc',NULL,'z')", Text("abc")},
        {"ORA_REPLACE('abc','','z')", Text("abc")},
        {"ORA_REPLACE('aa','a')", Null()},
        {"ORA_REPLACE(NULL,'a','b')", Null()},
        {"ORA_REPLACE('aAa','a','x')", Text("xAx")},
        {"ORA_REPLACE(1.5,'.',',')", Text("1,5")},
    });
}

TEST_F(StringFunctions, ConcatSkipsNullsAndConvertsOperands)
{
    // Text in exactly the canonical 'YYYY-MM-DD HH24:MI:SS' shape is expected to act as a DATE and
    // be rendered through the session date format. The same characters coming from ORA_TO_CHAR or
    // ORA_SUBSTR are expected to stay text.
    expectCases({
        {"ORA_CONCAT('a', NULL, 'b')", Text("ab")},
        {"ORA_CONCAT(NULL, NULL)", Null()},
        {"ORA_CONCAT('', '')", Null()},
        {"ORA_CONCAT('A', 1.5)", Text("A1.5")},
        {"ORA_CONCAT('A', 0.5)", Text("A.5")},
        {"ORA_CONCAT('A', -0.5)", Text("A-.5")},
        {"ORA_CONCAT('A', 100.0)", Text("A100")},
        {"ORA_CONCAT('A', 7)", Text("A7")},
        {"ORA_CONCAT(3, ' - ', NULL)", Text("3 - ")},
        // A DATE goes through NLS_DATE_FORMAT (default DD-MON-RR).
        {"ORA_CONCAT('A', '2024-01-05 15:07:09')", Text("A05-JAN-24")},
        {"ORA_CONCAT('A', ORA_TO_DATE('05/01/2024','DD/MM/YYYY'))", Text("A05-JAN-24")},
        // Text that only looks like a date, coming from TO_CHAR, stays text.
        {"ORA_CONCAT('x', ORA_TO_CHAR('2024-01-05 15:07:09','YYYY-MM-DD HH24:MI:SS'))",
         Text("x2024-01-05 15:07:09")},
        {"ORA_CONCAT('x', ORA_SUBSTR('a2024-01-05 15:07:09', 2))", Text("x2024-01-05 15:07:09")},
        // Not quite the canonical shape: plain text.
        {"ORA_CONCAT('x', '2024-01-05')", Text("x2024-01-05")},
    });
}

TEST_F(StringFunctions, ConcatFollowsSessionDecimalAndDateFormat)
{
    // With a decimal comma 0.25 renders as ',25', while ORA_LENGTH(1234.5) is still 6 because only
    // the separator changes.
    useDecimalComma();
    context.nls.dateFormat = QStringLiteral("DD/MM/RR");
    expectCases({
        {"ORA_CONCAT('A', 1.5)", Text("A1,5")},
        {"ORA_CONCAT('A', 0.25)", Text("A,25")},
        {"ORA_CONCAT('A', '2024-01-05 15:07:09')", Text("A05/01/24")},
        {"ORA_LENGTH(1234.5)", Int(6)},
    });
}

TEST_F(StringFunctions, EmptyTextIsNullEverywhere)
{
    // Every function takes '' as NULL and never returns ''.
    expectCases({
        {"ORA_NVL('', 'x')", Text("x")},
        {"ORA_NVL('x', '')", Text("x")},
        {"ORA_NVL('', '')", Null()},
        {"ORA_SUBSTR('abc', 4, 1)", Null()},
        {"ORA_LPAD('abc', 0)", Null()},
        {"ORA_UPPER('')", Null()},
        {"ORA_TO_CHAR('')", Null()},
        {"ORA_TO_NUMBER('')", Null()},
        {"ORA_TO_DATE('')", Null()},
        {"ORA_LENGTH(ORA_TRIM('  '))", Null()},
    });
}

} // namespace
} // namespace zanto::engine::test
