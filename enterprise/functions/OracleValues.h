#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace zanto::engine
{

// Oracle's text for a number converted without a format model (TO_CHAR(n),
// `'A' || n`, number into VARCHAR2): shortest form, given decimal character,
// no leading zero before it ('.5', '-1,25' with a decimal comma, '100').
// A double is taken at its 15 significant digits, the precision SQLite itself
// prints a REAL with. Infinities and NaN come out as Oracle spells them for
// BINARY_DOUBLE ('Inf', '-Inf', 'Nan').
QString oracleNumberText(double value, QChar decimalChar);
QString oracleNumberText(qint64 value, QChar decimalChar);

// The engine stores and binds every DATE as this 19-character text,
// 'YYYY-MM-DD HH:MM:SS', midnight included, so that text comparison is
// chronological. The QDateTime carries the wall-clock fields in UTC (no
// daylight-saving gaps: Oracle's DATE has no time zone).
std::optional<QDateTime> parseCanonicalDate(QStringView text);
// Writes the date and time fields of the value as they are, whatever its
// time zone setting; fractions of a second are dropped.
QString formatCanonicalDate(const QDateTime &dateTime);

} // namespace zanto::engine
