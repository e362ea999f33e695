#include "enterprise/DateText.h"

#include "enterprise/functions/OracleValues.h"

namespace zanto::engine
{

QString toDateText(const QDateTime &value)
{
    return formatCanonicalDate(value);
}

bool isDateText(const QString &text)
{
    return parseCanonicalDate(text).has_value();
}

QDateTime fromDateText(const QString &text)
{
    // Stored dates carry no time zone: they are the plant's wall-clock time.
    const auto parsed = parseCanonicalDate(text);
    return parsed ? QDateTime(parsed->date(), parsed->time()) : QDateTime();
}

} // namespace zanto::engine
