/*
 * Implements Oracle date arithmetic on UTC QDateTimes: adding days and months, MONTHS_BETWEEN,
 * LAST_DAY, and TRUNC and ROUND for dates. TRUNC and ROUND share one path. unitOf maps the format
 * text to a Unit, and unitStart gives the start of the period containing the value. For ROUND,
 * roundsUp then chooses between that start and nextUnitStart. Results outside years 1 to 9999
 * throw the year-range error through checkedDate, and two helpers in the outer namespace read and
 * write the canonical 'YYYY-MM-DD HH:MM:SS' text.
 */
#include "enterprise/functions/DateMath.h"

#include "enterprise/functions/OracleError.h"
#include "enterprise/functions/OracleValues.h"

#include <cmath>

namespace zanto::engine::oracle
{

namespace
{

constexpr qint64 kMillisecondsPerDay = 86'400'000;

bool isLastDayOfMonth(QDate date)
{
    return date.day() == date.daysInMonth();
}

// Whole seconds since midnight; milliseconds are dropped.
int secondsOfDay(const QDateTime &value)
{
    return value.time().msecsSinceStartOfDay() / 1000;
}

// The period kinds that TRUNC and ROUND work with; several format spellings share one.
enum class Unit {
    Century,
    Year,
    IsoYear,
    Quarter,
    Month,
    YearWeek,
    IsoWeek,
    MonthWeek,
    Day,
    WeekDay,
    Hour,
    Minute
};

Unit unitOf(QStringView text)
{
    // Matching ignores surrounding blanks and case, so ' mm ' means Month; an unknown unit throws
    // the format-not-recognized error.
    const QString unit = text.trimmed().toString().toUpper();
    const auto in = [&](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (unit == QLatin1String(name))
                return true;
        }
        return false;
    };
    if (in({"CC", "SCC"}))
        return Unit::Century;
    if (in({"SYYYY", "YYYY", "YEAR", "SYEAR", "YYY", "YY", "Y"}))
        return Unit::Year;
    if (in({"IYYY", "IYY", "IY", "I"}))
        return Unit::IsoYear;
    if (in({"Q"}))
        return Unit::Quarter;
    if (in({"MONTH", "MON", "MM", "RM"}))
        return Unit::Month;
    if (in({"WW"}))
        return Unit::YearWeek;
    if (in({"IW"}))
        return Unit::IsoWeek;
    if (in({"W"}))
        return Unit::MonthWeek;
    if (in({"DDD", "DD", "J"}))
        return Unit::Day;
    if (in({"DAY", "DY", "D"}))
        return Unit::WeekDay;
    if (in({"HH", "HH12", "HH24"}))
        return Unit::Hour;
    if (in({"MI"}))
        return Unit::Minute;
    throw OracleError(ora::dateFormatNotRecognized);
}

// An ISO year begins on the Monday of the week holding 4 January. In 2021 that day is a Monday, so
// the year starts on it; in 2020 it is a Saturday, so the year starts on 30 December 2019.
QDate isoYearStart(int isoYear)
{
    const QDate fourthOfJanuary(isoYear, 1, 4);
    return fourthOfJanuary.addDays(1 - fourthOfJanuary.dayOfWeek());
}

// Returns the start of the period that contains the value; Hour and Minute keep the date and cut
// the time below that unit.
QDateTime unitStart(const QDateTime &value, Unit unit)
{
    const QDate date = value.date();
    const QTime time = value.time();
    switch (unit) {
    case Unit::Century:
        // Centuries start in years ending in 01: 2000 truncates to 1901-01-01 and 2001 to
        // 2001-01-01.
        return makeDateTime(QDate((date.year() - 1) / 100 * 100 + 1, 1, 1));
    case Unit::Year:
        return makeDateTime(QDate(date.year(), 1, 1));
    case Unit::IsoYear: {
        int isoYear = 0;
        date.weekNumber(&isoYear);
        return makeDateTime(isoYearStart(isoYear));
    }
    case Unit::Quarter:
        return makeDateTime(QDate(date.year(), (date.month() - 1) / 3 * 3 + 1, 1));
    case Unit::Month:
        return makeDateTime(QDate(date.year(), date.month(), 1));
    case Unit::YearWeek:
        // WW weeks run in seven-day blocks from 1 January, so day of year 10 goes back 2 days to
        // day 8.
        return makeDateTime(date.addDays(-((date.dayOfYear() - 1) % 7)));
    case Unit::IsoWeek:
        return makeDateTime(date.addDays(1 - date.dayOfWeek()));
    case Unit::MonthWeek:
        return makeDateTime(date.addDays(-((date.day() - 1) % 7)));
    case Unit::Day:
        return makeDateTime(date);
    case Unit::WeekDay:
        // Weeks start on Sunday, as in territories AMERICA and BRAZIL.
        return makeDateTime(date.addDays(-(date.dayOfWeek() % 7)));
    case Unit::Hour:
        return makeDateTime(date, QTime(time.hour(), 0));
    case Unit::Minute:
        return makeDateTime(date, QTime(time.hour(), time.minute()));
    }
    return value;
}

// Expects a start from unitStart. For IsoYear, that Monday lies in its own ISO year, so the start
// of the following ISO year is returned.
QDateTime nextUnitStart(const QDateTime &start, Unit unit)
{
    switch (unit) {
    case Unit::Century:
        return start.addYears(100);
    case Unit::Year:
        return start.addYears(1);
    case Unit::IsoYear: {
        int isoYear = 0;
        start.date().weekNumber(&isoYear);
        return makeDateTime(isoYearStart(isoYear + 1));
    }
    case Unit::Quarter:
        return start.addMonths(3);
    case Unit::Month:
        return start.addMonths(1);
    case Unit::YearWeek:
    case Unit::IsoWeek:
    case Unit::MonthWeek:
    case Unit::WeekDay:
        return start.addDays(7);
    case Unit::Day:
        return start.addDays(1);
    case Unit::Hour:
        return start.addSecs(3600);
    case Unit::Minute:
        return start.addSecs(60);
    }
    return start;
}

// Where ROUND goes up. Oracle documents the calendar thresholds (July 1, the
// 16th, noon); for weeks and the ISO year, which it does not, the midpoint
// of the period is used.
bool roundsUp(const QDateTime &value, const QDateTime &start, Unit unit)
{
    const QDate date = value.date();
    const QTime time = value.time();
    switch (unit) {
    case Unit::Century:
        // Centuries run from year 01 to 00, so 1951 rounds up to 2001 and 1950 stays at 1901.
        return (date.year() - 1) % 100 >= 50;
    case Unit::Year:
        return date.month() >= 7;
    case Unit::Quarter: {
        const int monthInQuarter = (date.month() - 1) % 3;
        // The third month of a quarter always rounds up, the second from the 16th: 16 February
        // rounds to 1 April.
        return monthInQuarter == 2 || (monthInQuarter == 1 && date.day() >= 16);
    }
    case Unit::Month:
        return date.day() >= 16;
    case Unit::Day:
        return time.hour() >= 12;
    case Unit::Hour:
        return time.minute() >= 30;
    case Unit::Minute:
        return time.second() >= 30;
    case Unit::IsoYear:
    case Unit::YearWeek:
    case Unit::IsoWeek:
    case Unit::MonthWeek:
    case Unit::WeekDay: {
        const QDateTime next = nextUnitStart(start, unit);
        // Compares the time elapsed with half the period in milliseconds, so a value exactly
        // halfway rounds up.
        return start.msecsTo(value) * 2 >= start.msecsTo(next);
    }
    }
    return false;
}

} // namespace

QDateTime makeDateTime(QDate date, QTime time)
{
    // Dates are built in UTC, so adding milliseconds never crosses a daylight-saving shift.
    return QDateTime(date, time, Qt::UTC);
}

// Passes a valid date in years 1 to 9999 through unchanged and throws the year-range error for
// anything else.
QDateTime checkedDate(const QDateTime &value)
{
    const int year = value.date().year();
    if (!value.isValid() || year < 1 || year > 9999)
        throw OracleError(ora::yearRange);
    return value;
}

QDateTime addDays(const QDateTime &value, double days)
{
    // Beyond this no result can be a valid date; keeps llround in range.
    if (!std::isfinite(days) || std::fabs(days) > 4'000'000.0)
        throw OracleError(ora::yearRange);
    // Fractions of a day become milliseconds: 0.5 adds 43,200,000 ms, twelve hours.
    const qint64 milliseconds = value.toMSecsSinceEpoch() + std::llround(days * double(kMillisecondsPerDay));
    qint64 seconds = milliseconds / 1000;
    // Floors to whole seconds even before 1970, where the count is negative: -1500 ms becomes -2
    // s, not -1.
    if (milliseconds % 1000 < 0)
        --seconds;
    return checkedDate(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
}

double daysBetween(const QDateTime &later, const QDateTime &earlier)
{
    // Signed, positive when `later` is after `earlier`, with the time of day as a fraction: twelve
    // hours apart gives 0.5.
    return double(earlier.msecsTo(later)) / double(kMillisecondsPerDay);
}

QDateTime addMonths(const QDateTime &value, qint64 months)
{
    const QDate date = value.date();
    // No count beyond this bound could give a year within 1 to 9999.
    if (months > 120'000 || months < -120'000)
        throw OracleError(ora::yearRange);
    const qint64 total = qint64(date.year()) * 12 + (date.month() - 1) + months;
    // Floor division, so a negative total still gives a month from 1 to 12.
    const qint64 year = total >= 0 ? total / 12 : (total - 11) / 12;
    const int month = int(total - year * 12) + 1;
    if (year < 1 || year > 9999)
        throw OracleError(ora::yearRange);
    const int lastDay = QDate(int(year), month, 1).daysInMonth();
    // A last day maps to the last day, and a day the target month lacks is clamped: 31 January
    // 2024 plus one month gives 29 February, and 30 April plus one month gives 31 May.
    const int day = (isLastDayOfMonth(date) || date.day() > lastDay) ? lastDay : date.day();
    return makeDateTime(QDate(int(year), month, day), value.time());
}

QDateTime lastDayOfMonth(const QDateTime &value)
{
    const QDate date = value.date();
    // Keeps the time of day; only the day changes.
    return makeDateTime(QDate(date.year(), date.month(), date.daysInMonth()), value.time());
}

double monthsBetween(const QDateTime &first, const QDateTime &second)
{
    const QDate a = first.date();
    const QDate b = second.date();
    // Whole months come from year and month alone. A fraction of a 31-day month is added unless
    // the days match or both dates are month ends. For 2024-03-15 and 2024-01-31 the result is 2 -
    // 16/31, about 1.48.
    const double months = double(a.year() - b.year()) * 12 + (a.month() - b.month());
    if (a.day() == b.day() || (isLastDayOfMonth(a) && isLastDayOfMonth(b)))
        return months;
    const double dayA = a.day() + secondsOfDay(first) / 86400.0;
    const double dayB = b.day() + secondsOfDay(second) / 86400.0;
    return months + (dayA - dayB) / 31.0;
}

QDateTime truncateDate(const QDateTime &value, QStringView unit)
{
    return checkedDate(unitStart(value, unitOf(unit)));
}

QDateTime roundDate(const QDateTime &value, QStringView unitText)
{
    const Unit unit = unitOf(unitText);
    const QDateTime start = unitStart(value, unit);
    // Both paths go through checkedDate, so rounding 9999-12-31 up to the next year throws.
    return checkedDate(roundsUp(value, start, unit) ? nextUnitStart(start, unit) : start);
}

} // namespace zanto::engine::oracle

namespace zanto::engine
{

std::optional<QDateTime> parseCanonicalDate(QStringView text)
{
    // Accepts exactly 19 characters in the shape of kShape. Each 'd' position must be an ASCII
    // digit, each other position must be the same separator, and every separator moves on to the
    // next field.
    if (text.size() != 19)
        return std::nullopt;
    static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
    int fields[6] = {};
    int field = 0;
    for (int i = 0; i < 19; ++i) {
        const QChar c = text[i];
        if (kShape[i] == 'd') {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            fields[field] = fields[field] * 10 + (c.unicode() - '0');
        } else {
            if (c != QLatin1Char(kShape[i]))
                return std::nullopt;
            ++field;
        }
    }
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    // Year 0 and impossible values such as month 13 or hour 24 give nullopt.
    if (fields[0] < 1 || !date.isValid() || !time.isValid())
        return std::nullopt;
    return oracle::makeDateTime(date, time);
}

QString formatCanonicalDate(const QDateTime &dateTime)
{
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    // Writes the form parseCanonicalDate reads, zero-padding years below 1000 to four digits and
    // dropping milliseconds.
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(), date.day(),
                             time.hour(), time.minute(), time.second());
}

} // namespace zanto::engine
