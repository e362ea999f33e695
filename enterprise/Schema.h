#pragma once

#include <QStringList>

namespace zanto::engine
{

class Database;

// Creates the enterprise system's tables, indexes, views and sequences that
// the module relies on. What exists already is kept with its rows; a missing
// table, column, index or sequence is added and the views are made anew, so
// running it again brings a file made by an earlier version up to date,
// including moving its integration log into the log store. All of it or
// nothing, in one transaction.
void createEnterpriseSchema(Database &db);

// The tables of the enterprise schema, as SCHEMA.TABLE, with the log
// store's, which every connection makes.
QStringList enterpriseTables();
// Those of them kept in the log store.
QStringList logStoreTables();

} // namespace zanto::engine
