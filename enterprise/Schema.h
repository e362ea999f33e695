#pragma once

#include <QStringList>

namespace zanto::engine
{

class Database;

// Creates the enterprise system's tables, indexes, views and sequences that
// the module relies on. What exists already is kept with its rows; a missing
// table, column, index or sequence is added and the views are made anew, so
// running it again brings a file made by an earlier version up to date. All
// of it or nothing, in one transaction.
void createEnterpriseSchema(Database &db);

// The tables createEnterpriseSchema makes, as SCHEMA.TABLE.
QStringList enterpriseTables();

} // namespace zanto::engine
