/*
 * Checks the Oracle-style date conversion functions ORA_TO_CHAR and ORA_TO_DATE against expected
 * results, using the shared OracleFunctionsTest fixture. Each test gives expectCases a list of SQL
 * expressions, each paired with a Text, Null or Error outcome. Formatting cases mostly render one
 * fixed timestamp through toChar. Parsing cases feed strings and models to ORA_TO_DATE. Some tests
 * change context.nls between batches, so a session date language or format set there applies to
 * the expectCases calls that follow it in the same test.
 */
#include "FunctionsTestSupport.h"

namespace zanto::engine::test
{
namespace
{

using DateFormat = OracleFunctionsTest;

// A Friday afternoon.
const std::string kDate = "'2024-01-05 15:07:09'";

// Wraps a model in ORA_TO_CHAR applied to kDate. The model goes between single quotes without
// escaping, so it must not contain a single quote. Literal text inside a model is written with
// double quotes instead, as in HH24"h"MI.
std::string toChar(const std::string &model)
{
    return "ORA_TO_CHAR(" + kDate + ",'" + model + "')";
}

// Third argument for ORA_TO_CHAR and ORA_TO_DATE. Inside the SQL literal the doubled quotes become
// single quotes, so the function sees NLS_DATE_LANGUAGE='BRAZILIAN PORTUGUESE'. The Dy case below
// passes the same setting unquoted, and both forms are expected to work.
const std::string kPortuguese = "'NLS_DATE_LANGUAGE=''BRAZILIAN PORTUGUESE'''";

// Covers common models and two traps. MM is the month even after HH24, so HH24:MM prints 15:01,
// the hour followed by January. An unquoted word such as hora is rejected with ORA-01821, while
// the same word in double quotes is copied through. HH and HH12 both give 03 for 15:07, and FM
// drops the leading zeros of DD and MM.
TEST_F(DateFormat, WorkedExamples)
{
    expectCases({
        {toChar("DD/MM/YYYY HH24:MI:SS"), Text("05/01/2024 15:07:09")},
        {toChar("DD/MM/YY"), Text("05/01/24")},
        {toChar("HH:MI"), Text("03:07")},
        {toChar("HH12:MI"), Text("03:07")},
        {toChar("HH:MI AM"), Text("03:07 PM")},
        {toChar("HH24\"h\"MI"), Text("15h07")},
        {toChar("DD \"de\" MON"), Text("05 de JAN")},
        {toChar("DY"), Text("FRI")},
        {toChar("Dy"), Text("Fri")},
        {toChar("dy"), Text("fri")},
        {toChar("FMDD/MM/YYYY"), Text("5/1/2024")},
        {toChar("HH24:MM"), Text("15:01")},
        {toChar("DD/MM/YYYY hora"), Error("ORA-01821")},
        {toChar("DD/MM/YYYY \"hora\""), Text("05/01/2024 hora")},
    });
}

// Names follow the letter case of the element (MON, Mon, mon). MONTH and DAY are padded to nine
// characters, the length of the longest English month and day names, so JANUARY gets two spaces;
// FM removes the padding. RM gives the Roman month padded to four, so January is 'I   '. The last
// two cases check the 12-hour clock: 00:30 prints as 12:30 AM and 12:00 as 12:00 PM.
TEST_F(DateFormat, NamesFollowTheCaseOfTheElementAndArePadded)
{
    expectCases({
        {toChar("MON"), Text("JAN")},
        {toChar("Mon"), Text("Jan")},
        {toChar("mon"), Text("jan")},
        {toChar("MONTH"), Text("JANUARY  ")},
        {toChar("Month"), Text("January  ")},
        {toChar("FMMonth"), Text("January")},
        {toChar("DAY"), Text("FRIDAY   ")},
        {toChar("FMDay, DD"), Text("Friday, 5")},
        {toChar("am"), Text("pm")},
        {toChar("A.M."), Text("P.M.")},
        {toChar("RM"), Text("I   ")},
        {toChar("FMrm"), Text("i")},
        {"ORA_TO_CHAR('2024-01-05 00:30:00','HH:MI AM')", Text("12:30 AM")},
        {"ORA_TO_CHAR('2024-01-05 12:00:00','HH12:MI PM')", Text("12:00 PM")},
    });
}

// Traced values for 2024-01-05 15:07:09: DDD is day 5 of the year, padded to 005. SSSSS counts
// seconds since midnight, 15*3600 + 7*60 + 9 = 54429. J is the Julian day number, 2451545 for
// 2000-01-01 plus 8770 days. 2021-01-03 is a Sunday in the last ISO week of 2020, hence 2020-53.
// YYYY keeps four digits for year 24 unless FM is present.
TEST_F(DateFormat, NumericElements)
{
    expectCases({
        {toChar("D"), Text("6")}, // Sunday is day 1
        {toChar("DDD"), Text("005")},
        {toChar("Q"), Text("1")},
        {toChar("WW"), Text("01")},
        {toChar("IW"), Text("01")},
        {toChar("W"), Text("1")},
        {toChar("SSSSS"), Text("54429")},
        {toChar("J"), Text("2460315")},
        {toChar("YYYY YYY YY Y"), Text("2024 024 24 4")},
        {toChar("RRRR RR"), Text("2024 24")},
        {"ORA_TO_CHAR('2021-01-03 00:00:00','IYYY-IW')", Text("2020-53")},
        {"ORA_TO_CHAR('0024-01-05 00:00:00','YYYY')", Text("0024")},
        {"ORA_TO_CHAR('0024-01-05 00:00:00','FMYYYY')", Text("24")},
        // FM toggles: the second one switches padding back on.
        {toChar("FMDD/FMMM/YYYY"), Text("5/01/2024")},
        {toChar("YYYY-MM-DD HH24:MI:SS"), Text("2024-01-05 15:07:09")},
        {toChar("DD.MM;YYYY,HH24-MI"), Text("05.01;2024,15-07")},
    });
}

// Names come from the language given in the third argument, keeping the case of the element and
// accented letters such as Á and Ç. DAY pads SEXTA-FEIRA to thirteen characters. An unknown
// language, or an NLS parameter other than the date language, gives ORA-12702.
TEST_F(DateFormat, BrazilianPortugueseNames)
{
    expectCases({
        {"ORA_TO_CHAR(" + kDate + ",'DY'," + kPortuguese + ")", Text("SEX")},
        {"ORA_TO_CHAR(" + kDate + ",'Dy','NLS_DATE_LANGUAGE=BRAZILIAN PORTUGUESE')", Text("Sex")},
        {"ORA_TO_CHAR(" + kDate + ",'DAY'," + kPortuguese + ")", Text("SEXTA-FEIRA  ")},
        {"ORA_TO_CHAR(" + kDate + ",'DD \"de\" fmMonth'," + kPortuguese + ")", Text("05 de Janeiro")},
        {"ORA_TO_CHAR('2024-01-06 00:00:00','DY'," + kPortuguese + ")", Text("SÁB")},
        {"ORA_TO_CHAR('2024-01-06 00:00:00','dy'," + kPortuguese + ")", Text("sáb")},
        {"ORA_TO_CHAR('2024-03-01 00:00:00','FMMONTH'," + kPortuguese + ")", Text("MARÇO")},
        {"ORA_TO_CHAR('2024-02-01 00:00:00','MON'," + kPortuguese + ")", Text("FEV")},
        {"ORA_TO_CHAR(" + kDate + ",'DY','NLS_DATE_LANGUAGE=KLINGON')", Error("ORA-12702")},
        {"ORA_TO_CHAR(" + kDate + ",'DY','NLS_NUMERIC_CHARACTERS='',.''')", Error("ORA-12702")},
    });
    // From here the session language is Portuguese, so a call without a third argument uses it,
    // while an explicit NLS_DATE_LANGUAGE still takes precedence. gtest builds a new fixture for
    // each test, so this setting ends with the test.
    context.nls.dateLanguage = QStringLiteral("BRAZILIAN PORTUGUESE");
    expectCases({
        {toChar("DY"), Text("SEX")},
        {"ORA_TO_CHAR(" + kDate + ",'DY','NLS_DATE_LANGUAGE=AMERICAN')", Text("FRI")},
    });
}

// Without a model the session date format applies, DD-MON-RR by default, which gives 05-JAN-24. A
// NULL model or NULL NLS argument gives NULL rather than falling back to the session format.
TEST_F(DateFormat, WithoutModelUsesSessionFormat)
{
    expectCases({
        {"ORA_TO_CHAR(" + kDate + ")", Text("05-JAN-24")},
        {"ORA_TO_CHAR(" + kDate + ", NULL)", Null()},
        {"ORA_TO_CHAR(" + kDate + ", 'DD', NULL)", Null()},
    });
    // Changing context.nls.dateFormat changes the output without a model at once. The two settings
    // here show RR printing two digits and a session model that includes time elements.
    context.nls.dateFormat = QStringLiteral("DD/MM/RR");
    expectCases({{"ORA_TO_CHAR(" + kDate + ")", Text("05/01/24")}});
    context.nls.dateFormat = QStringLiteral("DD/MM/YYYY HH24:MI:SS");
    expectCases({{"ORA_TO_CHAR(" + kDate + ")", Text("05/01/2024 15:07:09")}});
}

// Fields the model does not name take the year and month of the statement date, day 1 and
// midnight, so '10:30' with HH24:MI becomes 2024-03-01 10:30. DDD 060 is February 29 because 2024
// is a leap year (31 + 29 = 60). MON also accepts a full month name and DAY accepts a day name,
// and a number input is read by its digits. An empty string, a NULL input or a NULL model gives
// NULL.
TEST_F(DateFormat, ToDateReadsModels)
{
    // The statement runs on 2024-03-17: missing year and month come from it.
    expectCases({
        {"ORA_TO_DATE('05/01/2024','DD/MM/YYYY')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('10:30','HH24:MI')", Text("2024-03-01 10:30:00")},
        {"ORA_TO_DATE('2023','YYYY')", Text("2023-03-01 00:00:00")},
        {"ORA_TO_DATE('15','DD')", Text("2024-03-15 00:00:00")},
        {"ORA_TO_DATE('2024-01-05 13:45:10','YYYY-MM-DD HH24:MI:SS')", Text("2024-01-05 13:45:10")},
        {"ORA_TO_DATE('03:07 PM','HH:MI AM')", Text("2024-03-01 15:07:00")},
        {"ORA_TO_DATE('12:30 AM','HH:MI AM')", Text("2024-03-01 00:30:00")},
        {"ORA_TO_DATE('12:30 p.m.','HH:MI A.M.')", Text("2024-03-01 12:30:00")},
        // Chosen: without AM/PM a 12-hour value is taken as written.
        {"ORA_TO_DATE('12:30','HH:MI')", Text("2024-03-01 12:30:00")},
        {"ORA_TO_DATE('01:30','HH12:MI')", Text("2024-03-01 01:30:00")},
        {"ORA_TO_DATE('05 de jan de 2024','DD \"de\" MON \"de\" YYYY')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('05-JANUARY-2024','DD-MON-YYYY')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('Friday 05/01/2024','DAY DD/MM/YYYY')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('54429','SSSSS')", Text("2024-03-01 15:07:09")},
        {"ORA_TO_DATE('2460315','J')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('060','DDD')", Text("2024-02-29 00:00:00")},
        {"ORA_TO_DATE('XII/2024','RM/YYYY')", Text("2024-12-01 00:00:00")},
        {"ORA_TO_DATE(20240105,'YYYYMMDD')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('05 ago 2024','DD MON YYYY'," + kPortuguese + ")", Text("2024-08-05 00:00:00")},
        {"ORA_TO_DATE('sexta-feira, 05 de março de 2024','DAY, DD \"de\" MONTH \"de\" YYYY'," + kPortuguese +
             ")",
         Text("2024-03-05 00:00:00")},
        {"ORA_TO_DATE('',  'DD/MM/YYYY')", Null()},
        {"ORA_TO_DATE(NULL,'DD/MM/YYYY')", Null()},
        {"ORA_TO_DATE('05/01/2024',NULL)", Null()},
    });
}

// Without FX, '/' and '.' in the input match '-' in the model, and leading zeros may be missing.
// Blanks around the input are skipped, and model elements after the end of the input keep their
// defaults. FX with input that matches the model exactly still parses.
TEST_F(DateFormat, ToDateIsLenientWithoutFx)
{
    expectCases({
        {"ORA_TO_DATE('2024/01/05','YYYY-MM-DD')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('2024.01.05','YYYY-MM-DD')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('5/1/2024','DD/MM/YYYY')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('20240105','YYYYMMDD')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('  05/01/2024  ','DD/MM/YYYY')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('2024-01-05','YYYY-MM-DD HH24:MI:SS')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('05/01/2024','FXDD/MM/YYYY')", Text("2024-01-05 00:00:00")},
    });
}

// With YYYY, a two-digit input is year 24, not 2024, and YY takes the century of the current year.
// RR maps 00-49 to this century and 50-99 to the previous one while the current year is in 00-49,
// so 24 is 2024 and 75 is 1975. Four digits are kept as written under RR and RRRR. Without
// separators, each element reads its fixed number of digits.
TEST_F(DateFormat, ToDateYearElements)
{
    expectCases({
        {"ORA_TO_DATE('05/01/24','DD/MM/YYYY')", Text("0024-01-05 00:00:00")},
        {"ORA_TO_DATE('05/01/24','DD/MM/YY')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('05/01/24','DD/MM/RR')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('05/01/75','DD/MM/RR')", Text("1975-01-05 00:00:00")},
        {"ORA_TO_DATE('05/01/2075','DD/MM/RR')", Text("2075-01-05 00:00:00")},
        {"ORA_TO_DATE('05/01/24','DD/MM/RRRR')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('05/01/1924','DD/MM/RRRR')", Text("1924-01-05 00:00:00")},
        {"ORA_TO_DATE('050124','DDMMRR')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('240105','RRMMDD')", Text("2024-01-05 00:00:00")},
    });
}

// Each case pairs a bad field with its error code. 31/02 and 29/02/2023 are past the end of the
// month, month 13 or an unknown name is ORA-01843, day 0 or 32 is ORA-01847, and input left over
// after the model ends is ORA-01830. HH accepts only 1 to 12, HH24 0 to 23, and minutes and
// seconds 0 to 59. Day 366 of 2023 and year 0000 are out of range, Q cannot be parsed, and an
// unquoted word in the model is ORA-01821 here as in ORA_TO_CHAR.
TEST_F(DateFormat, ToDateErrors)
{
    expectCases({
        {"ORA_TO_DATE('31/02/2024','DD/MM/YYYY')", Error("ORA-01839: date not valid for month specified")},
        {"ORA_TO_DATE('29/02/2023','DD/MM/YYYY')", Error("ORA-01839")},
        {"ORA_TO_DATE('13/2024','MM/YYYY')", Error("ORA-01843: not a valid month")},
        {"ORA_TO_DATE('05-XYZ-24','DD-MON-RR')", Error("ORA-01843")},
        {"ORA_TO_DATE('32/01/2024','DD/MM/YYYY')", Error("ORA-01847")},
        {"ORA_TO_DATE('00/01/2024','DD/MM/YYYY')", Error("ORA-01847")},
        {"ORA_TO_DATE('05/01/2024 10','DD/MM/YYYY')", Error("ORA-01830")},
        {"ORA_TO_DATE('13:00','HH:MI')", Error("ORA-01849: hour must be between 1 and 12")},
        {"ORA_TO_DATE('24:00','HH24:MI')", Error("ORA-01850")},
        {"ORA_TO_DATE('10:60','HH24:MI')", Error("ORA-01851")},
        {"ORA_TO_DATE('10:10:60','HH24:MI:SS')", Error("ORA-01852")},
        {"ORA_TO_DATE('10:30 XM','HH:MI AM')", Error("ORA-01855")},
        {"ORA_TO_DATE('Fryday 05','DAY DD')", Error("ORA-01846")},
        {"ORA_TO_DATE('2023 366','YYYY DDD')", Error("ORA-01848")},
        {"ORA_TO_DATE('05/01/0000','DD/MM/YYYY')", Error("ORA-01841")},
        {"ORA_TO_DATE('x5/01/2024','DD/MM/YYYY')", Error("ORA-01858")},
        {"ORA_TO_DATE('05 x 2024','DD \"de\" YYYY')", Error("ORA-01861")},
        {"ORA_TO_DATE('05/01/2024','DD/MM/YYYY hora')", Error("ORA-01821")},
        {"ORA_TO_DATE('1','Q')", Error("ORA-01820")},
        {"ORA_TO_DATE('05/01/2024','DD/MM/YYYY','NLS_DATE_LANGUAGE=KLINGON')", Error("ORA-12702")},
    });
}

// The default session model DD-MON-RR accepts a four-digit year and any letter case in the month.
// '05/01/2024' puts 01 where MON expects a name, so it gives ORA-01843. Text already in the
// engine's date layout is returned unchanged.
TEST_F(DateFormat, ToDateWithoutModelUsesSessionFormat)
{
    expectCases({
        {"ORA_TO_DATE('05-JAN-24')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('05-jan-2024')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('05/01/2024')", Error("ORA-01843")},
        // Already a date.
        {"ORA_TO_DATE('2024-01-05 10:00:00')", Text("2024-01-05 10:00:00")},
    });
    // Under DD/MM/RR, both two-digit and four-digit years parse to 2024.
    context.nls.dateFormat = QStringLiteral("DD/MM/RR");
    expectCases({
        {"ORA_TO_DATE('05/01/24')", Text("2024-01-05 00:00:00")},
        {"ORA_TO_DATE('05/01/2024')", Text("2024-01-05 00:00:00")},
    });
}

} // namespace
} // namespace zanto::engine::test
