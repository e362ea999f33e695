/*
 * Wraps one SQLite scalar-function invocation: arguments are read through the Oracle conversions,
 * and results are written back to the SQLite context. The FunctionContext comes from the user data
 * the function was registered with. Numbers are stored as INTEGER when integral, empty text
 * becomes NULL, and computed text carries the plain-text subtype so it is never later read as a
 * canonical date. Errors are reported through setError and setOutOfMemory.
 */
#include "enterprise/functions/Call.h"

#include "enterprise/functions/OracleValues.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace zanto::engine::oracle
{

namespace
{

// Far beyond any string length or month count, small enough to add safely.
constexpr double kWholeNumberLimit = 1e15;

void setUtf8(sqlite3_context *context, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is a local freed
    // when this returns.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

Call::Call(sqlite3_context *context, int argc, sqlite3_value **argv)
    : m_context(context), m_argc(argc), m_argv(argv),
      m_functions(static_cast<const FunctionContext *>(sqlite3_user_data(context)))
{
}

bool Call::anyNull() const
{
    for (int i = 0; i < m_argc; ++i) {
        if (isNull(i))
            return true;
    }
    return false;
}

qint64 Call::wholeNumber(int index) const
{
    const Number value = number(index);
    const double truncated = value.isInteger() ? double(value.integer()) : std::trunc(value.toDouble());
    // Truncates toward zero (2.9 gives 2, -2.9 gives -2), then clamps to ±1e15 (1e20 gives 1e15),
    // so the cast to qint64 always stays in range.
    return qint64(std::clamp(truncated, -kWholeNumberLimit, kWholeNumberLimit));
}

void Call::setNull()
{
    sqlite3_result_null(m_context);
}

void setNumberResult(sqlite3_context *context, const Number &value)
{
    if (value.isInteger())
        sqlite3_result_int64(context, value.integer());
    else
        sqlite3_result_double(context, value.toDouble());
}

void Call::setNumber(const Number &value)
{
    setNumberResult(m_context, value);
}

void Call::setText(const QString &value)
{
    if (value.isEmpty()) {
        setNull();
        return;
    }
    setUtf8(m_context, value);
    // Without this mark, a 19-character result in the canonical date shape would be taken as a
    // DATE by the next function that reads it.
    sqlite3_result_subtype(m_context, kPlainTextSubtype);
}

void Call::setDate(const QDateTime &value)
{
    // Written without the plain-text subtype, so isDateValue recognises the canonical text as a
    // date downstream.
    setUtf8(m_context, formatCanonicalDate(value));
}

void Call::setArgument(int index)
{
    if (isNull(index)) {
        setNull();
        return;
    }
    if (isNumeric(index)) {
        // Numbers follow the same integer-when-integral rule as computed ones.
        setNumber(number(index));
        return;
    }
    // Text and other values pass through unchanged; the plain-text mark is set again explicitly
    // when the argument carried it.
    sqlite3_result_value(m_context, arg(index));
    if (sqlite3_value_subtype(arg(index)) == kPlainTextSubtype)
        sqlite3_result_subtype(m_context, kPlainTextSubtype);
}

void setError(sqlite3_context *context, const char *message)
{
    // A length of -1 has SQLite read the message up to its terminating NUL.
    sqlite3_result_error(context, message, -1);
}

void setOutOfMemory(sqlite3_context *context)
{
    sqlite3_result_error_nomem(context);
}

} // namespace zanto::engine::oracle
