// Numeric functions. Rounding works on the decimal form of the value, so
// ROUND(1.005, 2) is 1.01 as on Oracle's decimal NUMBER.
#include "enterprise/functions/Call.h"
#include "enterprise/functions/DateMath.h"
#include "enterprise/functions/FunctionList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace zanto::engine::oracle
{

namespace
{

// Digits beyond this on either side of the point mean nothing to a double.
constexpr qint64 kMaxScale = 400;

// TRUNC and ROUND take a number or a date: a canonical date text is a date;
// other text is a date only when the second argument is a unit such as 'MM'
// rather than a number of places.
bool takesDate(const Call &call)
{
    if (call.isNumeric(0))
        return false;
    if (call.isDate(0))
        return true;
    if (call.argc() < 2 || call.isNull(1) || call.isNumeric(1))
        return false;
    return !parseNumberText(rawText(call.arg(1)), call.nls().decimalChar).has_value();
}

void truncOrRound(Call &call, bool round)
{
    if (call.isNull(0) || (call.argc() > 1 && call.isNull(1))) {
        call.setNull();
        return;
    }
    if (takesDate(call)) {
        const QString unit = call.argc() > 1 ? call.text(1) : QStringLiteral("DD");
        const QDateTime value = call.date(0);
        call.setDate(round ? roundDate(value, unit) : truncateDate(value, unit));
        return;
    }
    const qint64 scale = call.argc() > 1 ? std::clamp(call.wholeNumber(1), -kMaxScale, kMaxScale) : 0;
    const Number value = call.number(0);
    if (value.isInteger() && scale >= 0) {
        call.setNumber(value);
        return;
    }
    const Decimal decimal = value.toDecimal();
    call.setNumber(Number::fromDecimal(round ? decimal.rounded(int(scale)) : decimal.truncated(int(scale))));
}

[[noreturn]] void argumentOutOfRange(const Call &call, int index)
{
    throw OracleError(
        QStringLiteral("ORA-01428: argument '%1' is out of range").arg(call.text(index)).toStdString());
}

// Exact integer power, or nothing when it overflows.
std::optional<qint64> integerPower(qint64 base, qint64 exponent)
{
    qint64 result = 1;
    for (qint64 i = 0; i < exponent; ++i) {
        if (__builtin_mul_overflow(result, base, &result))
            return std::nullopt;
        if (result == 0 || result == 1)
            break;
    }
    return result;
}

} // namespace

void oraTrunc(Call &call)
{
    truncOrRound(call, false);
}

void oraRound(Call &call)
{
    truncOrRound(call, true);
}

void oraMod(Call &call)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    const Number dividend = call.number(0);
    const Number divisor = call.number(1);
    if (divisor.isZero()) {
        call.setNumber(dividend);
        return;
    }
    // Oracle's MOD keeps the sign of the dividend: m - n * TRUNC(m / n).
    if (dividend.isInteger() && divisor.isInteger()) {
        call.setNumber(
            Number::fromInteger(divisor.integer() == -1 ? 0 : dividend.integer() % divisor.integer()));
        return;
    }
    // On the decimal values scaled to integers, so MOD(0.3, 0.1) is 0.
    const Decimal m = dividend.toDecimal();
    const Decimal n = divisor.toDecimal();
    const int scale = std::max(m.scale(), n.scale());
    const auto scaledM = m.shifted(scale).toInt64();
    const auto scaledN = n.shifted(scale).toInt64();
    if (scaledM && scaledN) {
        call.setNumber(Number::fromDecimal(Decimal::fromInteger(*scaledM % *scaledN).shifted(-scale)));
        return;
    }
    call.setNumber(Number::fromDouble(std::fmod(dividend.toDouble(), divisor.toDouble())));
}

void oraSign(Call &call)
{
    if (call.isNull(0))
        call.setNull();
    else
        call.setNumber(Number::fromInteger(call.number(0).sign()));
}

void oraAbs(Call &call)
{
    if (call.isNull(0)) {
        call.setNull();
        return;
    }
    const Number value = call.number(0);
    if (value.isInteger() && value.integer() != std::numeric_limits<qint64>::min())
        call.setNumber(Number::fromInteger(std::abs(value.integer())));
    else
        call.setNumber(Number::fromDouble(std::fabs(value.toDouble())));
}

void oraFloor(Call &call)
{
    if (call.isNull(0)) {
        call.setNull();
        return;
    }
    const Number value = call.number(0);
    call.setNumber(value.isInteger() ? value : Number::fromDecimal(value.toDecimal().floor()));
}

void oraCeil(Call &call)
{
    if (call.isNull(0)) {
        call.setNull();
        return;
    }
    const Number value = call.number(0);
    call.setNumber(value.isInteger() ? value : Number::fromDecimal(value.toDecimal().ceil()));
}

void oraPower(Call &call)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    const Number base = call.number(0);
    const Number exponent = call.number(1);
    if (base.isInteger() && exponent.isInteger() && exponent.integer() >= 0) {
        if (const auto exact = integerPower(base.integer(), exponent.integer())) {
            call.setNumber(Number::fromInteger(*exact));
            return;
        }
    }
    const double x = base.toDouble();
    const double y = exponent.toDouble();
    // A negative base needs an integral exponent; 0 has no negative power.
    if ((x < 0 && y != std::trunc(y)) || (x == 0 && y < 0))
        argumentOutOfRange(call, 0);
    call.setNumber(Number::fromDouble(std::pow(x, y)));
}

} // namespace zanto::engine::oracle
