/*
 * Checks date arithmetic and the Oracle-style date functions: ORA_ADD and ORA_SUB with days and
 * date differences, ORA_ADD_MONTHS, ORA_LAST_DAY, ORA_MONTHS_BETWEEN, and ORA_TRUNC and ORA_ROUND
 * with unit models. Each test passes expectCases SQL expressions paired with Text, Int, Real, Null
 * or Error outcomes. Dates appear either as text in YYYY-MM-DD HH24:MI:SS form or built by
 * ORA_TO_DATE.
 */
#include "FunctionsTestSupport.h"

namespace zanto::engine::test
{
namespace
{

using DateFunctions = OracleFunctionsTest;

// 10:00 on 2024-01-05, built through ORA_TO_DATE so the seconds default to zero.
const std::string kTen = "ORA_TO_DATE('2024-01-05 10:00','YYYY-MM-DD HH24:MI')";

// A number added to a date counts days. 1/24 is an hour, 1/1440 a minute and 1/86400 a second, and
// 1.5 is 36 hours, so 10:00 becomes 22:00 the next day. The number may come first, and text such
// as '2' is read as a number. Results past 9999-12-31 give ORA-01841. Because results are
// truncated, subtracting half a second from 10:00:00 lands on 09:59:59.
TEST_F(DateFunctions, AddingDaysAndFractionsOfDays)
{
    expectCases({
        {"ORA_ADD(" + kTen + ", 1)", Text("2024-01-06 10:00:00")},
        {"ORA_ADD(" + kTen + ", ORA_DIV(1,24))", Text("2024-01-05 11:00:00")},
        {"ORA_ADD(" + kTen + ", ORA_DIV(1,1440))", Text("2024-01-05 10:01:00")},
        {"ORA_ADD(" + kTen + ", ORA_DIV(1,86400))", Text("2024-01-05 10:00:01")},
        {"ORA_ADD(" + kTen + ", 1.5)", Text("2024-01-06 22:00:00")},
        {"ORA_ADD(1, " + kTen + ")", Text("2024-01-06 10:00:00")},
        {"ORA_ADD(" + kTen + ", '2')", Text("2024-01-07 10:00:00")},
        {"ORA_SUB(" + kTen + ", 1.5)", Text("2024-01-03 22:00:00")},
        {"ORA_ADD('2024-02-28 23:00:00', ORA_DIV(2,24))", Text("2024-02-29 01:00:00")},
        {"ORA_ADD('2024-12-31 00:00:00', 1)", Text("2025-01-01 00:00:00")},
        // Chosen: a result between seconds is truncated to the second.
        {"ORA_ADD('2024-01-05 10:00:00', ORA_DIV(0.5,86400))", Text("2024-01-05 10:00:00")},
        {"ORA_SUB('2024-01-05 10:00:00', ORA_DIV(0.5,86400))", Text("2024-01-05 09:59:59")},
        {"ORA_ADD('9999-12-31 00:00:00', 1)", Error("ORA-01841")},
        {"ORA_SUB('2024-01-05 10:00:00', NULL)", Null()},
    });
}

// A date minus a date gives days, as Int when whole and Real otherwise. February 2024 has 29 days,
// so 2024-03-01 minus 2024-02-01 12:00 is 29 - 0.5 = 28.5, and six hours is 0.25 day. Adding two
// dates, or subtracting a date from a number, is an error.
TEST_F(DateFunctions, SubtractingDates)
{
    expectCases({
        {"ORA_SUB(ORA_TO_DATE('2024-03-01','YYYY-MM-DD'), ORA_TO_DATE('2024-02-01 12:00','YYYY-MM-DD "
         "HH24:MI'))",
         Real(28.5)},
        {"ORA_SUB('2024-01-06 00:00:00', '2024-01-05 00:00:00')", Int(1)},
        {"ORA_SUB('2024-01-05 00:00:00', '2024-01-05 06:00:00')", Real(-0.25)},
        {"ORA_SUB('2024-01-05 00:00:00', NULL)", Null()},
        {"ORA_ADD('2024-01-05 00:00:00', '2024-01-05 00:00:00')",
         Error("ORA-00975: date + date not allowed")},
        {"ORA_SUB(5, '2024-01-05 00:00:00')", Error("ORA-00932")},
        // Text in the session format is not a date to '+': Oracle makes it a number.
        {"ORA_ADD('05-JAN-24', 1)", Error("ORA-01722")},
    });
}

// When the start is the last day of its month, the result is the last day of the target month.
// Otherwise the day is kept and cut to the target month's length. So 2024-01-31 plus 1 gives
// 02-29, 2024-02-29 plus 1 gives 03-31, and 2024-02-28 plus 1 stays on the 28th because it is not
// February's last day in a leap year. Month counts are truncated toward zero (1.9 is 1, -1.9 is
// -1), the time is kept, and session-format text such as '05-JAN-24' is accepted.
TEST_F(DateFunctions, AddMonthsKeepsMonthEnds)
{
    expectCases({
        {"ORA_ADD_MONTHS('2024-01-31 00:00:00', 1)", Text("2024-02-29 00:00:00")},
        {"ORA_ADD_MONTHS('2024-02-29 00:00:00', 1)", Text("2024-03-31 00:00:00")},
        {"ORA_ADD_MONTHS('2024-02-28 00:00:00', 1)", Text("2024-03-28 00:00:00")},
        {"ORA_ADD_MONTHS('2023-02-28 00:00:00', 1)", Text("2023-03-31 00:00:00")},
        {"ORA_ADD_MONTHS('2024-05-31 00:00:00', -3)", Text("2024-02-29 00:00:00")},
        {"ORA_ADD_MONTHS('2008-04-30 00:00:00', 1)", Text("2008-05-31 00:00:00")},
        {"ORA_ADD_MONTHS('2024-01-15 08:30:00', 13)", Text("2025-02-15 08:30:00")},
        {"ORA_ADD_MONTHS('2024-01-15 08:30:00', -13)", Text("2022-12-15 08:30:00")},
        {"ORA_ADD_MONTHS('2024-01-15 00:00:00', 1.9)", Text("2024-02-15 00:00:00")},
        {"ORA_ADD_MONTHS('2024-01-15 00:00:00', -1.9)", Text("2023-12-15 00:00:00")},
        {"ORA_ADD_MONTHS('05-JAN-24', 1)", Text("2024-02-05 00:00:00")},
        {"ORA_ADD_MONTHS('2024-01-15 00:00:00', NULL)", Null()},
        {"ORA_ADD_MONTHS('not a date', 1)", Error("ORA-01")},
        {"ORA_ADD_MONTHS(5, 1)", Error("ORA-00932")},
    });
}

// LAST_DAY moves to the last day of the month, leap years included, without changing the time.
TEST_F(DateFunctions, LastDayKeepsTheTime)
{
    expectCases({
        {"ORA_LAST_DAY(ORA_TO_DATE('2024-02-10 08:00','YYYY-MM-DD HH24:MI'))", Text("2024-02-29 08:00:00")},
        {"ORA_LAST_DAY('2023-02-10 00:00:00')", Text("2023-02-28 00:00:00")},
        {"ORA_LAST_DAY('2024-12-31 23:59:59')", Text("2024-12-31 23:59:59")},
        {"ORA_LAST_DAY(NULL)", Null()},
    });
}

// The result is a whole number of months when both days are the same day of the month or both are
// month ends, and the times are then ignored. Otherwise the fraction is the day difference, times
// included, divided by 31. So 2024-03-31 against 2024-02-28 is 1 + (31 - 28)/31, and 2024-03-01
// against 2024-02-29 is 1 + (1 - 29)/31. An earlier first date gives a negative result.
TEST_F(DateFunctions, MonthsBetween)
{
    expectCases({
        {"ORA_MONTHS_BETWEEN('1995-02-02 00:00:00','1995-01-01 00:00:00')", Real(1 + 1.0 / 31)},
        {"ORA_MONTHS_BETWEEN('2024-03-31 00:00:00','2024-02-29 00:00:00')", Int(1)},
        {"ORA_MONTHS_BETWEEN('2024-03-30 00:00:00','2024-02-29 00:00:00')", Real(1 + 1.0 / 31)},
        {"ORA_MONTHS_BETWEEN('2023-03-31 00:00:00','2023-02-28 00:00:00')", Int(1)},
        {"ORA_MONTHS_BETWEEN('2024-03-31 00:00:00','2024-02-28 00:00:00')", Real(1 + 3.0 / 31)},
        {"ORA_MONTHS_BETWEEN('2024-03-01 00:00:00','2024-02-29 00:00:00')", Real(1 - 28.0 / 31)},
        {"ORA_MONTHS_BETWEEN('2024-02-15 18:00:00','2024-01-15 06:00:00')", Int(1)},
        {"ORA_MONTHS_BETWEEN('2024-01-02 12:00:00','2024-01-01 00:00:00')", Real(1.5 / 31)},
        {"ORA_MONTHS_BETWEEN('2024-01-01 00:00:00','2024-03-01 00:00:00')", Int(-2)},
        {"ORA_TRUNC(ORA_MONTHS_BETWEEN('2024-03-17 00:00:00','2023-04-20 00:00:00'))", Int(10)},
        {"ORA_MONTHS_BETWEEN(NULL,'2024-03-01 00:00:00')", Null()},
    });
}

// 2024-05-15 is a Wednesday. IW moves to Monday 13 May and D to Sunday 12 May. WW moves to the
// weekday of 1 January, a Monday in 2024. W moves to the weekday of the first of the month, a
// Wednesday, so the date stays. CC starts centuries at year 01, and IYYY goes to the start of ISO
// year 2020, which is 2019-12-30. Unit names ignore case.
TEST_F(DateFunctions, TruncToUnits)
{
    const std::string d = "'2024-05-15 13:45:10'"; // a Wednesday
    expectCases({
        {"ORA_TRUNC(ORA_TO_DATE('2024-01-05 13:45:10','YYYY-MM-DD HH24:MI:SS'))",
         Text("2024-01-05 00:00:00")},
        {"ORA_TRUNC(" + d + ",'DD')", Text("2024-05-15 00:00:00")},
        {"ORA_TRUNC(" + d + ",'MM')", Text("2024-05-01 00:00:00")},
        {"ORA_TRUNC(" + d + ",'mon')", Text("2024-05-01 00:00:00")},
        {"ORA_TRUNC(" + d + ",'YYYY')", Text("2024-01-01 00:00:00")},
        {"ORA_TRUNC(" + d + ",'YEAR')", Text("2024-01-01 00:00:00")},
        {"ORA_TRUNC(" + d + ",'Q')", Text("2024-04-01 00:00:00")},
        {"ORA_TRUNC(" + d + ",'HH24')", Text("2024-05-15 13:00:00")},
        {"ORA_TRUNC(" + d + ",'MI')", Text("2024-05-15 13:45:00")},
        {"ORA_TRUNC(" + d + ",'IW')", Text("2024-05-13 00:00:00")},
        {"ORA_TRUNC(" + d + ",'D')", Text("2024-05-12 00:00:00")},
        {"ORA_TRUNC(" + d + ",'WW')", Text("2024-05-13 00:00:00")},
        {"ORA_TRUNC(" + d + ",'W')", Text("2024-05-15 00:00:00")},
        {"ORA_TRUNC(" + d + ",'CC')", Text("2001-01-01 00:00:00")},
        {"ORA_TRUNC('2021-01-03 10:00:00','IYYY')", Text("2019-12-30 00:00:00")},
        {"ORA_TRUNC(" + d + ",'XX')", Error("ORA-01821")},
        {"ORA_TRUNC(" + d + ",NULL)", Null()},
        // Text in the session format with a unit is a date too.
        {"ORA_TRUNC('15-MAY-24','MM')", Text("2024-05-01 00:00:00")},
    });
}

// Rounding goes up from the midpoint of each unit: noon for days, the 16th for months, 1 July for
// years, 16 May for the second quarter, 30 minutes for hours and 30 seconds for minutes. A day
// rounded up on 31 December moves into the next year.
TEST_F(DateFunctions, RoundToUnits)
{
    expectCases({
        {"ORA_ROUND('2024-05-15 11:59:59')", Text("2024-05-15 00:00:00")},
        {"ORA_ROUND('2024-05-15 12:00:00')", Text("2024-05-16 00:00:00")},
        {"ORA_ROUND('2024-05-15 23:59:59','MM')", Text("2024-05-01 00:00:00")},
        {"ORA_ROUND('2024-05-16 00:00:00','MM')", Text("2024-06-01 00:00:00")},
        {"ORA_ROUND('2024-06-30 23:59:59','YYYY')", Text("2024-01-01 00:00:00")},
        {"ORA_ROUND('2024-07-01 00:00:00','YYYY')", Text("2025-01-01 00:00:00")},
        {"ORA_ROUND('2024-05-15 23:59:59','Q')", Text("2024-04-01 00:00:00")},
        {"ORA_ROUND('2024-05-16 00:00:00','Q')", Text("2024-07-01 00:00:00")},
        {"ORA_ROUND('2024-05-15 13:29:59','HH')", Text("2024-05-15 13:00:00")},
        {"ORA_ROUND('2024-05-15 13:30:00','HH24')", Text("2024-05-15 14:00:00")},
        {"ORA_ROUND('2024-05-15 13:45:30','MI')", Text("2024-05-15 13:46:00")},
        {"ORA_ROUND('2024-12-31 12:00:00','DD')", Text("2025-01-01 00:00:00")},
        // Chosen: weeks round up from their midpoint (Thursday noon for IW).
        {"ORA_ROUND('2024-05-16 11:59:59','IW')", Text("2024-05-13 00:00:00")},
        {"ORA_ROUND('2024-05-16 12:00:00','IW')", Text("2024-05-20 00:00:00")},
    });
}

} // namespace
} // namespace zanto::engine::test
