// The operators + - * / with Oracle's meaning: decimal-looking results
// (0.1 + 0.2 is 0.3: a result is taken at 15 significant digits, what the
// engine keeps of a NUMBER), division that is never integer division, and
// DATE arithmetic in days.
#include "enterprise/functions/Call.h"
#include "enterprise/functions/DateMath.h"
#include "enterprise/functions/FunctionList.h"

#include <limits>

namespace zanto::engine::oracle
{

namespace
{

Number add(const Number &a, const Number &b)
{
    qint64 sum = 0;
    if (a.isInteger() && b.isInteger() && !__builtin_add_overflow(a.integer(), b.integer(), &sum))
        return Number::fromInteger(sum);
    return Number::fromDouble(a.toDouble() + b.toDouble());
}

Number subtract(const Number &a, const Number &b)
{
    qint64 difference = 0;
    if (a.isInteger() && b.isInteger() && !__builtin_sub_overflow(a.integer(), b.integer(), &difference))
        return Number::fromInteger(difference);
    return Number::fromDouble(a.toDouble() - b.toDouble());
}

Number multiply(const Number &a, const Number &b)
{
    qint64 product = 0;
    if (a.isInteger() && b.isInteger() && !__builtin_mul_overflow(a.integer(), b.integer(), &product))
        return Number::fromInteger(product);
    return Number::fromDouble(a.toDouble() * b.toDouble());
}

} // namespace

void oraMul(Call &call)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    call.setNumber(multiply(call.number(0), call.number(1)));
}

void oraAdd(Call &call)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    const bool firstIsDate = call.isDate(0);
    const bool secondIsDate = call.isDate(1);
    if (firstIsDate && secondIsDate)
        throw OracleError(ora::datePlusDate);
    if (firstIsDate)
        call.setDate(addDays(call.date(0), call.number(1).toDouble()));
    else if (secondIsDate)
        call.setDate(addDays(call.date(1), call.number(0).toDouble()));
    else
        call.setNumber(add(call.number(0), call.number(1)));
}

void oraSub(Call &call)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    const bool firstIsDate = call.isDate(0);
    const bool secondIsDate = call.isDate(1);
    if (firstIsDate && secondIsDate)
        call.setNumber(Number::fromDouble(daysBetween(call.date(0), call.date(1))));
    else if (firstIsDate)
        call.setDate(addDays(call.date(0), -call.number(1).toDouble()));
    else if (secondIsDate)
        throw OracleError(ora::dateMinusNumber);
    else
        call.setNumber(subtract(call.number(0), call.number(1)));
}

void oraDiv(Call &call)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    const Number dividend = call.number(0);
    const Number divisor = call.number(1);
    if (divisor.isZero())
        throw OracleError(ora::divisorIsZero);
    if (dividend.isInteger() && divisor.isInteger() && divisor.integer() != -1 &&
        dividend.integer() % divisor.integer() == 0) {
        call.setNumber(Number::fromInteger(dividend.integer() / divisor.integer()));
        return;
    }
    call.setNumber(Number::fromDouble(dividend.toDouble() / divisor.toDouble()));
}

} // namespace zanto::engine::oracle
