#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace zanto::engine::oracle
{

class Call;

// The SQL functions, one C++ function each; Registration.cpp binds them to
// their SQL names.

// Functions that choose among their arguments.
void oraNvl(Call &call);
void oraNvl2(Call &call);
void oraCoalesce(Call &call);
void oraDecode(Call &call);
void oraGreatest(Call &call);
void oraLeast(Call &call);

// Character functions.
void oraLpad(Call &call);
void oraRpad(Call &call);
void oraSubstr(Call &call);
void oraInstr(Call &call);
void oraLength(Call &call);
void oraReplace(Call &call);
void oraTrim(Call &call);
void oraTrimSpec(Call &call);
void oraLtrim(Call &call);
void oraRtrim(Call &call);
void oraUpper(Call &call);
void oraLower(Call &call);
void oraConcat(Call &call);

// Conversions.
void oraToChar(Call &call);
void oraToNumber(Call &call);
void oraToDate(Call &call);

// Numbers, and TRUNC/ROUND which also take dates.
void oraTrunc(Call &call);
void oraRound(Call &call);
void oraMod(Call &call);
void oraSign(Call &call);
void oraAbs(Call &call);
void oraFloor(Call &call);
void oraCeil(Call &call);
void oraPower(Call &call);
void oraAdd(Call &call);
void oraSub(Call &call);
void oraDiv(Call &call);
void oraMul(Call &call);
// Runs of + and -, and of * and /, as one call each.
void oraAddSub(Call &call);
void oraMulDiv(Call &call);

// Dates.
void oraMonthsBetween(Call &call);
void oraAddMonths(Call &call);
void oraLastDay(Call &call);

// LISTAGG, an aggregate that also works as a window function.
void listaggStep(sqlite3_context *context, int argc, sqlite3_value **argv);
void listaggInverse(sqlite3_context *context, int argc, sqlite3_value **argv);
void listaggValue(sqlite3_context *context);
void listaggFinal(sqlite3_context *context);

// SUM and AVG with a decimal total, also as window functions; AVG steps
// with SUM's step and inverse.
void sumStep(sqlite3_context *context, int argc, sqlite3_value **argv);
void sumInverse(sqlite3_context *context, int argc, sqlite3_value **argv);
void sumValue(sqlite3_context *context);
void sumFinal(sqlite3_context *context);
void avgValue(sqlite3_context *context);
void avgFinal(sqlite3_context *context);

} // namespace zanto::engine::oracle
