/*
 * Manages the integration log's own SQLite file, kept apart from the database file. openStore is
 * the one way a handle is opened here: it turns on extended result codes and a busy timeout, and
 * throws EngineError when opening fails. create makes the file owner-only and puts it in WAL mode,
 * and remove deletes it with its journal files. writer opens the store's single read-write handle
 * on first use, and write runs a caller's body inside an IMMEDIATE transaction on that handle,
 * committing it or rolling it back.
 */
#include "enterprise/LogStore.h"

#include "enterprise/DatabasePrivate.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace zanto::engine
{

namespace
{

// A connection that finds the store locked retries for up to 15 seconds before SQLite reports it
// busy.
constexpr int kBusyTimeoutMs = 15000;

void run(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throwSqlite(db, QStringLiteral("integration log"));
}

std::unique_ptr<sqlite3, SqliteCloser> openStore(const QString &path, int flags)
{
    sqlite3 *raw = nullptr;
    // SQLITE_OPEN_NOMUTEX opens the handle without SQLite's per-connection mutex, so each handle
    // must be used by one thread at a time.
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle is owned before rc is checked: sqlite3_open_v2 can return a handle even when it
    // fails, and this one is then closed when the throw unwinds.
    std::unique_ptr<sqlite3, SqliteCloser> db(raw);
    if (rc != SQLITE_OK)
        throw EngineError(
            QStringLiteral("cannot open the integration log %1: %2")
                .arg(path, raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("out of memory")));
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

} // namespace

void LogStore::create(const QString &path)
{
    // The empty file is made owner-only before SQLite writes to it; its
    // journal files take the file's permissions.
    QFile file(path);
    // NewOnly makes the open fail when the path exists, so an existing store is never truncated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        throw EngineError(
            QStringLiteral("cannot create the integration log %1: %2").arg(path, file.errorString()));
    file.close();
    auto db = openStore(path, SQLITE_OPEN_READWRITE);
    // WAL mode is stored in the file itself, so later handles find the store already in WAL.
    run(db.get(), "PRAGMA journal_mode=WAL");
}

void LogStore::remove(const QString &path)
{
    // The main file goes first, then its companions; the first file that exists but cannot be
    // removed stops the loop with an error.
    for (const QString &suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        if (QFileInfo::exists(path + suffix) && !QFile::remove(path + suffix))
            throw EngineError(QStringLiteral("cannot remove %1").arg(path + suffix));
    }
}

QByteArray LogStore::fileUri(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
}

sqlite3 *LogStore::writer()
{
    if (!m_writer) {
        auto db = openStore(m_path, SQLITE_OPEN_READWRITE);
        run(db.get(), "PRAGMA journal_mode=WAL");
        run(db.get(), "PRAGMA synchronous=FULL");
        m_writer = std::move(db);
    }
    return m_writer.get();
}

void LogStore::write(const std::function<void(sqlite3 *)> &body)
{
    sqlite3 *db = writer();
    // IMMEDIATE takes the write lock at BEGIN, so waiting for another writer happens here under
    // the busy timeout and not partway through the body.
    run(db, "BEGIN IMMEDIATE");
    try {
        body(db);
        run(db, "COMMIT");
    } catch (...) {
        // When the failure has already ended the transaction, no ROLLBACK is sent; its own result
        // is ignored so the original exception is the one rethrown.
        if (sqlite3_get_autocommit(db) == 0)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace zanto::engine
