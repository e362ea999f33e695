/*
 * Brings a database up to the enterprise schema and leaves what is already there in place.
 * existingColumns probes an object with a query that returns no rows and treats ORA-00942 as "no
 * such object". createTable then makes a missing table or adds the columns it lacks. Indexes use
 * IF NOT EXISTS, views are dropped and made again, and a sequence that already exists is kept.
 * createEnterpriseSchema runs all of this in one transaction and creates the tables of every group
 * before any index, view or sequence.
 */
#include "enterprise/Schema.h"

#include "enterprise/Database.h"
#include "enterprise/schema/SchemaObjects.h"

#include <QSet>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine
{

namespace
{

using schema::Objects;

std::vector<Objects> allObjects()
{
    return {schema::zantoObjects(), schema::venObjects(), schema::pcpObjects(), schema::pecObjects(),
            schema::matObjects()};
}

QString columnName(const QString &definition)
{
    // A column definition's first word, upper-cased, is its name: "qty NUMBER NOT NULL" gives
    // "QTY".
    return definition.section(QLatin1Char(' '), 0, 0).toUpper();
}

// The table's or view's columns, or nothing when there is no such object.
std::optional<QSet<QString>> existingColumns(Database &db, const QString &table)
{
    try {
        // WHERE 1 = 0 returns no rows, but the executed cursor still describes the object's
        // columns.
        auto probe = db.prepare(u"SELECT * FROM %1 WHERE 1 = 0"_s.arg(table));
        probe->execute();
        QSet<QString> columns;
        for (int i = 0; i < probe->columnCount(); ++i)
            columns.insert(probe->column(i).name.toUpper());
        return columns;
    } catch (const EngineError &e) {
        if (e.message().startsWith(QLatin1String("ORA-00942")))
            return std::nullopt;
        // Any error other than "table or view does not exist" is passed on to the caller.
        throw;
    }
}

void createTable(Database &db, const schema::Table &table)
{
    const auto existing = existingColumns(db, table.name);
    if (!existing) {
        db.execute(
            u"CREATE TABLE %1 (%2)"_s.arg(table.name, (table.columns + table.constraints).join(u", "_s)));
        return;
    }
    for (const QString &column : table.columns) {
        // Only missing columns are added: constraints, and the types of columns that already
        // exist, stay as they are.
        if (!existing->contains(columnName(column)))
            db.execute(u"ALTER TABLE %1 ADD %2"_s.arg(table.name, column));
    }
}

void createIndex(Database &db, const schema::Index &index)
{
    // An index of the same name made by an earlier version is kept.
    db.execute(u"CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)"_s.arg(index.unique ? u"UNIQUE "_s : QString(),
                                                                   index.name, index.table, index.columns));
}

// A view holds no rows: it is made anew, so its definition is the current one.
void createView(Database &db, const schema::View &view)
{
    // existingColumns works on views too; a view that exists is dropped so that CREATE VIEW does
    // not fail.
    if (existingColumns(db, view.name))
        db.execute(u"DROP VIEW %1"_s.arg(view.name));
    db.execute(u"CREATE VIEW %1 AS %2"_s.arg(view.name, view.query));
}

void createSequence(Database &db, const QString &name)
{
    try {
        db.execute(u"CREATE SEQUENCE %1 START WITH 1 INCREMENT BY 1 NOCACHE"_s.arg(name));
    } catch (const EngineError &e) {
        // ORA-00955 means the name is already used, so an existing sequence keeps its current
        // value.
        if (!e.message().startsWith(QLatin1String("ORA-00955")))
            throw;
    }
}

} // namespace

void createEnterpriseSchema(Database &db)
{
    // The list is built once, so both passes below walk the same objects.
    const std::vector<Objects> objects = allObjects();
    db.begin();
    try {
        // Files of an earlier version kept the integration log in the file.
        db.moveInFileLog();
        // Every group's tables exist before the second pass, so an index or view in one group can
        // refer to a table in another.
        for (const Objects &o : objects)
            for (const schema::Table &table : o.tables)
                createTable(db, table);
        for (const Objects &o : objects) {
            for (const schema::Index &index : o.indexes)
                createIndex(db, index);
            for (const schema::View &view : o.views)
                createView(db, view);
            for (const QString &sequence : o.sequences)
                createSequence(db, sequence);
        }
        db.commit();
    } catch (...) {
        // Checked first because the failure may already have ended the transaction.
        if (db.inTransaction())
            db.rollback();
        throw;
    }
}

QStringList enterpriseTables()
{
    QStringList names;
    for (const Objects &o : allObjects())
        for (const schema::Table &table : o.tables)
            names << table.name;
    // The log store's tables come last.
    return names + logStoreTables();
}

QStringList logStoreTables()
{
    QStringList names;
    for (const schema::Table &table : schema::logStoreObjects().tables)
        names << table.name;
    return names;
}

} // namespace zanto::engine
