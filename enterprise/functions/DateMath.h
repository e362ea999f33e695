#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <QTime>

namespace zanto::engine::oracle
{

// Dates inside the functions are QDateTimes in UTC holding Oracle's wall-clock
// fields, second precision, years 1 to 9999 (what the canonical text holds).
QDateTime makeDateTime(QDate date, QTime time = QTime(0, 0));
// Throws ORA-01841 outside years 1..9999.
QDateTime checkedDate(const QDateTime &value);

// date + days; fractions of a day allowed. The instant is taken to the
// millisecond (as SQLite's julianday arithmetic does, so 1/24 is one hour
// exactly) and then truncated to the second, like datetime().
QDateTime addDays(const QDateTime &value, double days);
// later - earlier in days, fractional.
double daysBetween(const QDateTime &later, const QDateTime &earlier);

// Oracle's ADD_MONTHS: the last day of a month maps to the last day of the
// target month, and a day the target month lacks becomes its last day.
QDateTime addMonths(const QDateTime &value, qint64 months);
QDateTime lastDayOfMonth(const QDateTime &value);
double monthsBetween(const QDateTime &first, const QDateTime &second);

// TRUNC(date, unit) and ROUND(date, unit); unit as Oracle spells it ('DD',
// 'MM', 'YYYY', 'HH24', 'IW', ...). Throws ORA-01821 for anything else.
QDateTime truncateDate(const QDateTime &value, QStringView unit);
QDateTime roundDate(const QDateTime &value, QStringView unit);

} // namespace zanto::engine::oracle
