#pragma once

#include "enterprise/Database.h"

#include <QStringList>
#include <QVariantList>

#include <map>
#include <memory>

namespace zanto::engine::demo
{

// One table's insert, prepared once and run for every row: an Oracle
// INSERT with one named bind per column.
class TableWriter
{
public:
    TableWriter(Database &db, const QString &table, const QStringList &columns);

    // Values in the order of the columns; a null QVariant writes NULL.
    void insert(const QVariantList &values);

private:
    QString m_table;
    QStringList m_columns;
    std::unique_ptr<Cursor> m_insert;
};

// The next key of each table whose keys the plant draws itself.
class Keys
{
public:
    qint64 next(const char *table) { return ++m_last[table]; }
    qint64 last(const char *table) const
    {
        const auto it = m_last.find(table);
        return it == m_last.end() ? 0 : it->second;
    }

private:
    std::map<std::string, qint64> m_last;
};

// Runs f in one transaction; rolls back and rethrows on failure.
template <typename F> void inTransaction(Database &db, F &&f)
{
    db.begin();
    try {
        f();
        db.commit();
    } catch (...) {
        if (db.inTransaction())
            db.rollback();
        throw;
    }
}

// The plant's wall-clock time as the engine stores it, without a zone.
// Made as UTC, which gives the same text, so that binding it consults no
// time zone (the C library reads the zone file for every local time).
inline QDateTime wallClock(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, Qt::UTC);
}

// A date as the engine binds it: midnight of that day.
inline QDateTime day(const QDate &date)
{
    return wallClock(date, QTime(0, 0));
}

} // namespace zanto::engine::demo
