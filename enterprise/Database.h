#pragma once

#include "enterprise/EngineError.h"
#include "enterprise/Routines.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace zanto::engine
{

// A result column as Oracle would describe it.
struct ColumnType {
    enum class Kind { Unknown, Number, Text, Date };
    Kind kind = Kind::Unknown;
    int precision = 0;        // 0: none declared
    int scale = -127;         // -127: none declared
    int size = 0;             // text length, when declared
    bool blankPadded = false; // CHAR(n): padded to its size
};

struct Column {
    QString name;
    ColumnType type;
};

class Database;

// One statement on a connection: bind by name, run, walk the rows.
class Cursor
{
public:
    ~Cursor();
    Cursor(const Cursor &) = delete;
    Cursor &operator=(const Cursor &) = delete;

    // The name may carry its colon; case is ignored. Null, empty text,
    // integers, doubles, text and date-times are accepted.
    void bind(const QString &name, const QVariant &value);
    void clearBindings();

    // Runs the statement. A query is then positioned before its first row.
    void execute();
    bool isQuery() const;
    bool next();
    int columnCount() const;
    const Column &column(int index) const;
    // Null, qlonglong, double, QString or QDateTime.
    QVariant value(int index) const;
    qint64 rowsAffected() const { return m_rowsAffected; }

private:
    friend class Database;
    struct Private;
    explicit Cursor(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
    qint64 m_rowsAffected = 0;
};

// A connection to a database file. Not shared between threads.
class Database
{
public:
    // Creates a new database file with the engine's system tables, and its
    // log store. Overwriting replaces both.
    static void create(const QString &path, bool overwrite = false);
    // Removes the database file and its log store, with their journals.
    static void remove(const QString &path);
    // The companion file that keeps the integration log: it is written in
    // transactions of its own, so a copy of a database is both files.
    static QString logStorePath(const QString &path);
    static void addUser(const QString &path, const QString &name, const QString &password);
    static void addRole(const QString &path, const QString &name, const QString &password);

    // Opens and logs in; throws EngineError for a missing, foreign or
    // damaged file and for a wrong user name or password.
    Database(const QString &path, const QString &user, const QString &password,
             std::shared_ptr<const RoutineCatalog> routines = standardCatalog());
    // Opens as the file's owner (the administration tool), without a login.
    static std::unique_ptr<Database>
    openAsOwner(const QString &path, std::shared_ptr<const RoutineCatalog> routines = standardCatalog());
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    std::unique_ptr<Cursor> prepare(const QString &sql);
    // Runs a statement with no result rows; returns the rows it touched.
    qint64 execute(const QString &sql, const QVariantMap &binds = {});

    // A transaction holds the write lock from its start.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Moves the integration log an earlier version kept in the database
    // file into the log store and drops the table from the file. The drop
    // is part of the caller's transaction; rows moved by an earlier attempt
    // are not copied twice.
    void moveInFileLog();

    QString userName() const;
    FunctionContext &functionContext();
    // Where SYSDATE comes from; the machine's clock unless replaced.
    void setClock(std::function<QDateTime()> clock);

    struct Private;

private:
    Database(const QString &path, std::shared_ptr<const RoutineCatalog> routines);
    std::unique_ptr<Private> d;
};

} // namespace zanto::engine
