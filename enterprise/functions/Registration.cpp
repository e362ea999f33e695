/*
 * Registers the Oracle-style scalar functions and three window aggregates on one SQLite
 * connection. A constant table gives each scalar its SQL name, its range of argument counts, its
 * callback and its purity. registerOracleFunctions walks that table and calls
 * sqlite3_create_function_v2 once for each allowed count, or once with -1 for a variadic entry.
 * Every registration gets the FunctionContext as user data, so each callback can reach the
 * session. ORA_LISTAGG, ORA_SUM and ORA_AVG go through sqlite3_create_window_function instead. The
 * first failing registration throws, and the registrations made before it are not undone here.
 */
#include "enterprise/functions/Call.h"
#include "enterprise/functions/FunctionList.h"
#include "enterprise/functions/OracleFunctions.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace zanto::engine
{

namespace
{

using namespace oracle;

using ScalarCallback = void (*)(sqlite3_context *, int, sqlite3_value **);

// Almost every function reads the session NLS (decimal character, date
// format) through implicit conversions, so only those that return an
// argument untouched are deterministic. All are free of side effects.
enum Purity { SessionDependent, Deterministic };

// One row of kScalarFunctions. Purity defaults to SessionDependent, so only rows that name
// Deterministic get SQLITE_DETERMINISTIC.
struct ScalarFunction {
    const char *name;
    int minArguments;
    // registerOracleFunctions tests only minArguments to find a variadic row, so every variadic
    // row sets both bounds to -1.
    int maxArguments; // -1: any number
    ScalarCallback callback;
    Purity purity = SessionDependent;
};

// scalarEntry adapts each oracle:: function to the sqlite3 callback signature. A bounded range
// becomes one registration per count: ORA_INSTR, with 2 to 4 arguments, is registered three times,
// for 2, 3 and 4.
const ScalarFunction kScalarFunctions[] = {
    {"ORA_NVL", 2, 2, scalarEntry<oraNvl>, Deterministic},
    {"ORA_NVL2", 3, 3, scalarEntry<oraNvl2>, Deterministic},
    {"ORA_COALESCE", -1, -1, scalarEntry<oraCoalesce>, Deterministic},
    {"ORA_DECODE", -1, -1, scalarEntry<oraDecode>},
    {"ORA_GREATEST", -1, -1, scalarEntry<oraGreatest>},
    {"ORA_LEAST", -1, -1, scalarEntry<oraLeast>},
    {"ORA_LPAD", 2, 3, scalarEntry<oraLpad>},
    {"ORA_RPAD", 2, 3, scalarEntry<oraRpad>},
    {"ORA_SUBSTR", 2, 3, scalarEntry<oraSubstr>},
    {"ORA_INSTR", 2, 4, scalarEntry<oraInstr>},
    {"ORA_LENGTH", 1, 1, scalarEntry<oraLength>},
    {"ORA_REPLACE", 2, 3, scalarEntry<oraReplace>},
    {"ORA_TRIM", 1, 1, scalarEntry<oraTrim>},
    {"ORA_TRIM_SPEC", 3, 3, scalarEntry<oraTrimSpec>},
    {"ORA_LTRIM", 1, 2, scalarEntry<oraLtrim>},
    {"ORA_RTRIM", 1, 2, scalarEntry<oraRtrim>},
    {"ORA_UPPER", 1, 1, scalarEntry<oraUpper>},
    {"ORA_LOWER", 1, 1, scalarEntry<oraLower>},
    {"ORA_CONCAT", -1, -1, scalarEntry<oraConcat>},
    {"ORA_TO_CHAR", 1, 3, scalarEntry<oraToChar>},
    {"ORA_TO_NUMBER", 1, 3, scalarEntry<oraToNumber>},
    // TO_DATE also reads the statement time for the default year and month.
    {"ORA_TO_DATE", 1, 3, scalarEntry<oraToDate>},
    {"ORA_TRUNC", 1, 2, scalarEntry<oraTrunc>},
    {"ORA_ROUND", 1, 2, scalarEntry<oraRound>},
    {"ORA_MONTHS_BETWEEN", 2, 2, scalarEntry<oraMonthsBetween>},
    {"ORA_ADD_MONTHS", 2, 2, scalarEntry<oraAddMonths>},
    {"ORA_LAST_DAY", 1, 1, scalarEntry<oraLastDay>},
    {"ORA_MOD", 2, 2, scalarEntry<oraMod>},
    {"ORA_SIGN", 1, 1, scalarEntry<oraSign>},
    {"ORA_ABS", 1, 1, scalarEntry<oraAbs>},
    {"ORA_FLOOR", 1, 1, scalarEntry<oraFloor>},
    {"ORA_CEIL", 1, 1, scalarEntry<oraCeil>},
    {"ORA_POWER", 2, 2, scalarEntry<oraPower>},
    {"ORA_ADD", 2, 2, scalarEntry<oraAdd>},
    {"ORA_SUB", 2, 2, scalarEntry<oraSub>},
    {"ORA_DIV", 2, 2, scalarEntry<oraDiv>},
    {"ORA_MUL", 2, 2, scalarEntry<oraMul>},
    {"ORA_ADDSUB", -1, -1, scalarEntry<oraAddSub>},
    {"ORA_MULDIV", -1, -1, scalarEntry<oraMulDiv>},
};

// The functions look at their arguments' subtype (plain text or not) and
// mark the text they return.
int subtypeFlags()
{
#ifdef SQLITE_RESULT_SUBTYPE
    // SQLITE_RESULT_SUBTYPE is added only when the SQLite header defines it; otherwise the flags
    // ask for argument subtypes alone.
    return SQLITE_SUBTYPE | SQLITE_RESULT_SUBTYPE;
#else
    return SQLITE_SUBTYPE;
#endif
}

// Turns any code other than SQLITE_OK into a runtime_error that names the function and carries the
// connection's sqlite3_errmsg.
void check(sqlite3 *db, int rc, const char *name)
{
    if (rc != SQLITE_OK)
        throw std::runtime_error(std::string("cannot register ") + name + ": " + sqlite3_errmsg(db));
}

} // namespace

// SQLite keeps the context pointer as user data, with no destructor passed, so the context must
// outlive every use of these functions on db.
void registerOracleFunctions(sqlite3 *db, FunctionContext *context)
{
    // Every function reads the session through it.
    if (!context)
        throw std::invalid_argument("registerOracleFunctions needs a FunctionContext");
    for (const ScalarFunction &function : kScalarFunctions) {
        // The flags are rebuilt for every row, so SQLITE_DETERMINISTIC added for one row never
        // carries into the next.
        int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | subtypeFlags();
        if (function.purity == Deterministic)
            flags |= SQLITE_DETERMINISTIC;
        // One registration per argument count, so SQLite itself rejects a
        // call with the wrong number of arguments.
        if (function.minArguments < 0) {
            // Under -1, SQLite accepts any number of arguments, and the callback receives whatever
            // count the SQL gave.
            check(db,
                  sqlite3_create_function_v2(db, function.name, -1, flags, context, function.callback,
                                             nullptr, nullptr, nullptr),
                  function.name);
            // Variadic rows are registered once and skip the per-count loop.
            continue;
        }
        // ORA_LPAD, with 2 to 3 arguments, goes through this loop twice: once for count 2 and once
        // for count 3.
        for (int count = function.minArguments; count <= function.maxArguments; ++count) {
            check(db,
                  sqlite3_create_function_v2(db, function.name, count, flags, context, function.callback,
                                             nullptr, nullptr, nullptr),
                  function.name);
        }
    }
    // LISTAGG takes any argument count and returns text, so it gets the subtype flags. Its xValue
    // and xInverse let it run over a sliding OVER frame.
    check(db,
          sqlite3_create_window_function(db, "ORA_LISTAGG", -1,
                                         SQLITE_UTF8 | SQLITE_INNOCUOUS | subtypeFlags(), context,
                                         listaggStep, listaggFinal, listaggValue, listaggInverse, nullptr),
          "ORA_LISTAGG");
    // SUM takes exactly one argument and does not get the subtype flags.
    check(db,
          sqlite3_create_window_function(db, "ORA_SUM", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, context, sumStep,
                                         sumFinal, sumValue, sumInverse, nullptr),
          "ORA_SUM");
    // AVG reuses sumStep and sumInverse, so both aggregates build the same running state; only
    // avgFinal and avgValue differ.
    check(db,
          sqlite3_create_window_function(db, "ORA_AVG", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, context, sumStep,
                                         avgFinal, avgValue, sumInverse, nullptr),
          "ORA_AVG");
}

} // namespace zanto::engine
