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

namespace
{

// A value of a run of + and -: a number or a date.
struct Operand {
    bool isDate = false;
    Number number;
    QDateTime date;
};

Operand operandOf(const Call &call, int index)
{
    if (call.isDate(index))
        return {true, {}, call.date(index)};
    return {false, call.number(index), {}};
}

Number divide(const Number &dividend, const Number &divisor)
{
    if (divisor.isZero())
        throw OracleError(ora::divisorIsZero);
    if (dividend.isInteger() && divisor.isInteger() && divisor.integer() != -1 &&
        dividend.integer() % divisor.integer() == 0)
        return Number::fromInteger(dividend.integer() / divisor.integer());
    return Number::fromDouble(dividend.toDouble() / divisor.toDouble());
}

} // namespace

void oraAddSub(Call &call)
{
    // Arguments: the first value, then a sign (1 for +, -1 for -) and a value
    // for each operator, left to right as Oracle evaluates them.
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    Operand acc = operandOf(call, 0);
    for (int i = 1; i + 1 < call.argc(); i += 2) {
        const bool plus = call.number(i).toDouble() > 0;
        const Operand x = operandOf(call, i + 1);
        if (plus) {
            if (acc.isDate && x.isDate)
                throw OracleError(ora::datePlusDate);
            if (acc.isDate)
                acc.date = addDays(acc.date, x.number.toDouble());
            else if (x.isDate)
                acc = {true, {}, addDays(x.date, acc.number.toDouble())};
            else
                acc.number = add(acc.number, x.number);
        } else {
            if (acc.isDate && x.isDate)
                acc = {false, Number::fromDouble(daysBetween(acc.date, x.date)), {}};
            else if (acc.isDate)
                acc.date = addDays(acc.date, -x.number.toDouble());
            else if (x.isDate)
                throw OracleError(ora::dateMinusNumber);
            else
                acc.number = subtract(acc.number, x.number);
        }
    }
    if (acc.isDate)
        call.setDate(acc.date);
    else
        call.setNumber(acc.number);
}

void oraMulDiv(Call &call)
{
    // Arguments: the first value, then 1 (times) or -1 (divided by) and a
    // value for each operator.
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    Number acc = call.number(0);
    for (int i = 1; i + 1 < call.argc(); i += 2) {
        const Number x = call.number(i + 1);
        acc = call.number(i).toDouble() > 0 ? multiply(acc, x) : divide(acc, x);
    }
    call.setNumber(acc);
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
