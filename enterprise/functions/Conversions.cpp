/*
 * Reads SQLite values in Oracle's terms. Empty text counts as NULL. A 19-byte text in the
 * canonical shape without the plain-text subtype counts as a DATE. Other text becomes a number
 * through the session's decimal character, or a date through NLS_DATE_FORMAT. Every session-format
 * conversion looks up the date language again and throws when the NLS setting names none. The
 * helpers at the end format doubles and integers as Oracle text outside any function call.
 */
#include "enterprise/functions/Conversions.h"

#include "enterprise/functions/DateFormat.h"
#include "enterprise/functions/DateMath.h"
#include "enterprise/functions/OracleError.h"
#include "enterprise/functions/OracleValues.h"

#include <sqlite3.h>

#include <cmath>

namespace zanto::engine::oracle
{

bool isNullValue(sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    // Zero-length text is NULL, as Oracle treats the empty string.
    return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(value) == 0);
}

bool isNumericValue(sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

bool isDateValue(sqlite3_value *value)
{
    // The cheap checks on type, length and subtype run before the full parse.
    if (sqlite3_value_type(value) != SQLITE_TEXT || sqlite3_value_bytes(value) != 19 ||
        sqlite3_value_subtype(value) == kPlainTextSubtype)
        return false;
    return parseCanonicalDate(rawText(value)).has_value();
}

QString rawText(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    // The length comes from sqlite3_value_bytes, so exactly the stored bytes are converted.
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

std::optional<Decimal> parseNumberText(QStringView text, QChar decimalChar)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Only spaces are trimmed. With ',' as the decimal character, " 1,5 " becomes "1.5". When the
    // decimal character is '.', the first branch takes every period, so periods are accepted.
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    std::string plain;
    plain.reserve(std::size_t(end - start));
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = text[i];
        if (c == decimalChar)
            plain.push_back('.');
        else if (c == QLatin1Char('.') || c.unicode() > 0x7f)
            return std::nullopt; // a period that is not the decimal character
        else
            plain.push_back(char(c.unicode()));
    }
    // Any other ASCII character passes through, and Decimal::parse decides whether the whole text
    // is a number.
    return Decimal::parse(plain, '.');
}

const DateLanguage &sessionDateLanguage(const NlsSettings &nls)
{
    const DateLanguage *language = findDateLanguage(nls.dateLanguage);
    if (!language)
        throw OracleError(ora::invalidNlsSession);
    return *language;
}

QDateTime statementNow(const FunctionContext &context)
{
    // Functions get the context as const; the statement's instant is the
    // connection's cache, filled on first use.
    const QDateTime now = const_cast<FunctionContext &>(context).now();
    const QTime time = now.time();
    // Milliseconds are dropped, so the instant has the seconds precision of a DATE.
    return makeDateTime(now.date(), QTime(time.hour(), time.minute(), time.second()));
}

QString dateToSessionText(const QDateTime &value, const FunctionContext &context)
{
    return formatDate(value, context.nls.dateFormat, sessionDateLanguage(context.nls));
}

QDateTime dateFromSessionText(QStringView text, const FunctionContext &context)
{
    return parseDate(text, context.nls.dateFormat, sessionDateLanguage(context.nls), statementNow(context));
}

Number toNumber(sqlite3_value *value, const NlsSettings &nls)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return Number::fromInteger(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return Number::fromDouble(sqlite3_value_double(value));
    default:
        if (const auto parsed = parseNumberText(rawText(value), nls.decimalChar))
            return Number::fromDecimal(*parsed);
        // Text that does not parse as a number raises Oracle's invalid-number error instead of
        // giving zero.
        throw OracleError(ora::invalidNumber);
    }
}

QString toText(sqlite3_value *value, const FunctionContext &context)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return Decimal::fromInteger(sqlite3_value_int64(value)).toOracleText(context.nls.decimalChar);
    case SQLITE_FLOAT:
        return Decimal::fromDouble(sqlite3_value_double(value)).toOracleText(context.nls.decimalChar);
    default:
        if (isDateValue(value))
            return dateToSessionText(*parseCanonicalDate(rawText(value)), context);
        return rawText(value);
    }
}

QDateTime toDate(sqlite3_value *value, const FunctionContext &context)
{
    // Oracle has no implicit conversion from a number to a date, so any INTEGER or REAL is
    // rejected.
    if (isNumericValue(value))
        throw OracleError(ora::numberForDate);
    const QString text = rawText(value);
    // Text marked plain skips the canonical check, so even a canonical-looking string is read with
    // the session format.
    if (sqlite3_value_subtype(value) != kPlainTextSubtype) {
        if (const auto date = parseCanonicalDate(text))
            return *date;
    }
    return dateFromSessionText(text, context);
}

} // namespace zanto::engine::oracle

namespace zanto::engine
{

QString oracleNumberText(double value, QChar decimalChar)
{
    // NaN and the infinities get fixed spellings before the Decimal conversion.
    if (std::isnan(value))
        return QStringLiteral("Nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    return oracle::Decimal::fromDouble(value).toOracleText(decimalChar);
}

QString oracleNumberText(qint64 value, QChar decimalChar)
{
    return oracle::Decimal::fromInteger(value).toOracleText(decimalChar);
}

} // namespace zanto::engine
