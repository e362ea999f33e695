/*
 * Creates, opens and checks the SQLite files that hold the engine's data, and turns SQLite's error
 * text into ORA-coded messages. create writes the system tables and stamps the application id and
 * schema version in one transaction. Every open goes through openChecked, which rejects a file
 * whose stamp, version or schema count is off. A login compares the password with the salted hash
 * that addUser stored, while openAsOwner skips it. Database::Private keeps idle compiled
 * statements keyed by SQL text: borrow hands one out or prepares it, and giveBack resets it and
 * keeps it for reuse.
 */
#include "enterprise/Database.h"

#include "enterprise/Auth.h"
#include "enterprise/DatabasePrivate.h"
#include "enterprise/DateText.h"
#include "enterprise/LogStore.h"

#include <QFile>
#include <QFileInfo>

namespace zanto::engine
{

namespace
{

constexpr int kApplicationId = 0x5A4E5444; // "ZNTD"
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 15000;
// Counted in distinct SQL texts; each text keeps at most four idle statements.
constexpr qsizetype kStatementCacheLimit = 500;

const char *const kSystemTables[] = {
    "CREATE TABLE \"ZANTO$USERS\" (NAME TEXT PRIMARY KEY, SALT BLOB NOT NULL, HASH BLOB NOT NULL, "
    "ITERATIONS INTEGER NOT NULL)",
    "CREATE TABLE \"ZANTO$ROLES\" (NAME TEXT PRIMARY KEY, SALT BLOB NOT NULL, HASH BLOB NOT NULL, "
    "ITERATIONS INTEGER NOT NULL)",
    "CREATE TABLE \"ZANTO$SEQUENCES\" (NAME TEXT PRIMARY KEY, VALUE INTEGER NOT NULL, INCREMENT INTEGER NOT "
    "NULL)",
};

std::unique_ptr<sqlite3, SqliteCloser> openFile(const QString &path, int flags)
{
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    // The handle is owned before rc is checked, since SQLite may return one even on a failed open
    // and it must still be closed. A null handle means SQLite could not allocate one.
    std::unique_ptr<sqlite3, SqliteCloser> db(raw);
    if (rc != SQLITE_OK)
        throw EngineError(
            QStringLiteral("cannot open database file %1: %2")
                .arg(path, raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("out of memory")));
    sqlite3_extended_result_codes(db.get(), 1);
    return db;
}

void execRaw(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    // SQLite's own error string must be freed with sqlite3_free; when it gave none, the handle's
    // last message is used.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw EngineError(oracleMessage(message));
    }
}

int pragmaInt(sqlite3 *db, const char *pragma)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) != SQLITE_OK)
        throwSqlite(db);
    const int rc = sqlite3_step(stmt);
    // A statement that yields no row reads as 0; openChecked also uses this for its count query.
    const int value = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throwSqlite(db);
    return value;
}

// Opens an existing file and checks that it is a database of this system,
// of the version this engine reads.
std::unique_ptr<sqlite3, SqliteCloser> openChecked(const QString &path)
{
    // Existence is checked first because the open flags carry no CREATE, so a missing file gets
    // this message instead of SQLite's.
    if (!QFileInfo(path).isFile())
        throw EngineError(QStringLiteral("database file %1 does not exist").arg(path));
    // Opened by URI, so the log store can be attached by one.
    auto handle = openFile(QString::fromUtf8(LogStore::fileUri(path)),
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI);
    sqlite3 *db = handle.get();
    // A lock held by another connection is waited on for up to 15 seconds before a busy error.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    int appId = 0;
    // A file that is not a database fails on its first read, and that error is replaced by this
    // message.
    try {
        appId = pragmaInt(db, "PRAGMA application_id");
    } catch (const EngineError &) {
        throw EngineError(QStringLiteral("%1 is not a database of this system, or it is damaged").arg(path));
    }
    if (appId != kApplicationId)
        throw EngineError(QStringLiteral("%1 is not a database of this system").arg(path));
    const int version = pragmaInt(db, "PRAGMA user_version");
    if (version != kSchemaVersion)
        throw EngineError(QStringLiteral("%1 has schema version %2; this program needs version %3")
                              .arg(path)
                              .arg(version)
                              .arg(kSchemaVersion));
    try {
        // Three is the number of system tables create writes. The empty-message throw is caught
        // just below and replaced, as is any failure to read the schema.
        if (pragmaInt(db, "SELECT count(*) FROM sqlite_schema") < 3)
            throw EngineError(QString());
    } catch (const EngineError &) {
        throw EngineError(QStringLiteral("%1 is damaged: its system tables cannot be read").arg(path));
    }
    return handle;
}

void storeSecret(const QString &path, const char *table, const QString &name, const QString &password)
{
    // Names are trimmed and uppercased, so " admin " and "ADMIN" are one row, and INSERT OR
    // REPLACE makes a second call replace the first's password.
    if (name.trimmed().isEmpty())
        throw EngineError(QStringLiteral("a name is required"));
    if (password.isEmpty())
        throw EngineError(QStringLiteral("an empty password is not allowed"));
    const PasswordHash h = hashPassword(password);
    // The secret goes in through a plain statement, so no statement cache
    // or rewriting ever sees it.
    auto handle = openChecked(path);
    // The table name is joined into the SQL text; it is only ever one of the two constant names
    // passed by addUser and addRole.
    const QByteArray sql = QByteArray("INSERT OR REPLACE INTO \"") + table +
                           "\" (NAME, SALT, HASH, ITERATIONS) VALUES (?, ?, ?, ?)";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle.get(), sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throwSqlite(handle.get());
    const QByteArray upper = name.trimmed().toUpper().toUtf8();
    sqlite3_bind_text(stmt, 1, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(stmt, 2, h.salt.constData(), int(h.salt.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(stmt, 3, h.hash.constData(), int(h.hash.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 4, h.iterations);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throwSqlite(handle.get());
}

} // namespace

QString oracleMessage(const QString &m)
{
    static const std::pair<const char *, const char *> codes[] = {
        {"UNIQUE constraint failed", "ORA-00001: unique constraint violated"},
        {"PRIMARY KEY constraint failed", "ORA-00001: unique constraint violated"},
        {"NOT NULL constraint failed", "ORA-01400: cannot insert NULL"},
        {"FOREIGN KEY constraint failed", "ORA-02291: integrity constraint violated"},
        {"CHECK constraint failed", "ORA-02290: check constraint violated"},
        {"no such table", "ORA-00942: table or view does not exist"},
        {"no such column", "ORA-00904: invalid identifier"},
        {"no such function", "ORA-00904: invalid identifier"},
        {"syntax error", "ORA-00900: invalid SQL statement"},
        {"database is locked", "ORA-00054: resource busy"},
        {"malformed", "ORA-01578: the database file is damaged"},
        {"file is not a database", "ORA-01578: the file is not a database"},
    };
    // Messages already carrying an ORA- or PLS- code pass through, so wrapping twice adds no
    // second code.
    if (m.startsWith(QLatin1String("ORA-")) || m.startsWith(QLatin1String("PLS-")))
        return m;
    // The first entry whose text occurs in the message wins, and the original text is kept in
    // parentheses: "NOT NULL constraint failed: T.X" becomes "ORA-01400: cannot insert NULL (NOT
    // NULL constraint failed: T.X)". Unmatched messages are unchanged.
    for (const auto &[needle, code] : codes) {
        if (m.contains(QLatin1String(needle)))
            return QStringLiteral("%1 (%2)").arg(QLatin1String(code), m);
    }
    return m;
}

void throwSqlite(sqlite3 *db, const QString &context)
{
    QString message = oracleMessage(QString::fromUtf8(sqlite3_errmsg(db)));
    if (!context.isEmpty())
        message = context + QStringLiteral(": ") + message;
    throw EngineError(message);
}

QString bindKey(const QString &name)
{
    // Most callers already use the stored form.
    if (name.startsWith(QLatin1Char(':'))) {
        // A colon-led name with no lowercase letter and no whitespace is kept as it is. Otherwise
        // the name is trimmed, uppercased and given a colon, so " :Name " and "name" both become
        // ":NAME".
        bool stored = true;
        for (QChar c : name)
            stored = stored && !c.isLower() && !c.isSpace();
        if (stored)
            return name;
    }
    const QString upper = name.trimmed().toUpper();
    return upper.startsWith(QLatin1Char(':')) ? upper : QLatin1Char(':') + upper;
}

void Database::create(const QString &path, bool overwrite)
{
    const QString log = logStorePath(path);
    // Both files are checked before anything is removed, so a refused create leaves the old
    // database and its log store intact.
    for (const QString &existing : {path, log}) {
        if (QFileInfo::exists(existing) && !overwrite)
            throw EngineError(QStringLiteral("database file %1 already exists").arg(existing));
    }
    remove(path);
    auto db = openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The tables and both stamps are written in one transaction, so a create that fails before
    // COMMIT leaves a file without the application id, which openChecked refuses.
    execRaw(db.get(), "PRAGMA journal_mode=WAL");
    execRaw(db.get(), "BEGIN IMMEDIATE");
    for (const char *sql : kSystemTables)
        execRaw(db.get(), sql);
    execRaw(db.get(), QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId).toUtf8().constData());
    execRaw(db.get(), QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion).toUtf8().constData());
    execRaw(db.get(), "COMMIT");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // The creating handle is closed before the log store is made and the file is opened again
    // through the normal constructor.
    db.reset();
    LogStore::create(log);
    // Opening makes the log store's tables.
    const Database opened(path, nullptr);
}

void Database::remove(const QString &path)
{
    // The file and its three journal names are removed in turn. The first one that cannot be
    // removed throws, leaving later files and the log store in place.
    for (const QString &suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        if (QFileInfo::exists(path + suffix) && !QFile::remove(path + suffix))
            throw EngineError(QStringLiteral("cannot remove %1").arg(path + suffix));
    }
    LogStore::remove(logStorePath(path));
}

QString Database::logStorePath(const QString &path)
{
    return path + QStringLiteral("-log");
}

void Database::addUser(const QString &path, const QString &name, const QString &password)
{
    storeSecret(path, "ZANTO$USERS", name, password);
}

void Database::addRole(const QString &path, const QString &name, const QString &password)
{
    storeSecret(path, "ZANTO$ROLES", name, password);
}

Database::Database(const QString &path, std::shared_ptr<const RoutineCatalog> routines)
    : d(std::make_unique<Private>())
{
    d->db = openChecked(path);
    d->logStore = std::make_unique<LogStore>(logStorePath(path));
    // The lambda holds the Private, which the unique_ptr keeps at one address for the Database's
    // life, and calls now. A clock given later through setClock is therefore used without
    // rebinding.
    d->context.clock = [p = d.get()] { return p->now(); };
    d->routines = std::move(routines);
    d->setup();
    d->ensureLogTables();
}

Database::Database(const QString &path, const QString &user, const QString &password,
                   std::shared_ptr<const RoutineCatalog> routines)
    : Database(path, std::move(routines))
{
    // An empty user name skips the lookup, so it, an unknown user and a wrong password all get the
    // same ORA-01017 error.
    const auto stored =
        user.trimmed().isEmpty() ? std::nullopt : readSecret(d->db.get(), "ZANTO$USERS", user.trimmed());
    if (!stored || !verifyPassword(password, *stored))
        throw EngineError(QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    d->user = user.trimmed().toUpper();
}

std::unique_ptr<Database> Database::openAsOwner(const QString &path,
                                                std::shared_ptr<const RoutineCatalog> routines)
{
    // new is used because this constructor is private and so not reachable by make_unique.
    std::unique_ptr<Database> db(new Database(path, std::move(routines)));
    db->d->user = QStringLiteral("SYSTEM");
    return db;
}

Database::~Database() = default;

std::unique_ptr<Cursor> Database::prepare(const QString &sql)
{
    auto p = std::make_unique<Cursor::Private>();
    // The cursor keeps a raw pointer to this connection's Private, so it must not outlive the
    // Database. The SQL is rewritten once here, not on each execute.
    p->owner = d.get();
    p->rewritten = d->rewriter->rewrite(sql);
    return std::unique_ptr<Cursor>(new Cursor(std::move(p)));
}

qint64 Database::execute(const QString &sql, const QVariantMap &binds)
{
    return d->execute(sql, binds);
}

void Database::begin()
{
    // Nesting is refused. BEGIN IMMEDIATE takes the write lock at once, so a busy database fails
    // here rather than at the first write.
    if (inTransaction())
        throw EngineError(QStringLiteral("a transaction is already open on this connection"));
    d->exec("BEGIN IMMEDIATE");
}

void Database::commit()
{
    // Outside a transaction, commit and rollback do nothing.
    if (inTransaction())
        d->exec("COMMIT");
}

void Database::rollback()
{
    if (inTransaction())
        d->exec("ROLLBACK");
}

bool Database::inTransaction() const
{
    return sqlite3_get_autocommit(d->db.get()) == 0;
}

QString Database::userName() const
{
    return d->user;
}

FunctionContext &Database::functionContext()
{
    return d->context;
}

void Database::setClock(std::function<QDateTime()> clock)
{
    d->clock = std::move(clock);
    // context.clock is set again to the same forwarding lambda, so the function context keeps
    // going through now and its rounding.
    d->context.clock = [p = d.get()] { return p->now(); };
}

// ---------------------------------------------------------------------------

Database::Private::~Private()
{
    clearStatementCache();
}

void Database::Private::clearStatementCache()
{
    for (auto &list : idle)
        for (sqlite3_stmt *stmt : list)
            finalize(stmt);
    idle.clear();
}

void Database::Private::finalize(sqlite3_stmt *stmt)
{
    // The statement's parameters entry is removed before it is finalized, so that map keeps no
    // entry for a finalized handle.
    parameters.remove(stmt);
    sqlite3_finalize(stmt);
}

void Database::Private::exec(const char *sql)
{
    execRaw(db.get(), sql);
}

sqlite3_stmt *Database::Private::borrow(const QString &sql)
{
    // Idle statements are reused last-in first-out. A miss prepares a new one marked persistent,
    // since it may be kept and reused many times.
    auto it = idle.find(sql);
    if (it != idle.end() && !it->empty()) {
        sqlite3_stmt *stmt = it->back();
        it->pop_back();
        return stmt;
    }
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v3(db.get(), utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK) {
        const QString message = oracleMessage(QString::fromUtf8(sqlite3_errmsg(db.get())));
        sqlite3_finalize(stmt);
        throw EngineError(message);
    }
    return stmt;
}

void Database::Private::giveBack(const QString &sql, sqlite3_stmt *stmt)
{
    // Bindings are all set again before each run, so they are not cleared.
    sqlite3_reset(stmt);
    // When a new text would pass the limit, the whole cache is emptied rather than one text
    // evicted.
    auto it = idle.find(sql);
    if (it == idle.end()) {
        // A program has a fixed set of statements; one that builds text with
        // values in it must not make the cache grow without end.
        if (idle.size() >= kStatementCacheLimit)
            clearStatementCache();
        it = idle.insert(sql, {});
    }
    // If five cursors on one SQL text give theirs back, four are kept and the fifth is finalized.
    if (it->size() < 4)
        it->push_back(stmt);
    else
        finalize(stmt);
}

QDateTime Database::Private::now() const
{
    QDateTime t = clock ? clock() : QDateTime::currentDateTime();
    // Oracle dates carry whole seconds.
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    // The fraction is dropped: 12:34:56.789 becomes 12:34:56, with the date kept.
    return t;
}

} // namespace zanto::engine
