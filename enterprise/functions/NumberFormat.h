#pragma once

#include "enterprise/functions/Decimal.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <vector>

namespace zanto::engine::oracle
{

// A parsed TO_CHAR / TO_NUMBER number format model ('FM999G990D00', 'S999',
// '999PR', 'TM', ...).
struct NumberModel {
    enum class Sign { None, LeadingS, TrailingS, TrailingMinus, Brackets };

    bool fillMode = false;    // FM
    bool blankIfZero = false; // B
    bool textMinimum = false; // TM / TM9: the unformatted text
    Sign sign = Sign::None;
    // '9', '0' and group separators (',' or 'G') left of the decimal, in order.
    std::vector<char> integerSlots;
    bool hasDecimal = false;
    char decimalSlot = '.';          // '.' or 'D'
    std::vector<char> fractionSlots; // '9' and '0'
    int width = 0;                   // output width, overflow fills it with '#'

    int integerDigitSlots() const;
};

// Throws ORA-01481 for models Oracle rejects (two decimals, a group separator
// after the decimal or first, G/D mixed with ','/'.', misplaced signs, ...).
NumberModel parseNumberModel(QStringView model);

QString formatNumber(const Decimal &value, const NumberModel &model, QChar decimalChar, QChar groupChar);

// TO_NUMBER with a model; throws ORA-01722 when the text does not fit it.
Decimal parseNumberWithModel(QStringView text, const NumberModel &model, QChar decimalChar, QChar groupChar);

} // namespace zanto::engine::oracle
