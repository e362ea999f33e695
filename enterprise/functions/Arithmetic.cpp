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

Number divide(const Number &dividend, const Number &divisor)
{
    if (divisor.isZero())
        throw OracleError(ora::divisorIsZero);
    if (dividend.isInteger() && divisor.isInteger() && divisor.integer() != -1 &&
        dividend.integer() % divisor.integer() == 0)
        return Number::fromInteger(dividend.integer() / divisor.integer());
    return Number::fromDouble(dividend.toDouble() / divisor.toDouble());
}

// An operand of + and -: a number or a date.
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

// a + b or a - b, with DATE arithmetic in days.
Operand addOrSubtract(const Operand &a, bool plus, const Operand &b)
{
    if (plus) {
        if (a.isDate && b.isDate)
            throw OracleError(ora::datePlusDate);
        if (a.isDate)
            return {true, {}, addDays(a.date, b.number.toDouble())};
        if (b.isDate)
            return {true, {}, addDays(b.date, a.number.toDouble())};
        return {false, add(a.number, b.number), {}};
    }
    if (a.isDate && b.isDate)
        return {false, Number::fromDouble(daysBetween(a.date, b.date)), {}};
    if (a.isDate)
        return {true, {}, addDays(a.date, -b.number.toDouble())};
    if (b.isDate)
        throw OracleError(ora::dateMinusNumber);
    return {false, subtract(a.number, b.number), {}};
}

void setOperand(Call &call, const Operand &value)
{
    if (value.isDate)
        call.setDate(value.date);
    else
        call.setNumber(value.number);
}

// Arguments of a run: the first value, then a sign (1, or -1 for the
// inverse operator) and a value for each operator, left to right as Oracle
// evaluates them.
bool inverseAt(const Call &call, int index)
{
    return call.number(index).toDouble() < 0;
}

} // namespace

void oraAdd(Call &call)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    setOperand(call, addOrSubtract(operandOf(call, 0), true, operandOf(call, 1)));
}

void oraSub(Call &call)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    setOperand(call, addOrSubtract(operandOf(call, 0), false, operandOf(call, 1)));
}

void oraAddSub(Call &call)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    Operand acc = operandOf(call, 0);
    for (int i = 1; i + 1 < call.argc(); i += 2)
        acc = addOrSubtract(acc, !inverseAt(call, i), operandOf(call, i + 1));
    setOperand(call, acc);
}

void oraMul(Call &call)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    call.setNumber(multiply(call.number(0), call.number(1)));
}

void oraDiv(Call &call)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    call.setNumber(divide(call.number(0), call.number(1)));
}

void oraMulDiv(Call &call)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    Number acc = call.number(0);
    for (int i = 1; i + 1 < call.argc(); i += 2)
        acc = inverseAt(call, i) ? divide(acc, call.number(i + 1)) : multiply(acc, call.number(i + 1));
    call.setNumber(acc);
}

} // namespace zanto::engine::oracle
