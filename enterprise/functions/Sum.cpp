// SUM and AVG with NUMBER's result: integers add exactly, other values add
// as compensated doubles and the total is taken at 15 significant digits, so
// 25 rows of 0.1 sum to 2.5 and not to the binary 2.5000000000000004.
// Registered as window functions so that they also work with OVER.
#include "enterprise/functions/Call.h"
#include "enterprise/functions/Conversions.h"
#include "enterprise/functions/FunctionList.h"
#include "enterprise/functions/OracleError.h"

#include <sqlite3.h>

#include <cmath>
#include <new>

namespace zanto::engine::oracle
{

namespace
{

// Plain data: SQLite hands out zero-filled memory per group.
struct SumState {
    qint64 count;       // values in the frame
    qint64 nonIntegers; // of them, values that are not integers
    qint64 integerSum;
    bool overflow; // integerSum no longer exact
    double sum;    // every value, Neumaier-compensated
    double compensation;
};

SumState *stateOf(sqlite3_context *context, bool create)
{
    auto *state =
        static_cast<SumState *>(sqlite3_aggregate_context(context, create ? int(sizeof(SumState)) : 0));
    if (!state && create)
        throw std::bad_alloc();
    return state;
}

void addDouble(SumState &s, double x)
{
    const double t = s.sum + x;
    if (std::fabs(s.sum) >= std::fabs(x))
        s.compensation += (s.sum - t) + x;
    else
        s.compensation += (x - t) + s.sum;
    s.sum = t;
}

void accumulate(sqlite3_context *context, sqlite3_value *value, int direction)
{
    if (isNullValue(value))
        return;
    const auto *functions = static_cast<const FunctionContext *>(sqlite3_user_data(context));
    const Number n = toNumber(value, functions->nls);
    SumState &s = *stateOf(context, true);
    s.count += direction;
    if (n.isInteger()) {
        if (!s.overflow &&
            __builtin_add_overflow(s.integerSum, direction > 0 ? n.integer() : -n.integer(), &s.integerSum))
            s.overflow = true;
    } else {
        s.nonIntegers += direction;
    }
    addDouble(s, direction > 0 ? n.toDouble() : -n.toDouble());
}

// The frame's SUM, or its AVG; NULL for an empty frame.
void result(sqlite3_context *context, bool mean)
{
    const SumState *s = stateOf(context, false);
    if (!s || s->count == 0) {
        sqlite3_result_null(context);
        return;
    }
    const bool exact = s->nonIntegers == 0 && !s->overflow;
    if (!mean && exact) {
        setNumberResult(context, Number::fromInteger(s->integerSum));
        return;
    }
    const double total = exact ? double(s->integerSum) : s->sum + s->compensation;
    setNumberResult(context, Number::fromDouble(mean ? total / double(s->count) : total));
}

} // namespace

void sumStep(sqlite3_context *context, int, sqlite3_value **argv)
{
    reportErrors(context, [&] { accumulate(context, argv[0], 1); });
}

void sumInverse(sqlite3_context *context, int, sqlite3_value **argv)
{
    reportErrors(context, [&] { accumulate(context, argv[0], -1); });
}

void sumValue(sqlite3_context *context)
{
    reportErrors(context, [&] { result(context, false); });
}

void sumFinal(sqlite3_context *context)
{
    reportErrors(context, [&] { result(context, false); });
}

void avgValue(sqlite3_context *context)
{
    reportErrors(context, [&] { result(context, true); });
}

void avgFinal(sqlite3_context *context)
{
    reportErrors(context, [&] { result(context, true); });
}

} // namespace zanto::engine::oracle
