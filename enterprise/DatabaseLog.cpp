// The integration log store as a connection sees it: attached read-only for
// the module's queries, written through the store's own handle.

#include "enterprise/DatabasePrivate.h"
#include "enterprise/LogStore.h"
#include "enterprise/schema/SchemaObjects.h"

#include <QFileInfo>

namespace zanto::engine
{

namespace
{

// A compiled statement on a handle, finalized on every path.
class Prepared
{
public:
    Prepared(sqlite3 *db, const QString &sql) : m_db(db)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            throwSqlite(db, QStringLiteral("integration log"));
        }
    }
    ~Prepared() { sqlite3_finalize(m_stmt); }
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;

    sqlite3_stmt *get() const { return m_stmt; }
    // One step that must not fail; true on a row.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throwSqlite(m_db, QStringLiteral("integration log"));
        return rc == SQLITE_ROW;
    }
    void reset() { sqlite3_reset(m_stmt); }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

QString columnName(const QString &definition)
{
    return definition.section(QLatin1Char(' '), 0, 0).toUpper();
}

// Column names of a table in one schema of the handle, in table order.
QStringList columnsIn(sqlite3 *db, const QString &schema, const QString &table)
{
    Prepared info(db, QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2)"));
    const QByteArray t = table.toUtf8();
    const QByteArray s = schema.toUtf8();
    sqlite3_bind_text(info.get(), 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(info.get(), 2, s.constData(), int(s.size()), SQLITE_TRANSIENT);
    QStringList names;
    while (info.step())
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 0)));
    return names;
}

bool hasObject(sqlite3 *db, const QString &schema, const QString &name)
{
    Prepared probe(db, QStringLiteral("SELECT 1 FROM %1.sqlite_schema WHERE name = ?1").arg(quoted(schema)));
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(probe.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    return probe.step();
}

void runOn(sqlite3 *db, const QString &sql)
{
    Prepared(db, sql).step();
}

} // namespace

void Database::Private::attachLogStore()
{
    // A store lost or never made (a file of an earlier version) starts empty.
    if (!QFileInfo::exists(logStore->path()))
        LogStore::create(logStore->path());
    // Read-only, so a transaction on this connection takes only a read lock
    // on the store: the store's own handle writes while the caller holds
    // the database's write lock. SQLite looks up an unqualified table in
    // main before attached files, so the module's statements find the log
    // table here unchanged.
    Prepared attach(db.get(),
                    QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(QLatin1String(LogStore::kSchema)));
    const QByteArray uri = logStore->readOnlyUri();
    sqlite3_bind_text(attach.get(), 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
    attach.step();
}

void Database::Private::ensureLogTables()
{
    if (!logStore)
        return;
    const QString schema = QLatin1String(LogStore::kSchema);
    const schema::Objects objects = schema::logStoreObjects();
    QStringList missing;
    for (const schema::Table &table : objects.tables) {
        const QStringList existing = columnsIn(db.get(), schema, table.name);
        if (existing.isEmpty()) {
            missing << QStringLiteral("CREATE TABLE %1 (%2)")
                           .arg(table.name, (table.columns + table.constraints).join(QStringLiteral(", ")));
            continue;
        }
        for (const QString &column : table.columns)
            if (!existing.contains(columnName(column), Qt::CaseInsensitive))
                missing << QStringLiteral("ALTER TABLE %1 ADD %2").arg(table.name, column);
    }
    for (const schema::Index &index : objects.indexes) {
        if (!hasObject(db.get(), schema, index.name))
            missing << QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                           .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name, index.table,
                                index.columns);
    }
    if (missing.isEmpty())
        return;
    // The engine's own DDL rewriting, so the store declares the types the
    // engine maps as it maps those of the database file.
    logStore->write([&](sqlite3 *writer) {
        for (const QString &ddl : missing)
            runOn(writer, rewriter->rewrite(ddl)->sql);
    });
    forgetSchema();
}

void Database::Private::forgetSchema()
{
    clearStatementCache();
    columnTypes.reset();
    tableRules.clear();
    describedColumns.clear();
    rewriter = std::make_unique<sql::Rewriter>(catalog);
}

qint64 Database::Private::insertAutonomous(const QString &table, const QString &keyColumn,
                                           const std::vector<std::pair<QString, QVariant>> &values)
{
    if (!logStore)
        throw EngineError(QStringLiteral("this connection has no integration log"));
    const QString name = table.toUpper();
    QStringList columns{quoted(keyColumn.toUpper())};
    QStringList places{QStringLiteral("(SELECT coalesce(max(%1), 0) + 1 FROM %2)")
                           .arg(quoted(keyColumn.toUpper()), quoted(name))};
    for (size_t i = 0; i < values.size(); ++i) {
        columns << quoted(values[i].first.toUpper());
        places << QStringLiteral("?%1").arg(i + 1);
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                            .arg(quoted(name), columns.join(QStringLiteral(", ")),
                                 places.join(QStringLiteral(", ")), columns.front());
    qint64 key = 0;
    logStore->write([&](sqlite3 *writer) {
        Prepared insert(writer, sql);
        // The rules are the attached table's: values are converted and
        // checked as an INSERT on this connection would store them.
        for (size_t i = 0; i < values.size(); ++i)
            bindStored(insert.get(), int(i + 1), values[i].second, columnRule(name, values[i].first));
        if (insert.step())
            key = sqlite3_column_int64(insert.get(), 0);
        insert.step();
    });
    return key;
}

} // namespace zanto::engine

namespace zanto::engine
{

void Database::moveInFileLog()
{
    const QString schema = QLatin1String(LogStore::kSchema);
    sqlite3 *main = d->db.get();
    for (const schema::Table &table : schema::logStoreObjects().tables) {
        const QStringList old = columnsIn(main, QStringLiteral("main"), table.name);
        if (old.isEmpty())
            continue;
        const QStringList store = columnsIn(main, schema, table.name);
        QStringList shared;
        for (const QString &column : old)
            if (store.contains(column, Qt::CaseInsensitive))
                shared << column;
        const QString key = columnName(table.columns.front());
        if (shared.isEmpty() || shared.front().compare(key, Qt::CaseInsensitive) != 0)
            throw EngineError(QStringLiteral("the integration log in %1 cannot be moved: it has no %2")
                                  .arg(table.name, key));
        // A row already there, all but its key (an earlier attempt), is
        // skipped; a row whose key the store has given to another takes the
        // next free key. Going down the keys, such a new key is above every
        // old key still to come, so it takes none of theirs.
        QStringList names, places, same;
        for (qsizetype i = 0; i < shared.size(); ++i) {
            names << quoted(shared[i]);
            places << QStringLiteral("?%1").arg(i + 1);
            if (i > 0)
                same << QStringLiteral("%1 IS ?%2").arg(quoted(shared[i])).arg(i + 1);
        }
        if (same.isEmpty())
            same << QStringLiteral("%1 = ?1").arg(quoted(key));
        places.front() =
            QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE %2 = ?1) THEN (SELECT max(%2) "
                           "+ 1 FROM %1) ELSE ?1 END")
                .arg(quoted(table.name), quoted(key));
        const QString insertSql =
            QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 "
                           "WHERE %4)")
                .arg(quoted(table.name), names.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")),
                     same.join(QStringLiteral(" AND ")));
        {
            Prepared rows(main, QStringLiteral("SELECT %1 FROM main.%2 ORDER BY %3 DESC")
                                    .arg(names.join(QStringLiteral(", ")), quoted(table.name), quoted(key)));
            d->logStore->write([&](sqlite3 *writer) {
                Prepared insert(writer, insertSql);
                // Stored values are copied as they are: they are already in
                // the engine's storage form.
                while (rows.step()) {
                    for (int i = 0; i < int(shared.size()); ++i)
                        sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(rows.get(), i));
                    insert.step();
                    insert.reset();
                }
            });
        }
        runOn(main, QStringLiteral("DROP TABLE main.%1").arg(quoted(table.name)));
    }
    d->forgetSchema();
}

} // namespace zanto::engine
