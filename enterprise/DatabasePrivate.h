#pragma once

// Internal to the engine: the connection's state shared by Database,
// Cursor and the SQL functions registered on the connection.

#include "enterprise/Database.h"
#include "enterprise/LogStore.h"
#include "enterprise/functions/StoreRules.h"
#include "enterprise/sql/Rewriter.h"

#include <sqlite3.h>

#include <QHash>

#include <optional>

namespace zanto::engine
{

ColumnType parseDeclared(const char *declaredType);

// Bound values by stored name (upper case, with the colon). Statements have
// few parameters: a list is cheaper than a hash here.
using BindList = std::vector<std::pair<QString, QVariant>>;
void setBind(BindList &binds, const QString &key, const QVariant &value);
const QVariant *findBind(const BindList &binds, const QString &key);

[[noreturn]] void throwSqlite(sqlite3 *db, const QString &context = {});
QString oracleMessage(const QString &sqliteMessage);

// Binds a value with Oracle's rules: empty text is NULL, dates as text.
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);
QVariant readValue(sqlite3_stmt *stmt, int index);

struct Database::Private : Session {
    // The integration log's file. Declared before the connection, so its
    // writer closes last and, as the store's last connection, folds the
    // store's WAL back into the file.
    std::unique_ptr<LogStore> logStore;
    std::unique_ptr<sqlite3, SqliteCloser> db;
    std::shared_ptr<const RoutineCatalog> routines;
    std::unique_ptr<sql::Rewriter> rewriter;
    // The rewriter types comparisons by the schema's columns, so DDL makes
    // a new one from the catalog.
    sql::Catalog catalog;
    FunctionContext context;
    QString user;
    std::function<QDateTime()> clock;
    QVariantMap packages;
    QHash<QString, qint64> currval;
    // Idle compiled statements by SQLite text; borrowed by cursors.
    QHash<QString, std::vector<sqlite3_stmt *>> idle;
    // Parameter names of every compiled statement, read once, and the rules
    // of the column each parameter is written into (kind None for the rest).
    struct Parameters {
        std::vector<QString> names;
        std::vector<oracle::ColumnRule> rules;
    };
    QHash<sqlite3_stmt *, Parameters> parameters;
    // Result columns by SQLite text, described once.
    QHash<QString, std::vector<Column>> describedColumns;
    int depth = 0; // statements running, counting those run by routines
    // Declared type of each column name in the schema; a name declared
    // with different types in different tables has none.
    std::optional<QHash<QString, ColumnType>> columnTypes;
    ColumnType columnType(const QString &name);
    // Write rules of each table's columns in table order, by table name as
    // SQLite names it (upper case); read on first use, dropped by DDL.
    QHash<QString, std::vector<std::pair<QString, oracle::ColumnRule>>> tableRules;
    const std::vector<std::pair<QString, oracle::ColumnRule>> &rulesOf(const QString &table);
    // The column's rules; kind None when the table or column is unknown.
    oracle::ColumnRule columnRule(const QString &table, const QString &column);
    oracle::ColumnRule columnRule(const QString &table, int position);

    ~Private() override;

    sqlite3_stmt *borrow(const QString &sql);
    void giveBack(const QString &sql, sqlite3_stmt *stmt);
    void clearStatementCache();
    void finalize(sqlite3_stmt *stmt);
    // Binds every parameter of the statement from the map; an unbound name
    // is an error, as in Oracle.
    // With the statement that writes them, binds written straight into a
    // column are converted and checked as Oracle assigns them.
    void bindAll(sqlite3_stmt *stmt, const BindList &binds, const sql::Rewritten *written = nullptr);
    void bindStored(sqlite3_stmt *stmt, int index, const QVariant &value, const oracle::ColumnRule &rule);
    void exec(const char *sql);
    void setup();
    void createSessionTables();
    void attachLogStore();
    // Makes the log store's tables, columns and indexes that are missing.
    void ensureLogTables();
    // Cached statements, types and rules describe the schema as it was.
    void forgetSchema();
    void runRewritten(const sql::Rewritten &rw, const BindList &binds, qint64 *changes);
    void runBlock(const sql::Rewritten &rw, const BindList &binds);
    void setRole(const QString &role, const QString &password);
    void createSequence(const sql::Rewritten &rw);

    // Session
    QString userName() const override { return user; }
    NlsSettings &nls() override { return context.nls; }
    QVariant packageState(const QString &key) const override { return packages.value(key); }
    void setPackageState(const QString &key, const QVariant &value) override { packages.insert(key, value); }
    QDateTime now() const override;
    qint64 execute(const QString &sql, const QVariantMap &binds) override;
    std::vector<QVariantList> query(const QString &sql, const QVariantMap &binds) override;
    qint64 insertAutonomous(const QString &table, const QString &keyColumn,
                            const std::vector<std::pair<QString, QVariant>> &values) override;
};

// Marks a statement as running for as long as it lives. The outermost one
// starts a new SYSDATE instant; statements run by routines share it, and so
// do the later rows of a query.
class RunningStatement
{
public:
    enum Instant { NewInstant, SameInstant };
    explicit RunningStatement(Database::Private &owner, Instant instant = NewInstant) : m_owner(owner)
    {
        if (m_owner.depth++ == 0 && instant == NewInstant)
            m_owner.context.statementTime = QDateTime();
    }
    ~RunningStatement() { --m_owner.depth; }
    RunningStatement(const RunningStatement &) = delete;
    RunningStatement &operator=(const RunningStatement &) = delete;

private:
    Database::Private &m_owner;
};

BindList bindList(const QVariantMap &binds);

// Every bind name is kept upper case with its colon.
QString bindKey(const QString &name);

// Borrowed compiled statement, given back on every path.
class StatementLease
{
public:
    StatementLease() = default;
    StatementLease(Database::Private *owner, QString sql) : m_owner(owner), m_sql(std::move(sql))
    {
        m_stmt = owner->borrow(m_sql);
    }
    ~StatementLease() { release(); }
    StatementLease(StatementLease &&o) noexcept { *this = std::move(o); }
    StatementLease &operator=(StatementLease &&o) noexcept
    {
        release();
        m_owner = o.m_owner;
        m_sql = std::move(o.m_sql);
        m_stmt = o.m_stmt;
        o.m_stmt = nullptr;
        return *this;
    }
    sqlite3_stmt *get() const { return m_stmt; }
    void release()
    {
        if (m_stmt)
            m_owner->giveBack(m_sql, m_stmt);
        m_stmt = nullptr;
    }

private:
    Database::Private *m_owner = nullptr;
    QString m_sql;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace zanto::engine

namespace zanto::engine
{

struct Cursor::Private {
    Private() { binds.reserve(8); }
    Database::Private *owner = nullptr;
    std::shared_ptr<const sql::Rewritten> rewritten;
    BindList binds;
    // Where each bind is in the list, once there are more than a few: a
    // statement with thousands of binds is bound in linear time.
    QHash<QString, size_t> bindIndex;
    void bind(const QString &key, const QVariant &value);
    StatementLease lease;
    std::vector<Column> columns;
    bool executed = false;
    bool onRow = false;
    bool done = false;
};

} // namespace zanto::engine
