#pragma once

// Internal to the engine: the integration log's companion file.

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace zanto::engine
{

struct SqliteCloser {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};

// The integration log lives in a file of its own beside the database file.
// Connections read it through a read-only attachment; rows are written
// through the store's own handle, each in a short transaction of its own, so
// they stay when the caller's transaction is rolled back and a caller that
// holds the database's write lock never waits for itself.
class LogStore
{
public:
    // The schema name the store is attached under on every connection.
    static constexpr const char *kSchema = "zanto_log";

    explicit LogStore(QString path) : m_path(std::move(path)) {}

    // An empty store in WAL mode, readable by its owner only.
    static void create(const QString &path);
    // The store with its journal files; a missing file is no error.
    static void remove(const QString &path);

    const QString &path() const { return m_path; }
    // The URI that attaches it read-only.
    QByteArray readOnlyUri() const { return fileUri(m_path) + "?mode=ro"; }
    // A file's URI, percent-encoded so that no character of the path is
    // read as part of the URI's query.
    static QByteArray fileUri(const QString &path);

    // Runs the body in a write transaction of the store's own handle,
    // opened on first use; commits, or rolls back when the body throws.
    void write(const std::function<void(sqlite3 *)> &body);

private:
    sqlite3 *writer();

    QString m_path;
    std::unique_ptr<sqlite3, SqliteCloser> m_writer;
};

} // namespace zanto::engine
