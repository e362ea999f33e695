#pragma once

#include "enterprise/functions/OracleFunctions.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace zanto::engine
{

// What a stored program sees of the connection that calls it. Statements it
// runs are Oracle dialect and share the caller's transaction.
class Session
{
public:
    virtual ~Session() = default;
    virtual QString userName() const = 0;
    virtual NlsSettings &nls() = 0;
    // Package state: lives as long as the connection, like Oracle's.
    virtual QVariant packageState(const QString &key) const = 0;
    virtual void setPackageState(const QString &key, const QVariant &value) = 0;
    virtual QDateTime now() const = 0;
    virtual qint64 execute(const QString &sql, const QVariantMap &binds = {}) = 0;
    virtual std::vector<QVariantList> query(const QString &sql, const QVariantMap &binds = {}) = 0;
    // Writes one row into a table of the integration log store (SCHEMA.TABLE)
    // in a transaction of its own, committed before it returns: Oracle's
    // autonomous transaction. Values are stored as an INSERT stores them;
    // the key column takes the next free key, which is returned.
    virtual qint64 insertAutonomous(const QString &table, const QString &keyColumn,
                                    const std::vector<std::pair<QString, QVariant>> &values) = 0;
};

// A stored procedure or function, written in C++, reachable from SQL as
// SCHEMA.PACKAGE.NAME(...) or SCHEMA.NAME(...). Arguments arrive as
// null, qlonglong, double or QString; a QDateTime result is stored as a date.
struct Routine {
    QString name; // upper case, dotted
    int minArgs = 0;
    int maxArgs = 0;
    std::function<QVariant(Session &, const QVariantList &)> body;
    // Writes only through Session::insertAutonomous: a block that calls
    // nothing else needs no write lock on the database file.
    bool autonomous = false;
};

// The stored programs of one database. Built once, then only read.
class RoutineCatalog
{
public:
    void add(Routine routine);
    const Routine *find(const QString &name) const;
    QList<QString> names() const { return m_routines.keys(); }

private:
    QHash<QString, Routine> m_routines;
};

// The enterprise database's own stored programs.
std::shared_ptr<const RoutineCatalog> standardCatalog();

} // namespace zanto::engine
