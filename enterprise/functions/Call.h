#pragma once

#include "enterprise/functions/Conversions.h"
#include "enterprise/functions/OracleError.h"

#include <QDateTime>
#include <QString>

#include <new>

struct sqlite3_context;
struct sqlite3_value;

namespace zanto::engine::oracle
{

// One invocation of a scalar function: typed access to the arguments with
// Oracle's implicit conversions, and the ways to set the result.
class Call
{
public:
    Call(sqlite3_context *context, int argc, sqlite3_value **argv);

    int argc() const { return m_argc; }
    sqlite3_value *arg(int index) const { return m_argv[index]; }
    const FunctionContext &context() const { return *m_functions; }
    const NlsSettings &nls() const { return m_functions->nls; }

    bool isNull(int index) const { return isNullValue(arg(index)); }
    bool anyNull() const;
    bool isNumeric(int index) const { return isNumericValue(arg(index)); }
    bool isDate(int index) const { return isDateValue(arg(index)); }

    Number number(int index) const { return toNumber(arg(index), nls()); }
    QString text(int index) const { return toText(arg(index), context()); }
    QDateTime date(int index) const { return toDate(arg(index), context()); }
    // Lengths, positions, counts: Oracle truncates them toward zero.
    qint64 wholeNumber(int index) const;

    void setNull();
    void setNumber(const Number &value);
    // Empty text becomes NULL.
    void setText(const QString &value);
    void setDate(const QDateTime &value);
    // The argument itself: empty text as NULL, an integral REAL as INTEGER,
    // a plain-text mark kept.
    void setArgument(int index);

private:
    sqlite3_context *m_context;
    int m_argc;
    sqlite3_value **m_argv;
    const FunctionContext *m_functions;
};

// Reports an error on the statement, as an Oracle message.
void setError(sqlite3_context *context, const char *message);
void setOutOfMemory(sqlite3_context *context);

// A number as the function's result: an integer where it is one.
void setNumberResult(sqlite3_context *context, const Number &value);

// Runs a callback's work; an error thrown below it ends up as the
// statement's error, since none may cross SQLite.
template <typename Work> void reportErrors(sqlite3_context *context, Work &&work) noexcept
{
    try {
        work();
    } catch (const std::bad_alloc &) {
        setOutOfMemory(context);
    } catch (const std::exception &error) {
        setError(context, error.what());
    }
}

// The sqlite3 callback for a scalar function written against Call.
template <void (*Function)(Call &)>
void scalarEntry(sqlite3_context *context, int argc, sqlite3_value **argv) noexcept
{
    reportErrors(context, [&] {
        Call call(context, argc, argv);
        Function(call);
    });
}

} // namespace zanto::engine::oracle
