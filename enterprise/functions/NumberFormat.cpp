/*
 * Parses an Oracle number format model once into a NumberModel, then uses that model both ways:
 * formatNumber renders a Decimal as fixed-width text and parseNumberWithModel reads such text back
 * into a Decimal. The parser records the FM, B and sign placement, the digit and separator slots
 * in order, and the output width; the other two functions only read the model. Formatting rounds
 * the absolute value, checks for overflow, fills the digit slots right-aligned, then attaches the
 * sign and pads to the width. Parsing strips the sign where the model puts it, accepts only
 * digits, the decimal mark and group marks, and checks the digit counts against the slots.
 */
#include "enterprise/functions/NumberFormat.h"

#include "enterprise/functions/OracleError.h"

#include <algorithm>

namespace zanto::engine::oracle
{

namespace
{

// Every rejected model ends here, so all model errors carry the same ORA-01481 text.
[[noreturn]] void invalidModel()
{
    throw OracleError(ora::invalidNumberModel);
}

// Width the sign adds to the model: 'S999' is 3 + 1 = 4 wide, '999PR' is 3 + 2 = 5 for the angle
// brackets.
int signWidth(NumberModel::Sign sign)
{
    switch (sign) {
    case NumberModel::Sign::Brackets:
        return 2;
    default:
        // S and MI take one place; without them one place is kept for '-'.
        return 1;
    }
}

// Trims only the space character, not tabs or other whitespace, from both ends; an all-space text
// becomes empty.
QString stripBlanks(QString text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char(' '))
        ++start;
    qsizetype end = text.size();
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

} // namespace

// Counts digit slots only, so group separators are left out: the slots of '9,999' give 4.
int NumberModel::integerDigitSlots() const
{
    return int(
        std::count_if(integerSlots.begin(), integerSlots.end(), [](char c) { return c == '9' || c == '0'; }));
}

NumberModel parseNumberModel(QStringView text)
{
    NumberModel model;
    // Upper-casing first lets 'fm999d99' parse like 'FM999D99'; TM returns with no slots and width
    // 0, so formatNumber must take its TM path before reading slots.
    const QString upper = text.toString().toUpper();
    if (upper == QLatin1String("TM") || upper == QLatin1String("TM9")) {
        model.textMinimum = true;
        return model;
    }
    // The first separator fixes the style, so mixing ',' or '.' with G or D throws: '9,999D99'
    // fails at the D.
    enum class Style { Unknown, Literal, Nls } style = Style::Unknown;
    const auto useStyle = [&](Style wanted) {
        if (style != Style::Unknown && style != wanted)
            invalidModel();
        style = wanted;
    };
    // Set by the first digit, group or decimal; it decides whether S is leading and whether FM may
    // still appear.
    bool digitAreaStarted = false;
    const qsizetype size = upper.size();
    qsizetype i = 0;
    while (i < size) {
        const QStringView rest = QStringView(upper).mid(i);
        const QChar c = upper[i];
        if (rest.startsWith(QLatin1String("FM"))) {
            if (digitAreaStarted || model.fillMode)
                invalidModel();
            model.fillMode = true;
            i += 2;
        } else if (rest.startsWith(QLatin1String("MI")) || rest.startsWith(QLatin1String("PR"))) {
            // MI and PR must be the last two characters and the only sign: '999MI' parses, 'MI999'
            // throws.
            if (model.sign != NumberModel::Sign::None || i + 2 != size)
                invalidModel();
            model.sign =
                c == QLatin1Char('M') ? NumberModel::Sign::TrailingMinus : NumberModel::Sign::Brackets;
            i += 2;
        } else if (c == QLatin1Char('S')) {
            if (model.sign != NumberModel::Sign::None)
                invalidModel();
            // S before any digit is leading, after digits only as the last character; '9S9'
            // throws.
            if (!digitAreaStarted)
                model.sign = NumberModel::Sign::LeadingS;
            else if (i + 1 == size)
                model.sign = NumberModel::Sign::TrailingS;
            else
                invalidModel();
            ++i;
        } else if (c == QLatin1Char('B')) {
            if (model.blankIfZero)
                invalidModel();
            model.blankIfZero = true;
            ++i;
        } else if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
            digitAreaStarted = true;
            (model.hasDecimal ? model.fractionSlots : model.integerSlots).push_back(char(c.unicode()));
            ++i;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('G')) {
            useStyle(c == QLatin1Char(',') ? Style::Literal : Style::Nls);
            // A group mark needs an integer digit before it and no decimal yet, so ',999' and
            // '9.9,9' throw.
            if (model.hasDecimal || model.integerDigitSlots() == 0)
                invalidModel();
            digitAreaStarted = true;
            model.integerSlots.push_back(char(c.unicode()));
            ++i;
        } else if (c == QLatin1Char('.') || c == QLatin1Char('D')) {
            useStyle(c == QLatin1Char('.') ? Style::Literal : Style::Nls);
            if (model.hasDecimal)
                invalidModel();
            digitAreaStarted = true;
            model.hasDecimal = true;
            model.decimalSlot = char(c.unicode());
            ++i;
        } else {
            invalidModel();
        }
    }
    // At least one digit slot is required, so models such as 'S', 'FM' or '.' alone throw.
    if (model.integerDigitSlots() + int(model.fractionSlots.size()) == 0)
        invalidModel();
    // FM and B add nothing to the width: 'S9G990D00' has five integer slots, the decimal, two
    // fraction slots and one sign place, 9 in all.
    model.width = int(model.integerSlots.size()) + (model.hasDecimal ? 1 : 0) +
                  int(model.fractionSlots.size()) + signWidth(model.sign);
    return model;
}

QString formatNumber(const Decimal &value, const NumberModel &model, QChar decimalChar, QChar groupChar)
{
    if (model.textMinimum)
        return value.toOracleText(decimalChar);

    const int fractionCount = int(model.fractionSlots.size());
    const int digitSlots = model.integerDigitSlots();
    // Only the magnitude is rounded, to as many places as there are fraction slots; the sign is
    // attached later.
    const Decimal rounded = value.abs().rounded(fractionCount);
    const std::string integerDigits = rounded.integerDigits();
    // Overflow is judged after rounding: 9.99 with '9.9' is 10.0, too wide.
    if (int(integerDigits.size()) > digitSlots)
        return QString(model.width, QLatin1Char('#'));
    if (model.blankIfZero && rounded.isZero())
        return model.fillMode ? QString() : QString(model.width, QLatin1Char(' '));
    // The sign follows the value before rounding, so -0.001 with '990D00'
    // reads '  -0.00'.
    const bool negative = value.isNegative() && !value.isZero();
    // An empty integer digit string is taken as a zero integer part.
    const bool integerIsZero = integerDigits.empty();

    const std::string fraction = rounded.fractionDigits(fractionCount);
    int fractionShown = fractionCount;
    if (model.fillMode) {
        // FM drops trailing zeros that sit on '9' right of the last '0'.
        const auto lastZero = std::find(model.fractionSlots.rbegin(), model.fractionSlots.rend(), '0');
        // keepAtLeast is one past the last '0' fraction slot, or 0 when there is none: with
        // 'FM99.90', 1.5 keeps two places and reads '1.50'; with 'FM99.99' it reads '1.5'.
        const int keepAtLeast = int(model.fractionSlots.rend() - lastZero);
        while (fractionShown > keepAtLeast && fraction[std::size_t(fractionShown - 1)] == '0')
            --fractionShown;
    }

    const auto firstZero = std::find(model.integerSlots.begin(), model.integerSlots.end(), '0');
    // Index among the digit slots of the first integer '0'; from there on leading zeros are
    // printed, so '9099' shows 5 as ' 005'. With no '0' it equals digitSlots and never forces a
    // zero.
    const int firstZeroDigit = int(
        std::count_if(model.integerSlots.begin(), firstZero, [](char c) { return c == '9' || c == '0'; }));
    const bool forceZeros = !(model.blankIfZero && integerIsZero);
    // Zero integer digits show as '0' in the units place when the model has no
    // fraction to show instead ('    0' for '9999', '0.' for 'FM99.99').
    const bool unitsZero = integerIsZero && forceZeros && (fractionCount == 0 || fractionShown == 0);

    QString body;
    // The value's digits are right-aligned: 42 in '9999' starts at slot 4 - 2 = 2.
    const int firstDigit = digitSlots - int(integerDigits.size());
    int digit = 0;
    // Separators before the first printed digit become spaces: 42 in '9G999' gives '    42'.
    bool printed = false;
    for (char slot : model.integerSlots) {
        if (slot == '9' || slot == '0') {
            QChar c = QLatin1Char(' ');
            if (!integerIsZero && digit >= firstDigit)
                c = QLatin1Char(integerDigits[std::size_t(digit - firstDigit)]);
            else if (forceZeros && digit >= firstZeroDigit)
                c = QLatin1Char('0');
            else if (unitsZero && digit == digitSlots - 1)
                c = QLatin1Char('0');
            printed = printed || c != QLatin1Char(' ');
            body += c;
            ++digit;
        } else {
            // A separator shows only after a printed digit.
            body += printed ? (slot == 'G' ? groupChar : QLatin1Char(',')) : QLatin1Char(' ');
        }
    }
    if (model.hasDecimal) {
        body += model.decimalSlot == 'D' ? decimalChar : QLatin1Char('.');
        body += QLatin1String(fraction.data(), fractionShown);
    }

    // The sign is attached to the trimmed digits and the result padded back on the left: -42 with
    // '9999' gives '42', then '-42', then '  -42' at width 5.
    const QString content = stripBlanks(body);
    QString out;
    switch (model.sign) {
    case NumberModel::Sign::None:
        out = (negative ? QLatin1Char('-') : QLatin1Char(' ')) + content;
        break;
    case NumberModel::Sign::LeadingS:
        out = (negative ? QLatin1Char('-') : QLatin1Char('+')) + content;
        break;
    case NumberModel::Sign::TrailingS:
        out = content + (negative ? QLatin1Char('-') : QLatin1Char('+'));
        break;
    case NumberModel::Sign::TrailingMinus:
        out = content + (negative ? QLatin1Char('-') : QLatin1Char(' '));
        break;
    case NumberModel::Sign::Brackets:
        out = negative ? QLatin1Char('<') + content + QLatin1Char('>')
                       : QLatin1Char(' ') + content + QLatin1Char(' ');
        break;
    }
    // Longer output is never cut; FM then drops all padding, so 'FM9999' gives '42'.
    if (out.size() < model.width)
        out.prepend(QString(model.width - out.size(), QLatin1Char(' ')));
    return model.fillMode ? stripBlanks(out) : out;
}

Decimal parseNumberWithModel(QStringView text, const NumberModel &model, QChar decimalChar, QChar groupChar)
{
    // Every mismatch between text and model throws ORA-01722.
    const auto fail = [] { throw OracleError(ora::invalidNumber); };
    QString s = stripBlanks(text.toString());
    if (model.textMinimum) {
        const QByteArray latin = s.toLatin1();
        const auto parsed = Decimal::parse(std::string_view(latin.constData(), std::size_t(latin.size())),
                                           char(decimalChar.toLatin1()));
        // A decimal character outside ASCII fails even when the parse succeeded.
        if (!parsed || decimalChar.unicode() > 0x7f)
            fail();
        return *parsed;
    }
    bool negative = false;
    const auto takeFirst = [&](QChar c) {
        if (!s.isEmpty() && s.front() == c) {
            s.remove(0, 1);
            return true;
        }
        return false;
    };
    const auto takeLast = [&](QChar c) {
        if (!s.isEmpty() && s.back() == c) {
            s.chop(1);
            return true;
        }
        return false;
    };
    switch (model.sign) {
    case NumberModel::Sign::Brackets:
        // Brackets count only as a pair; a lone '<' stays and later fails as a non-digit.
        if (s.startsWith(QLatin1Char('<')) && s.endsWith(QLatin1Char('>'))) {
            s = s.mid(1, s.size() - 2);
            negative = true;
        }
        break;
    case NumberModel::Sign::TrailingMinus:
        negative = takeLast(QLatin1Char('-'));
        break;
    case NumberModel::Sign::TrailingS:
        negative = takeLast(QLatin1Char('-'));
        if (!negative)
            takeLast(QLatin1Char('+'));
        break;
    case NumberModel::Sign::LeadingS:
    // Both accept an optional leading '-' or '+', so 'S999' also reads '42' without a sign.
    case NumberModel::Sign::None:
        negative = takeFirst(QLatin1Char('-'));
        if (!negative)
            takeFirst(QLatin1Char('+'));
        break;
    }
    // Trimmed again because blanks may sit between the sign and the digits.
    s = stripBlanks(s);

    const bool nlsGroup =
        std::find(model.integerSlots.begin(), model.integerSlots.end(), 'G') != model.integerSlots.end();
    const bool hasGroup = nlsGroup || std::find(model.integerSlots.begin(), model.integerSlots.end(), ',') !=
                                          model.integerSlots.end();
    // A G in the model selects the NLS group character, otherwise ','; a model without group slots
    // rejects any group mark.
    const QChar group = nlsGroup ? groupChar : QLatin1Char(',');
    const QChar point = model.decimalSlot == 'D' ? decimalChar : QLatin1Char('.');
    // Rebuilt as '-', digits and '.' so that Decimal::parse reads it whatever the NLS characters
    // are.
    std::string plain = negative ? "-" : "";
    int integerDigits = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    for (QChar c : s) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            plain.push_back(char(c.unicode()));
            ++(inFraction ? fractionDigits : integerDigits);
        } else if (c == point && model.hasDecimal && !inFraction) {
            inFraction = true;
            plain.push_back('.');
        } else if (c == group && hasGroup && !inFraction && integerDigits > 0) {
            continue;
        } else {
            fail();
        }
    }
    // Empty text fails, as do surplus digits: '123.456' with '999D99' has three fraction digits
    // for two slots.
    if (integerDigits + fractionDigits == 0 || integerDigits > model.integerDigitSlots() ||
        fractionDigits > int(model.fractionSlots.size()))
        fail();
    const auto parsed = Decimal::parse(plain);
    if (!parsed)
        fail();
    return *parsed;
}

} // namespace zanto::engine::oracle
