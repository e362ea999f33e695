#include "enterprise/functions/Decimal.h"

#include "enterprise/functions/OracleError.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zanto::engine::oracle
{

namespace
{

// Oracle NUMBER reaches 1E126; a double 1.8E308. Anything beyond the double
// cannot be represented by the engine at all.
constexpr int kMaxExponent = 309;
// Below this the value is zero for every purpose of a double.
constexpr int kMinExponent = -400;

// Oracle switches its unformatted number text to scientific notation when the
// plain form would need more than 40 digits.
constexpr int kMaxPlainDigits = 40;

} // namespace

// Digits come out least significant first and are then reversed. For example, -120 gives magnitude
// 120, reversed text "021" and digits "120" with exponent 3, which normalize trims to "12", that
// is 0.12 x 10^3. Zero leaves the digit string empty.
Decimal Decimal::fromInteger(qint64 value)
{
    Decimal d;
    d.m_negative = value < 0;
    // Through unsigned so that the most negative value has a magnitude too.
    quint64 magnitude = d.m_negative ? quint64(0) - quint64(value) : quint64(value);
    std::string reversed;
    while (magnitude != 0) {
        reversed.push_back(char('0' + magnitude % 10));
        magnitude /= 10;
    }
    d.m_digits.assign(reversed.rbegin(), reversed.rend());
    // Every digit sits left of the point, so the exponent equals the digit count.
    d.m_exponent = int(d.m_digits.size());
    d.normalize();
    return d;
}

// Precision 14 in scientific form prints one digit before the point and 14 after, 15 significant
// digits in all. For example, 1.005 prints as 1.00500000000000e+00, giving digits
// "100500000000000" and exponent 1, which normalize turns into "1005".
Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw OracleError(ora::numericOverflow);
    // -0.0 also compares equal to zero, so it comes back as the plain unsigned zero.
    if (value == 0.0)
        return {};
    // Locale-independent, unlike printf: Qt sets the C locale from the
    // environment, and a Brazilian locale would print a decimal comma.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view text(buffer, std::size_t(result.ptr - buffer));
    Decimal d;
    std::size_t i = 0;
    if (text[i] == '-') {
        d.m_negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.')
            d.m_digits.push_back(text[i]);
    }
    int exponent = 0;
    // Skips the 'e' and an optional '+', because from_chars does not accept a leading plus sign.
    std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // d.ddd x 10^e equals 0.dddd x 10^(e+1), hence the added one.
    d.m_exponent = exponent + 1;
    d.normalize();
    return d;
}

// Digits before and after the point go into one string, and integerDigits counts those before it.
// For example, "-0.0125e2" has integerDigits 1, digits "00125" and exponent 2. Stripping two
// leading zeros gives "125", and the point position is 1 - 2 + 2 = 1, that is 1.25.
std::optional<Decimal> Decimal::parse(std::string_view text, char point)
{
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        d.m_negative = text[i] == '-';
        ++i;
    }
    int integerDigits = 0;
    int allDigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++integerDigits, ++allDigits)
        d.m_digits.push_back(text[i]);
    if (i < text.size() && text[i] == point) {
        ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++allDigits)
            d.m_digits.push_back(text[i]);
    }
    // A bare sign or a lone point is rejected, while "5." and ".5" both pass.
    if (allDigits == 0)
        return std::nullopt;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        const std::size_t start = i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // Once the accumulated exponent reaches a million, further digits are consumed but no
            // longer added, so the value stays far from long long overflow.
            if (exponent < 1'000'000)
                exponent = exponent * 10 + (text[i] - '0');
        }
        // An 'e' with no digits after it, as in "1e" or "1e+", makes the text invalid.
        if (i == start)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    // Any leftover character, blanks included, rejects the whole text.
    if (i != text.size())
        return std::nullopt;
    // Leading zeros move the point; the exponent is clamped so that absurd
    // inputs still end as overflow or zero instead of wrapping around.
    std::size_t leadingZeros = 0;
    while (leadingZeros < d.m_digits.size() && d.m_digits[leadingZeros] == '0')
        ++leadingZeros;
    d.m_digits.erase(0, leadingZeros);
    long long pointPosition = integerDigits - (long long)leadingZeros + exponent;
    // All-zero text such as "000.00" is zero whatever its exponent, and the fresh Decimal drops
    // the sign.
    if (d.m_digits.empty())
        return Decimal{};
    if (pointPosition > kMaxExponent + 1)
        throw OracleError(ora::numericOverflow);
    if (pointPosition < kMinExponent)
        return Decimal{};
    d.m_exponent = int(pointPosition);
    d.normalize();
    return d;
}

// Removing leading zeros lowers the exponent by their count so the value is unchanged. Trailing
// zeros of 0.<digits> carry no value and go without adjustment. An emptied string resets the
// exponent to 0, so every zero has the same digits and exponent. The sign is not touched here.
void Decimal::normalize()
{
    std::size_t leading = 0;
    while (leading < m_digits.size() && m_digits[leading] == '0')
        ++leading;
    m_digits.erase(0, leading);
    m_exponent -= int(leading);
    while (!m_digits.empty() && m_digits.back() == '0')
        m_digits.pop_back();
    if (m_digits.empty())
        m_exponent = 0;
}

Decimal Decimal::abs() const
{
    Decimal d = *this;
    d.m_negative = false;
    return d;
}

Decimal Decimal::negated() const
{
    Decimal d = *this;
    // Zero stays non-negative, and a signed zero left by rounding becomes unsigned.
    d.m_negative = !m_negative && !isZero();
    return d;
}

// keep is the number of leading digits that survive. For example, 1.005 ("1005", exponent 1) at
// scale 2 keeps "100"; the dropped digit is '5', so the result becomes "101", that is 1.01. For
// 9.96 at scale 1, "99" carries to "00", a '1' is prepended and the exponent becomes 2, giving 10.
Decimal Decimal::rounded(int scale) const
{
    const long long keep = (long long)m_exponent + scale;
    if (keep >= (long long)m_digits.size())
        return *this;
    Decimal d;
    d.m_negative = m_negative;
    // With keep below zero, the first digit lies at least two places past the last kept place, so
    // the value is below half a unit and rounds to a zero that keeps the sign.
    if (keep < 0)
        return d;
    d.m_digits = m_digits.substr(0, std::size_t(keep));
    d.m_exponent = m_exponent;
    if (m_digits[std::size_t(keep)] >= '5') {
        int i = int(keep) - 1;
        while (i >= 0 && d.m_digits[std::size_t(i)] == '9') {
            d.m_digits[std::size_t(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.m_digits.insert(d.m_digits.begin(), '1');
            ++d.m_exponent;
        } else {
            ++d.m_digits[std::size_t(i)];
        }
    }
    // The sign survives even when the digits vanish. For example, -0.004 at scale 2 keeps no
    // digits, the dropped '4' does not round up, and the result is a zero whose isNegative is
    // still true.
    const bool negative = d.m_negative;
    d.normalize();
    d.m_negative = negative;
    return d;
}

// Digits past keep are simply dropped. For example, 123.45 at scale -1 keeps "12" with exponent 3,
// giving 120. keep <= 0 leaves no digit, so the result is a zero that keeps the sign.
Decimal Decimal::truncated(int scale) const
{
    const long long keep = (long long)m_exponent + scale;
    if (keep >= (long long)m_digits.size())
        return *this;
    Decimal d;
    d.m_negative = m_negative;
    if (keep <= 0)
        return d;
    d.m_digits = m_digits.substr(0, std::size_t(keep));
    d.m_exponent = m_exponent;
    d.normalize();
    d.m_negative = m_negative;
    return d;
}

// Adds one to the integer digits with carry, so 99 becomes "100" with exponent 3. A zero yields 1
// with the same sign.
Decimal Decimal::withMagnitudeIncremented() const
{
    std::string digits = integerDigits();
    int i = int(digits.size()) - 1;
    while (i >= 0 && digits[std::size_t(i)] == '9')
        digits[std::size_t(i--)] = '0';
    if (i < 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[std::size_t(i)];
    Decimal d;
    d.m_negative = m_negative;
    d.m_exponent = int(digits.size());
    d.m_digits = std::move(digits);
    d.normalize();
    return d;
}

// A negative non-integer moves one further from zero after truncation: -2.5 truncates to -2 and
// becomes -3, and -0.5 becomes -1. The zero check drops a sign left by truncation.
Decimal Decimal::floor() const
{
    const Decimal whole = truncated(0);
    if (m_negative && !isIntegral())
        return whole.withMagnitudeIncremented();
    return whole.isZero() ? Decimal{} : whole;
}

// 2.5 becomes 3, while -0.5 truncates to a signed zero that is returned as the plain zero.
Decimal Decimal::ceil() const
{
    const Decimal whole = truncated(0);
    if (!m_negative && !isIntegral())
        return whole.withMagnitudeIncremented();
    return whole.isZero() ? Decimal{} : whole;
}

Decimal Decimal::shifted(int places) const
{
    Decimal d = *this;
    // Zero keeps exponent 0, so the single zero form is preserved.
    if (!d.isZero())
        d.m_exponent += places;
    return d;
}

std::string Decimal::integerDigits() const
{
    if (m_exponent <= 0)
        return {};
    // Takes up to m_exponent digits and pads zeros for places beyond the digit string. For
    // example, "12" with exponent 4 gives "1200".
    std::string digits = m_digits.substr(0, std::size_t(std::min<int>(m_exponent, int(m_digits.size()))));
    digits.append(std::size_t(std::max(0, m_exponent - int(m_digits.size()))), '0');
    return digits;
}

std::string Decimal::fractionDigits(int count) const
{
    std::string digits;
    digits.reserve(std::size_t(std::max(0, count)));
    for (int position = 0; position < count; ++position) {
        // Digit `position` after the point is m_digits[m_exponent + position].
        const long long index = (long long)m_exponent + position;
        digits.push_back(index >= 0 && index < (long long)m_digits.size() ? m_digits[std::size_t(index)]
                                                                          : '0');
    }
    return digits;
}

int Decimal::scale() const
{
    // For example, "1005" with exponent 1 has scale 3; integers have scale 0.
    return std::max(0, int(m_digits.size()) - m_exponent);
}

std::optional<qint64> Decimal::toInt64() const
{
    // More than 19 integer digits cannot fit, so such values are refused before any digits are
    // accumulated.
    if (!isIntegral() || m_exponent > 19)
        return std::nullopt;
    quint64 magnitude = 0;
    for (char digit : integerDigits()) {
        if (__builtin_mul_overflow(magnitude, quint64(10), &magnitude) ||
            __builtin_add_overflow(magnitude, quint64(digit - '0'), &magnitude))
            return std::nullopt;
    }
    // The negative side allows one more so that the minimum qint64 converts, and the negation is
    // done in unsigned arithmetic.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (m_negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    return m_negative ? qint64(quint64(0) - magnitude) : qint64(magnitude);
}

double Decimal::toDouble() const
{
    if (isZero())
        return 0.0;
    if (m_exponent > kMaxExponent)
        throw OracleError(ora::numericOverflow);
    // Rebuilds the value as "0.<digits>e<exponent>" and parses it with from_chars, which is
    // locale-independent. For example, "1005" with exponent 1 becomes "0.1005e1", which parses to
    // 1.005.
    std::string text = "0." + m_digits + "e" + std::to_string(m_exponent);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (!std::isfinite(value))
        throw OracleError(ora::numericOverflow);
    return m_negative ? -value : value;
}

QString Decimal::toOracleText(QChar point) const
{
    if (isZero())
        return QStringLiteral("0");
    QString text;
    if (m_negative)
        text += QLatin1Char('-');
    const int count = int(m_digits.size());
    const int digitsAfterPoint = count - m_exponent;
    // Switches to scientific form when either side of the point would exceed 40 digits. The
    // mantissa is the first digit, then the point and the rest, and the exponent is one less than
    // m_exponent, padded to two digits. For example, "125" with exponent 45 gives "1.25E+44".
    if (m_exponent > kMaxPlainDigits || digitsAfterPoint > kMaxPlainDigits) {
        text += QLatin1Char(m_digits[0]);
        if (count > 1) {
            text += point;
            text += QLatin1String(m_digits.data() + 1, count - 1);
        }
        const int exponent = m_exponent - 1;
        text += exponent < 0 ? QLatin1String("E-") : QLatin1String("E+");
        text += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
        return text;
    }
    // Three plain cases follow. "1" with exponent 3 gives "100", "125" with exponent 1 gives
    // "1.25", and "5" with exponent -1 gives ".05" with no leading zero.
    if (m_exponent >= count) {
        text += QLatin1String(m_digits.data(), count);
        text += QString(m_exponent - count, QLatin1Char('0'));
    } else if (m_exponent > 0) {
        text += QLatin1String(m_digits.data(), m_exponent);
        text += point;
        text += QLatin1String(m_digits.data() + m_exponent, count - m_exponent);
    } else {
        text += point;
        text += QString(-m_exponent, QLatin1Char('0'));
        text += QLatin1String(m_digits.data(), count);
    }
    return text;
}

Number Number::fromInteger(qint64 value)
{
    Number n;
    n.m_integer = value;
    return n;
}

Number Number::fromDouble(double value)
{
    return fromDecimal(Decimal::fromDouble(value));
}

Number Number::fromDecimal(const Decimal &value)
{
    // An integral value that fits 64 bits stays exact. Anything else becomes a double, which can
    // throw overflow, so fromDouble(2.0) yields the integer 2.
    if (const auto integer = value.toInt64())
        return fromInteger(*integer);
    Number n;
    n.m_isInteger = false;
    n.m_real = value.toDouble();
    return n;
}

Decimal Number::toDecimal() const
{
    return m_isInteger ? Decimal::fromInteger(m_integer) : Decimal::fromDouble(m_real);
}

int Number::sign() const
{
    if (m_isInteger)
        return m_integer < 0 ? -1 : (m_integer > 0 ? 1 : 0);
    return m_real < 0 ? -1 : (m_real > 0 ? 1 : 0);
}

int compare(const Number &a, const Number &b)
{
    // Exact only when both are integers; otherwise both sides are compared as doubles.
    if (a.isInteger() && b.isInteger())
        return a.integer() < b.integer() ? -1 : (a.integer() > b.integer() ? 1 : 0);
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace zanto::engine::oracle
