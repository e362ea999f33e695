/*
 * Turns Oracle date format models into token lists and uses them in both directions.
 * parseDateModel splits a model into DateTokens, formatDate renders a date through those tokens
 * with the session's day and month names, and parseDate reads text back into a date. Parsing fills
 * a Fields record element by element and range-checks each number as it arrives. assemble then
 * builds the date once the whole input has been consumed, with defaults for anything the model or
 * input left out. FM and FX are toggled while the model is read, so each token carries the padding
 * and exactness rules in force where it was written.
 */
#include "enterprise/functions/DateFormat.h"

#include "enterprise/functions/DateMath.h"
#include "enterprise/functions/OracleError.h"

#include <array>
#include <optional>

namespace zanto::engine::oracle
{

namespace
{

// Pairs a model spelling with the element it denotes; several spellings may share one element, as
// HH and HH12 both give Hour12.
struct ElementSpelling {
    const char *name;
    DateElement element;
};

// Longest spellings first, so that MONTH wins over MON and DDD over DD.
constexpr ElementSpelling kElements[] = {
    {"SSSSS", DateElement::SecondsOfDay},
    {"MONTH", DateElement::MonthName},
    {"A.M.", DateElement::MeridianWithDots},
    {"P.M.", DateElement::MeridianWithDots},
    {"HH24", DateElement::Hour24},
    {"HH12", DateElement::Hour12},
    {"YYYY", DateElement::Year4},
    {"RRRR", DateElement::RoundYear4},
    {"IYYY", DateElement::IsoYear4},
    {"DDD", DateElement::YearDay},
    {"DAY", DateElement::DayName},
    {"MON", DateElement::MonthAbbreviation},
    {"YYY", DateElement::Year3},
    {"IYY", DateElement::IsoYear3},
    {"HH", DateElement::Hour12},
    {"MI", DateElement::Minute},
    {"SS", DateElement::Second},
    {"MM", DateElement::Month},
    {"DD", DateElement::MonthDay},
    {"DY", DateElement::DayAbbreviation},
    {"RR", DateElement::RoundYear2},
    {"YY", DateElement::Year2},
    {"IY", DateElement::IsoYear2},
    {"WW", DateElement::YearWeek},
    {"IW", DateElement::IsoWeek},
    {"RM", DateElement::RomanMonth},
    {"AM", DateElement::Meridian},
    {"PM", DateElement::Meridian},
    {"Q", DateElement::Quarter},
    {"W", DateElement::MonthWeek},
    {"D", DateElement::WeekDay},
    {"J", DateElement::Julian},
    {"Y", DateElement::Year1},
};

// Indexed by month minus one; used to print RM and, in parseDate, to read it back.
constexpr std::array<const char *, 12> kRomanMonths = {"I",   "II",   "III", "IV", "V",  "VI",
                                                       "VII", "VIII", "IX",  "X",  "XI", "XII"};

// Case-insensitive test of whether `word` appears at offset `at` of `text`.
bool startsWith(QStringView text, qsizetype at, QLatin1String word)
{
    return text.mid(at).startsWith(word, Qt::CaseInsensitive);
}

// The three case styles a spelled element can be written in: letterCaseOf reads the style from the
// model text, and inCase applies it to an upper-case word.
enum class LetterCase { Upper, Capitalized, Lower };

// Looks only at the first two letters as written. A lower-case first letter gives Lower; otherwise
// a lower-case second letter gives Capitalized; otherwise the result is Upper. For example 'Month'
// gives Capitalized, 'month' gives Lower and 'MOnth' gives Upper.
LetterCase letterCaseOf(const QString &written)
{
    QChar letters[2];
    int found = 0;
    for (QChar c : written) {
        if (c.isLetter() && found < 2)
            letters[found++] = c;
    }
    if (found > 0 && letters[0].isLower())
        return LetterCase::Lower;
    if (found > 1 && letters[1].isLower())
        return LetterCase::Capitalized;
    return LetterCase::Upper;
}

// Expects the word in upper case, as the AM/PM literals below are written.
QString inCase(const QString &upperWord, LetterCase letterCase)
{
    switch (letterCase) {
    case LetterCase::Upper:
        return upperWord;
    case LetterCase::Lower:
        return upperWord.toLower();
    case LetterCase::Capitalized:
        // Keeps the first character as given and lowers the rest: 'MONDAY' becomes 'Monday',
        // 'A.M.' becomes 'A.m.'.
        return upperWord.left(1) + upperWord.mid(1).toLower();
    }
    return upperWord;
}

// Right-pads a spelled word with spaces to `width` unless FM is on: with width 9, 'MAY' gains six
// blanks. Words already at or over the width are returned unchanged.
QString padded(QString word, int width, bool fillMode)
{
    if (!fillMode && word.size() < width)
        word.append(QString(width - word.size(), QLatin1Char(' ')));
    return word;
}

// Left-pads with zeros to `width` unless FM is on: 7 with width 2 gives '07', or '7' under FM.
// Longer values are never cut, so 12345 with width 4 keeps all five digits.
QString number(qint64 value, int width, bool fillMode)
{
    QString text = QString::number(value);
    if (!fillMode && text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char('0')));
    return text;
}

// The only characters skipped between input elements; other separators are consumed by Punctuation
// tokens.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

// How many digits a numeric element may read from TO_DATE input.
struct Widths {
    int nominal; // when another number follows without a separator
    // The limit used when the next token is not numeric or there is no next token.
    int maximum;
};

// A value marks the numeric elements, which parseDate reads as digits and passes to assignNumber.
// nullopt marks elements read as words or literals, or not accepted in input at all. Only RR has
// different nominal and maximum widths.
std::optional<Widths> inputWidths(DateElement element)
{
    switch (element) {
    case DateElement::Year4:
    case DateElement::RoundYear4:
        return Widths{4, 4};
    case DateElement::Year3:
        return Widths{3, 3};
    case DateElement::Year2:
        return Widths{2, 2};
    case DateElement::RoundYear2:
        // RR also takes a four-digit year as it is.
        return Widths{2, 4};
    case DateElement::Year1:
    case DateElement::WeekDay:
        return Widths{1, 1};
    case DateElement::Month:
    case DateElement::MonthDay:
    case DateElement::Hour12:
    case DateElement::Hour24:
    case DateElement::Minute:
    case DateElement::Second:
        return Widths{2, 2};
    case DateElement::YearDay:
        return Widths{3, 3};
    case DateElement::SecondsOfDay:
        return Widths{5, 5};
    case DateElement::Julian:
        return Widths{7, 7};
    default:
        return std::nullopt;
    }
}

// Oracle's RR: a two-digit year lands in the century that keeps it within
// 50 years of the current year.
int roundYear(int twoDigits, int currentYear)
{
    const int currentTwoDigits = currentYear % 100;
    const int century = currentYear - currentTwoDigits;
    // With current year 2024: currentTwoDigits is 24 and century is 2000, so RR 10 gives 2010 and
    // RR 75 gives 1975. With current year 2075: RR 10 gives 2110 and RR 75 gives 2075.
    if (twoDigits < 50)
        return currentTwoDigits < 50 ? century + twoDigits : century + 100 + twoDigits;
    return currentTwoDigits < 50 ? century - 100 + twoDigits : century + twoDigits;
}

// Values read so far by parseDate, each unset until its element is seen; a later element of the
// same kind overwrites an earlier one. assemble sets the priorities: julian decides the date over
// everything else, dayOfYear beats month and day, and hour24 beats hour12. secondsOfDay sets all
// three time parts, but a 24- or 12-hour element then replaces its hour.
struct Fields {
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> dayOfYear;
    std::optional<int> julian;
    std::optional<int> hour12;
    std::optional<int> hour24;
    std::optional<int> minute;
    std::optional<int> second;
    std::optional<int> secondsOfDay;
    // Set only by an AM/PM element; true for PM.
    std::optional<bool> afternoon;
};

// Returns the value unchanged when it lies within low..high inclusive; otherwise throws the given
// Oracle error.
int checked(int value, int low, int high, const char *error)
{
    if (value < low || value > high)
        throw OracleError(error);
    return value;
}

// Stores one numeric element's value into fields, using `today` to supply the missing leading
// digits of short years. `digits` is the count actually read, which only RR and RRRR use.
void assignNumber(Fields &fields, DateElement element, int value, int digits, const QDate &today)
{
    const int year = today.year();
    switch (element) {
    case DateElement::Year4:
        fields.year = value;
        break;
    case DateElement::Year3:
        // Y, YY and YYY keep the current year's higher digits: in 2024, YYY 987 gives 2987, YY 5
        // gives 2005 and Y 9 gives 2029.
        fields.year = year - year % 1000 + value;
        break;
    case DateElement::Year2:
        fields.year = year - year % 100 + value;
        break;
    case DateElement::Year1:
        fields.year = year - year % 10 + value;
        break;
    case DateElement::RoundYear2:
    case DateElement::RoundYear4:
        // The 50-year window applies only when at most two digits were read, so '95' is rounded
        // while '1995' is taken as is. This is how RR's maximum width of 4 lets it accept
        // four-digit years.
        fields.year = digits <= 2 ? roundYear(value, year) : value;
        break;
    case DateElement::Month:
        fields.month = checked(value, 1, 12, ora::notAValidMonth);
        break;
    case DateElement::WeekDay:
        // The day of the week is checked for range only: the date comes from
        // the other elements.
        checked(value, 1, 7, ora::notAValidDayOfWeek);
        break;
    case DateElement::MonthDay:
        fields.day = checked(value, 1, 31, ora::dayOfMonthRange);
        break;
    case DateElement::YearDay:
        fields.dayOfYear = checked(value, 1, 366, ora::dayOfYearRange);
        break;
    case DateElement::Julian:
        fields.julian = checked(value, 1, 5373484, ora::julianDateRange);
        break;
    case DateElement::Hour12:
        fields.hour12 = checked(value, 1, 12, ora::hour12Range);
        break;
    case DateElement::Hour24:
        fields.hour24 = checked(value, 0, 23, ora::hour24Range);
        break;
    case DateElement::Minute:
        fields.minute = checked(value, 0, 59, ora::minuteRange);
        break;
    case DateElement::Second:
        fields.second = checked(value, 0, 59, ora::secondRange);
        break;
    case DateElement::SecondsOfDay:
        fields.secondsOfDay = checked(value, 0, 86399, ora::secondsOfDayRange);
        break;
    // Unreached from parseDate, which calls this only for elements that inputWidths accepts, and
    // each of those has a case above.
    default:
        break;
    }
}

// Index of the longest name found at `at` (case-insensitive), advancing `at`.
template <std::size_t N>
std::optional<int> matchName(QStringView input, qsizetype &at,
                             std::initializer_list<const std::array<QString, N> *> lists)
{
    // Keeps the longest match across all lists, the first of equal length winning. The index
    // returned is the position in whichever list matched, so lists passed together must be in the
    // same order.
    std::optional<int> best;
    qsizetype bestLength = 0;
    for (const auto *list : lists) {
        for (std::size_t i = 0; i < N; ++i) {
            const QString &name = (*list)[i];
            if (name.size() > bestLength && input.mid(at).startsWith(name, Qt::CaseInsensitive)) {
                best = int(i);
                bestLength = name.size();
            }
        }
    }
    // With no match, bestLength stays 0, so `at` is unchanged and nullopt is returned.
    at += bestLength;
    return best;
}

// Builds the result from the parsed fields, resolving the date part and the time part
// independently. Impossible combinations throw instead of rolling over.
QDateTime assemble(const Fields &fields, const QDate &today)
{
    QDate date;
    // A Julian day fixes the whole date, so any year, month, day or day of year also read is
    // ignored.
    if (fields.julian) {
        date = QDate::fromJulianDay(*fields.julian);
        if (date.year() < 1)
            throw OracleError(ora::yearRange);
    } else {
        // Missing parts default to the current year and month and day 1: with today 2024-03-15 and
        // a model of just 'DD' reading 20, the result is 2024-03-20.
        const int year = fields.year.value_or(today.year());
        if (year < 1 || year > 9999)
            throw OracleError(ora::yearRange);
        if (fields.dayOfYear) {
            // assignNumber bounded the day of year only by 366; the real length of the year is
            // checked here.
            if (*fields.dayOfYear > QDate(year, 1, 1).daysInYear())
                throw OracleError(ora::dayOfYearRange);
            date = QDate(year, 1, 1).addDays(*fields.dayOfYear - 1);
        } else {
            const int month = fields.month.value_or(today.month());
            const int day = fields.day.value_or(1);
            // The day was bounded only by 31 when read; here 31 with month 4 throws instead of
            // becoming 1 May.
            if (day > QDate(year, month, 1).daysInMonth())
                throw OracleError(ora::dateNotValidForMonth);
            date = QDate(year, month, day);
        }
    }
    int hour = 0;
    int minute = fields.minute.value_or(0);
    int second = fields.second.value_or(0);
    // SSSSS is split into parts: 45296 gives 12:34:56, replacing any MI or SS that was read.
    if (fields.secondsOfDay) {
        hour = *fields.secondsOfDay / 3600;
        minute = *fields.secondsOfDay / 60 % 60;
        second = *fields.secondsOfDay % 60;
    }
    // HH24 wins over HH12, and an AM/PM read alongside HH24 has no effect.
    if (fields.hour24) {
        hour = *fields.hour24;
    } else if (fields.hour12) {
        // Without AM/PM the hour is taken as written: '12' is noon.
        hour = *fields.hour12;
        // With AM/PM, 12 becomes 0 or 12, and other hours gain 12 only for PM: 12 AM gives 0, 12
        // PM gives 12, 7 PM gives 19.
        if (fields.afternoon)
            hour = *fields.afternoon ? (hour % 12) + 12 : hour % 12;
    }
    // makeDateTime gives a UTC QDateTime.
    return makeDateTime(date, QTime(hour, minute, second));
}

} // namespace

// Scans the model left to right, consuming at each position a quoted literal, punctuation, an FM
// or FX switch, or the longest element spelling in kElements. Each token records the FM and FX
// state in force when it was read, so in 'FMDD-MM' every token is in fill mode.
std::vector<DateToken> parseDateModel(QStringView model)
{
    std::vector<DateToken> tokens;
    bool fillMode = false;
    bool exact = false;
    qsizetype i = 0;
    while (i < model.size()) {
        const QChar c = model[i];
        if (c == QLatin1Char('"')) {
            const qsizetype close = model.indexOf(QLatin1Char('"'), i + 1);
            // A quote without a closing quote rejects the model; otherwise the text between the
            // quotes becomes one literal token.
            if (close < 0)
                throw OracleError(ora::dateFormatNotRecognized);
            tokens.push_back(
                {DateElement::Quoted, model.mid(i + 1, close - i - 1).toString(), fillMode, exact});
            i = close + 1;
            continue;
        }
        // Blanks count as punctuation here, so 'YYYY MM' yields a Punctuation token holding one
        // space.
        if (!c.isLetterOrNumber()) {
            // A run of punctuation is one token: in input it matches any run.
            if (!tokens.empty() && tokens.back().element == DateElement::Punctuation)
                tokens.back().text += c;
            else
                tokens.push_back({DateElement::Punctuation, QString(c), fillMode, exact});
            ++i;
            continue;
        }
        if (startsWith(model, i, QLatin1String("FM"))) {
            // FM and FX toggle rather than set, so a second occurrence turns the mode off for the
            // tokens after it.
            fillMode = !fillMode;
            i += 2;
            continue;
        }
        if (startsWith(model, i, QLatin1String("FX"))) {
            exact = !exact;
            i += 2;
            continue;
        }
        bool matched = false;
        // The first hit is the longest spelling because of the table's order: 'DDD' is YearDay,
        // not DD followed by D.
        for (const ElementSpelling &spelling : kElements) {
            const QLatin1String name(spelling.name);
            if (startsWith(model, i, name)) {
                // The text keeps the model's own letter case, which formatDate reads through
                // letterCaseOf.
                tokens.push_back({spelling.element, model.mid(i, name.size()).toString(), fillMode, exact});
                i += name.size();
                matched = true;
                break;
            }
        }
        // Any other letter or digit, such as a stray 'X' or '1', rejects the whole model.
        if (!matched)
            throw OracleError(ora::dateFormatNotRecognized);
    }
    return tokens;
}

// Renders each token in turn and concatenates the pieces. Numbers are zero-padded to the element's
// width, and names are padded to the language's longest name, unless the token is in fill mode.
QString formatDate(const QDateTime &value, const std::vector<DateToken> &model, const DateLanguage &language)
{
    const QDate date = value.date();
    const QTime time = value.time();
    // QDate counts Monday 1 to Sunday 7; the modulo moves Sunday to 0 so the value can index the
    // language's day tables.
    const int weekDayIndex = date.dayOfWeek() % 7; // Sunday = 0
    int isoYear = 0;
    // ISO week and ISO year come from one call because the ISO year can differ from the calendar
    // year near New Year: 2021-01-01 is in ISO week 53 of 2020.
    const int isoWeek = date.weekNumber(&isoYear);
    // Midnight and noon print as 12: 00:30 gives 12 and 13:30 gives 01.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    QString out;
    for (const DateToken &token : model) {
        const bool fm = token.fillMode;
        // Spelled elements use this; numbers and literals ignore it.
        const LetterCase letterCase = letterCaseOf(token.text);
        switch (token.element) {
        case DateElement::Punctuation:
        case DateElement::Quoted:
            out += token.text;
            break;
        case DateElement::Year4:
        case DateElement::RoundYear4:
            out += number(date.year(), 4, fm);
            break;
        case DateElement::Year3:
            out += number(date.year() % 1000, 3, fm);
            break;
        case DateElement::Year2:
        case DateElement::RoundYear2:
            out += number(date.year() % 100, 2, fm);
            break;
        case DateElement::Year1:
            out += number(date.year() % 10, 1, fm);
            break;
        case DateElement::IsoYear4:
            out += number(isoYear, 4, fm);
            break;
        case DateElement::IsoYear3:
            out += number(isoYear % 1000, 3, fm);
            break;
        case DateElement::IsoYear2:
            out += number(isoYear % 100, 2, fm);
            break;
        case DateElement::Quarter:
            // Months 1 to 3 give quarter 1, months 4 to 6 give 2, and so on.
            out += number((date.month() - 1) / 3 + 1, 1, fm);
            break;
        case DateElement::Month:
            out += number(date.month(), 2, fm);
            break;
        case DateElement::MonthAbbreviation:
            out += inCase(language.monthAbbreviations[std::size_t(date.month() - 1)], letterCase);
            break;
        case DateElement::MonthName:
            out += padded(inCase(language.months[std::size_t(date.month() - 1)], letterCase),
                          language.longestMonth, fm);
            break;
        case DateElement::RomanMonth: {
            const QString roman = QLatin1String(kRomanMonths[std::size_t(date.month() - 1)]);
            // Roman numerals come out only in upper or lower case, Capitalized printing as upper;
            // the padding width is 4, the length of VIII.
            out += padded(letterCase == LetterCase::Lower ? roman.toLower() : roman, 4, fm);
            break;
        }
        case DateElement::YearWeek:
            // WW counts seven-day blocks from 1 January, not calendar weeks: days 1 to 7 are week
            // 1, and day 8 starts week 2.
            out += number((date.dayOfYear() - 1) / 7 + 1, 2, fm);
            break;
        case DateElement::IsoWeek:
            out += number(isoWeek, 2, fm);
            break;
        case DateElement::MonthWeek:
            // W counts the same way within the month: the 8th to the 14th are week 2.
            out += number((date.day() - 1) / 7 + 1, 1, fm);
            break;
        case DateElement::WeekDay:
            // Sunday is day 1, as in territories AMERICA and BRAZIL.
            out += number(weekDayIndex + 1, 1, fm);
            break;
        case DateElement::MonthDay:
            out += number(date.day(), 2, fm);
            break;
        case DateElement::YearDay:
            out += number(date.dayOfYear(), 3, fm);
            break;
        case DateElement::DayAbbreviation:
            out += inCase(language.dayAbbreviations[std::size_t(weekDayIndex)], letterCase);
            break;
        case DateElement::DayName:
            out +=
                padded(inCase(language.days[std::size_t(weekDayIndex)], letterCase), language.longestDay, fm);
            break;
        case DateElement::Julian:
            out += number(date.toJulianDay(), 7, fm);
            break;
        case DateElement::Hour12:
            out += number(hour12, 2, fm);
            break;
        case DateElement::Hour24:
            out += number(time.hour(), 2, fm);
            break;
        case DateElement::Minute:
            out += number(time.minute(), 2, fm);
            break;
        case DateElement::Second:
            out += number(time.second(), 2, fm);
            break;
        case DateElement::SecondsOfDay:
            // Whole seconds since midnight; milliseconds are dropped by the integer division.
            out += number(time.msecsSinceStartOfDay() / 1000, 5, fm);
            break;
        case DateElement::Meridian:
            // Follows the model's case, so a model 'pm' prints 'am' or 'pm' in lower case.
            out += inCase(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), letterCase);
            break;
        case DateElement::MeridianWithDots:
            out += inCase(time.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), letterCase);
            break;
        }
    }
    return out;
}

// Parses the model again on every call; the token overload lets a parsed model be reused.
QString formatDate(const QDateTime &value, QStringView model, const DateLanguage &language)
{
    return formatDate(value, parseDateModel(model), language);
}

// Walks the model tokens over the input with one cursor, `at`, storing numbers and names into
// Fields; assemble builds the date at the end. Without FX the walk stops early once only blanks
// remain. FX is checked per token, and the last token processed decides whether trailing blanks
// may be skipped.
QDateTime parseDate(QStringView input, QStringView model, const DateLanguage &language, const QDateTime &now)
{
    const std::vector<DateToken> tokens = parseDateModel(model);
    const QDate today = now.date();
    Fields fields;
    qsizetype at = 0;
    bool exactNow = false;
    // Skips nothing while the current token is under FX, since exactNow follows each token.
    const auto skipBlanks = [&] {
        while (!exactNow && at < input.size() && isBlank(input[at]))
            ++at;
    };
    // Looks ahead without moving the cursor.
    const auto onlyBlanksLeft = [&] {
        for (qsizetype i = at; i < input.size(); ++i) {
            if (!isBlank(input[i]))
                return false;
        }
        return true;
    };
    bool exactAtEnd = false;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const DateToken &token = tokens[index];
        exactAtEnd = token.exact;
        exactNow = token.exact;
        // Under FX, running out of input before the model ends is an error. Literals must match
        // character for character, blanks included, instead of as any run of punctuation.
        if (token.exact) {
            if (at >= input.size())
                throw OracleError(ora::inputTooShort);
            if (token.element == DateElement::Punctuation || token.element == DateElement::Quoted) {
                if (!input.mid(at).startsWith(token.text, Qt::CaseInsensitive))
                    throw OracleError(ora::literalMismatch);
                at += token.text.size();
                continue;
            }
        } else if (onlyBlanksLeft()) {
            break;
        }
        if (const auto widths = inputWidths(token.element)) {
            skipBlanks();
            // An element followed directly by another numeric element reads only its nominal
            // width, so 'YYYYMMDD' splits '20240105' into 2024, 01 and 05. A numeric element
            // before punctuation or at the end may read up to its maximum.
            const bool numberFollows = index + 1 < tokens.size() && inputWidths(tokens[index + 1].element);
            const int width = numberFollows || token.exact ? widths->nominal : widths->maximum;
            int value = 0;
            int digits = 0;
            while (digits < width && at < input.size() && input[at] >= QLatin1Char('0') &&
                   input[at] <= QLatin1Char('9')) {
                value = value * 10 + (input[at].unicode() - '0');
                ++digits;
                ++at;
            }
            // No digits at all is an error. Fewer digits than the width are accepted unless FX is
            // on without FM.
            if (digits == 0)
                throw OracleError(ora::nonNumericFound);
            if (token.exact && !token.fillMode && digits != width)
                throw OracleError(ora::numericLengthMismatch);
            assignNumber(fields, token.element, value, digits, today);
            continue;
        }
        switch (token.element) {
        case DateElement::Punctuation:
            // Without FX, one Punctuation token consumes every following non-alphanumeric
            // character, whatever it is: a model '-' accepts '/', ' . ' or nothing at all.
            while (at < input.size() && !input[at].isLetterOrNumber())
                ++at;
            break;
        case DateElement::Quoted:
            skipBlanks();
            // Quoted text is compared without its surrounding blanks and regardless of case;
            // blanks before it in the input were skipped just above.
            if (input.mid(at).startsWith(token.text.trimmed(), Qt::CaseInsensitive))
                at += token.text.trimmed().size();
            else
                throw OracleError(ora::literalMismatch);
            break;
        case DateElement::MonthAbbreviation:
        case DateElement::MonthName: {
            skipBlanks();
            // MON and MONTH both search the months and monthAbbreviations lists and take the
            // longest match.
            const auto month = matchName(input, at, {&language.months, &language.monthAbbreviations});
            if (!month)
                throw OracleError(ora::notAValidMonth);
            // matchName returns a zero-based index.
            fields.month = *month + 1;
            break;
        }
        case DateElement::RomanMonth: {
            skipBlanks();
            int best = -1;
            qsizetype bestLength = 0;
            // The longest numeral that fits wins, so 'VIII' is month 8, not V followed by 'III'.
            for (std::size_t i = 0; i < kRomanMonths.size(); ++i) {
                const QLatin1String roman(kRomanMonths[i]);
                if (roman.size() > bestLength && startsWith(input, at, roman)) {
                    best = int(i);
                    bestLength = roman.size();
                }
            }
            if (best < 0)
                throw OracleError(ora::notAValidMonth);
            at += bestLength;
            fields.month = best + 1;
            break;
        }
        case DateElement::DayAbbreviation:
        case DateElement::DayName:
            skipBlanks();
            // Checked to be a day name; the date comes from the other elements.
            if (!matchName(input, at, {&language.days, &language.dayAbbreviations}))
                throw OracleError(ora::notAValidDayOfWeek);
            break;
        case DateElement::Meridian:
        case DateElement::MeridianWithDots: {
            skipBlanks();
            bool found = false;
            // Dotted forms are tried first, and any spelling satisfies either element: 'p.m.' is
            // accepted for a model AM.
            for (const char *spelling : {"A.M.", "P.M.", "AM", "PM"}) {
                const QLatin1String word(spelling);
                if (startsWith(input, at, word)) {
                    fields.afternoon = spelling[0] == 'P';
                    at += word.size();
                    found = true;
                    break;
                }
            }
            if (!found)
                throw OracleError(ora::meridianRequired);
            break;
        }
        default:
            // Elements with no input meaning, such as Q, WW, IW, W and the ISO years, are rejected
            // outright.
            throw OracleError(ora::formatNotForInput);
        }
    }
    // After the last token, trailing blanks are skipped only if that token was not under FX.
    // Anything still left means the input is longer than the model.
    exactNow = exactAtEnd;
    skipBlanks();
    if (at < input.size())
        throw OracleError(ora::pictureEndsEarly);
    return assemble(fields, today);
}

} // namespace zanto::engine::oracle
