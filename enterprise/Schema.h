#pragma once

namespace zanto::engine
{

class Database;

// Creates the enterprise system's tables and sequences that the module
// relies on. What exists already is kept with its rows; a missing table,
// column or sequence is added, so running it again brings a file made by an
// earlier version up to date. All of it or nothing, in one transaction.
void createEnterpriseSchema(Database &db);

} // namespace zanto::engine
