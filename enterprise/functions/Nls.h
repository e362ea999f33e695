#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace zanto::engine::oracle
{

// Month and day names of one NLS_DATE_LANGUAGE, upper case as Oracle keeps
// them; a format element decides the case they are printed in.
struct DateLanguage {
    std::array<QString, 12> months;
    std::array<QString, 12> monthAbbreviations;
    std::array<QString, 7> days; // Sunday first
    std::array<QString, 7> dayAbbreviations;
    int longestMonth = 0;
    int longestDay = 0;
};

// AMERICAN (also ENGLISH) and BRAZILIAN PORTUGUESE; nullptr for others.
const DateLanguage *findDateLanguage(QStringView name);

// The optional third argument of TO_CHAR, TO_NUMBER and TO_DATE, such as
// NLS_NUMERIC_CHARACTERS=',.' or NLS_DATE_LANGUAGE=AMERICAN.
struct NlsParameters {
    std::optional<QChar> decimalChar;
    std::optional<QChar> groupChar;
    const DateLanguage *dateLanguage = nullptr;
};

enum class NlsUse { Number, Date };

// Throws ORA-12702 for malformed text, unknown values, or a parameter that
// does not apply to the kind of conversion.
NlsParameters parseNlsParameters(QStringView text, NlsUse use);

} // namespace zanto::engine::oracle
