#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zanto::engine::schema
{

// A table as the enterprise system declares it: columns are "NAME TYPE
// [constraints]". Declared types decide the types the module reads, and a
// column name keeps one declared type in every table, because the engine
// types computed result columns by the name of the column they come from.
// A column missing from an existing file is added at the end, so it can be
// no key and not NOT NULL without a default; table constraints apply only
// when the table is created.
struct Table {
    QString name;
    QStringList columns;
    QStringList constraints = {};
};

struct Index {
    QString name;
    QString table;
    QString columns;
    bool unique = false;
};

// Oracle-dialect query, created through the engine.
struct View {
    QString name;
    QString query;
};

struct Objects {
    std::vector<Table> tables;
    std::vector<Index> indexes = {};
    std::vector<View> views = {};
    QStringList sequences = {};
};

// Session, configuration and key lists (ZANTO), companies (ZANTO_FIS),
// equipment (ZANTO_FRO).
Objects zantoObjects();
// Purchases, lots, animal documents, slaughter records, anomalies.
Objects pecObjects();
// Workstation devices and printer graphics.
Objects pcpObjects();
// Label layouts and entities.
Objects venObjects();
// Integration registry.
Objects matObjects();
// The integration log, kept in the log store beside the database file.
Objects logStoreObjects();

} // namespace zanto::engine::schema
