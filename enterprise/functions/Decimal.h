#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <string>
#include <string_view>

namespace zanto::engine::oracle
{

// A finite decimal number: sign, significant digits and the place of the
// decimal point. Oracle's NUMBER is decimal, SQLite's REAL is binary; rounding
// and formatting done on the 15-significant-digit decimal form of a double
// (what SQLite prints for a REAL) treat 1.005 as the 1.005 it was written as.
class Decimal
{
public:
    Decimal() = default;
    static Decimal fromInteger(qint64 value);
    // Throws ORA-01426 for infinities and NaN, which a NUMBER cannot hold.
    static Decimal fromDouble(double value);
    // Plain text: [+|-] digits [point digits] [(e|E) [+|-] digits], with at
    // least one digit before or after the point and nothing else around it.
    static std::optional<Decimal> parse(std::string_view text, char point = '.');

    bool isZero() const { return m_digits.empty(); }
    // Kept on a zero that came from rounding a negative value, so a model can
    // still show the sign.
    bool isNegative() const { return m_negative; }
    Decimal abs() const;
    Decimal negated() const;

    // Rounds half away from zero / truncates toward zero to `scale` digits
    // after the point; a negative scale works left of the point.
    Decimal rounded(int scale) const;
    Decimal truncated(int scale) const;
    Decimal floor() const;
    Decimal ceil() const;
    // Multiplies by 10^places.
    Decimal shifted(int places) const;

    bool isIntegral() const { return int(m_digits.size()) <= m_exponent || isZero(); }
    // Digits left of the point ("" when |value| < 1).
    std::string integerDigits() const;
    // Exactly `count` digits right of the point, truncated or zero-filled.
    std::string fractionDigits(int count) const;
    // Number of digits right of the point.
    int scale() const;
    // The power of ten just above |value|: |value| < 10^magnitude (0 for zero).
    int magnitude() const { return m_exponent; }

    std::optional<qint64> toInt64() const;
    double toDouble() const;
    // Oracle's text for a number without a format model: no leading zero
    // before the point, no trailing zeros ('.5', '-1.25', '100').
    QString toOracleText(QChar point) const;

private:
    void normalize();
    // For an integral value: the same sign, one more in magnitude.
    Decimal withMagnitudeIncremented() const;

    bool m_negative = false;
    std::string m_digits; // no leading or trailing zeros; empty means zero
    int m_exponent = 0;   // value = 0.<m_digits> x 10^m_exponent
};

// A numeric SQL value as the functions hand it around: an exact 64-bit
// integer when the value is integral and fits, else a double holding the
// value of its 15-significant-digit decimal form.
class Number
{
public:
    Number() = default;
    static Number fromInteger(qint64 value);
    static Number fromDouble(double value);
    static Number fromDecimal(const Decimal &value);

    bool isInteger() const { return m_isInteger; }
    qint64 integer() const { return m_integer; }
    double toDouble() const { return m_isInteger ? double(m_integer) : m_real; }
    Decimal toDecimal() const;
    int sign() const;
    bool isZero() const { return sign() == 0; }

private:
    bool m_isInteger = true;
    qint64 m_integer = 0;
    double m_real = 0.0;
};

// Negative, zero or positive as a is less than, equal to or greater than b.
int compare(const Number &a, const Number &b);

} // namespace zanto::engine::oracle
