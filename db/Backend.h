#pragma once

// What a database backend provides to the access layer. The embedded engine
// implements it today; an ODBC backend for a real Oracle server will too, so
// nothing here names a backend's own types.

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

namespace zanto::db
{

// A result column as the database describes it, before any row is read.
struct ColumnInfo {
    enum class Kind { Unknown, Number, Text, Date };
    QString name;
    Kind kind = Kind::Unknown;
    int precision = 0; // 0: none declared
    int scale = -127;  // -127: none declared
    int size = 0;      // text length, when declared
};

// One statement on a backend connection. Every failure is a DbError.
class BackendStatement
{
public:
    virtual ~BackendStatement() = default;

    // The name is upper case without its colon. A value is null, qlonglong,
    // double, QString or QDateTime.
    virtual void bind(const QString &name, const QVariant &value) = 0;
    // Runs the statement; a query is then positioned before its first row.
    virtual void execute() = 0;
    // Known once prepared, so a command is never run by mistake as a query.
    virtual bool isQuery() const = 0;
    virtual bool next() = 0;
    virtual int columnCount() const = 0;
    virtual ColumnInfo column(int index) const = 0;
    // Null, qlonglong, double, QString or QDateTime, as stored.
    virtual QVariant value(int index) const = 0;
    virtual qint64 rowsAffected() const = 0;
};

class BackendConnection
{
public:
    virtual ~BackendConnection() = default;

    virtual std::unique_ptr<BackendStatement> prepare(const QString &sql) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
};

struct ConnectionParams {
    QString database;
    QString user;
    QString password;
    // Extra named parameters, keyed by upper-case name.
    QHash<QString, QString> extra;
};

// Opens connections of one kind. Shared by every Connection that uses it.
class Backend
{
public:
    virtual ~Backend() = default;

    // Logs in; throws DbError with the database's message when it refuses.
    virtual std::unique_ptr<BackendConnection> connect(const ConnectionParams &params) const = 0;
    // For log lines: "embedded", "odbc", ...
    virtual QString name() const = 0;
};

} // namespace zanto::db
