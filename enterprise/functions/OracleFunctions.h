#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>

#include <functional>

struct sqlite3;

namespace zanto::engine
{

// Session national-language settings, as SET_NLS_PARAMETERS leaves them.
// Defaults are Oracle's for territory AMERICA.
struct NlsSettings {
    QChar decimalChar = QLatin1Char('.');
    QChar groupChar = QLatin1Char(',');
    QString dateFormat = QStringLiteral("DD-MON-RR");
    QString dateLanguage = QStringLiteral("AMERICAN");
};

// Per-connection state the Oracle-semantics functions read. Owned by the
// connection; it outlives every statement run on it.
struct FunctionContext {
    NlsSettings nls;
    // Instant of the statement being run (SYSDATE); TO_DATE takes its
    // default year and month from it. Read through now(): it is taken from
    // the clock on first use in a statement, as reading the clock costs
    // more than a simple statement.
    QDateTime statementTime;
    std::function<QDateTime()> clock;

    const QDateTime &now()
    {
        if (!statementTime.isValid())
            statementTime = clock ? clock() : QDateTime::currentDateTime();
        return statementTime;
    }
};

// Registers the Oracle-semantics SQL functions (ORA_NVL, ORA_TO_CHAR, ...)
// on a SQLite connection. The statement rewriter maps Oracle's function
// names onto these.
void registerOracleFunctions(sqlite3 *db, FunctionContext *context);

} // namespace zanto::engine
