// Character functions. Lengths and positions count characters (code points),
// as Oracle does in a Unicode database; numbers and dates given to them are
// converted to text first.
#include "enterprise/functions/Call.h"
#include "enterprise/functions/FunctionList.h"

#include <algorithm>
#include <string>

namespace zanto::engine::oracle
{

namespace
{

// VARCHAR2's limit with MAX_STRING_SIZE=EXTENDED: padding stops there, so a
// huge length cannot exhaust memory.
constexpr qint64 kMaxPaddedLength = 32767;

// toStdU32String turns each surrogate pair into one element, so the sizes and indexes below count
// code points.
std::u32string characters(const QString &text)
{
    return text.toStdU32String();
}

QString fromCharacters(const std::u32string &text)
{
    return QString::fromStdU32String(text);
}

// Shared by LPAD and RPAD. Any null argument, or a target length below 1, gives null. Shorter text
// is filled by repeating the padding and cutting the fill to size. RPAD('ab', 5, 'xy'): the fill
// is 5 - 2 = 3 long, so 'xyxy' is cut to 'xyx' and the result is 'abxyx'. LPAD with the same
// arguments gives 'xyxab'.
void pad(Call &call, bool onTheLeft)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    // The cap is applied before the test for a length below 1, so any length above 32767 pads only
    // to 32767 characters.
    const qint64 length = std::min(call.wholeNumber(1), kMaxPaddedLength);
    if (length < 1) {
        call.setNull();
        return;
    }
    const std::u32string text = characters(call.text(0));
    // Longer text is cut to its leftmost characters, by LPAD as by RPAD.
    if (qint64(text.size()) >= length) {
        call.setText(fromCharacters(text.substr(0, std::size_t(length))));
        return;
    }
    const std::u32string padding = call.argc() > 2 ? characters(call.text(2)) : std::u32string(U" ");
    std::u32string fill;
    const std::size_t fillLength = std::size_t(length) - text.size();
    while (fill.size() < fillLength)
        fill += padding;
    fill.resize(fillLength);
    call.setText(fromCharacters(onTheLeft ? fill + text : text + fill));
}

enum class TrimSide { Leading, Trailing, Both };

// Strips every character found in set from the chosen ends. start never passes end, so a text made
// wholly of set characters becomes empty. For example, "xxaxx" with set "x" on both sides gives
// "a".
std::u32string trimmed(const std::u32string &text, const std::u32string &set, TrimSide side)
{
    std::size_t start = 0;
    std::size_t end = text.size();
    if (side != TrimSide::Trailing) {
        while (start < end && set.find(text[start]) != std::u32string::npos)
            ++start;
    }
    if (side != TrimSide::Leading) {
        while (end > start && set.find(text[end - 1]) != std::u32string::npos)
            --end;
    }
    return text.substr(start, end - start);
}

void trimSet(Call &call, TrimSide side)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    // For LTRIM and RTRIM, the second argument is a set of characters, each removed wherever it
    // appears at the end being trimmed. The set defaults to a single space.
    const std::u32string set = call.argc() > 1 ? characters(call.text(1)) : std::u32string(U" ");
    call.setText(fromCharacters(trimmed(characters(call.text(0)), set, side)));
}

} // namespace

void oraLpad(Call &call)
{
    pad(call, true);
}

void oraRpad(Call &call)
{
    pad(call, false);
}

// SUBSTR: position 0 counts as 1, and a negative position counts back from the end. For 'abcdef'
// at -3, start is 6 - 3 = 3, giving 'def'; with a count of 2, it gives 'de'. A start outside the
// text gives null.
void oraSubstr(Call &call)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    const std::u32string text = characters(call.text(0));
    const qint64 length = qint64(text.size());
    qint64 position = call.wholeNumber(1);
    if (position == 0)
        position = 1;
    const qint64 start = position > 0 ? position - 1 : length + position;
    if (start < 0 || start >= length) {
        call.setNull();
        return;
    }
    // A count that runs past the end is clipped to length - start.
    const qint64 count = call.argc() > 2 ? call.wholeNumber(2) : length - start;
    if (count < 1) {
        call.setNull();
        return;
    }
    call.setText(
        fromCharacters(text.substr(std::size_t(start), std::size_t(std::min(count, length - start)))));
}

void oraInstr(Call &call)
{
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    // The occurrence is checked before anything else is read, and the error message quotes the
    // fourth argument's text.
    const qint64 occurrence = call.argc() > 3 ? call.wholeNumber(3) : 1;
    if (occurrence <= 0)
        throw OracleError(
            QStringLiteral("ORA-01428: argument '%1' is out of range").arg(call.text(3)).toStdString());
    const qint64 position = call.argc() > 2 ? call.wholeNumber(2) : 1;
    const std::u32string text = characters(call.text(0));
    const std::u32string wanted = characters(call.text(1));
    const qint64 length = qint64(text.size());
    // When the wanted text is longer than the text, lastStart is negative, so neither loop runs
    // and the result is 0.
    const qint64 lastStart = length - qint64(wanted.size());
    const auto matchesAt = [&](qint64 at) {
        return text.compare(std::size_t(at), wanted.size(), wanted) == 0;
    };
    qint64 remaining = occurrence;
    if (position > 0) {
        // INSTR('banana', 'an', 1, 2): a match at index 1 leaves remaining at 1, and the match at
        // index 3 brings it to 0, so the result is 4.
        for (qint64 at = position - 1; at <= lastStart; ++at) {
            if (matchesAt(at) && --remaining == 0) {
                call.setNumber(Number::fromInteger(at + 1));
                return;
            }
        }
    } else if (position < 0) {
        // Backwards from |position| characters before the end; the answer
        // still counts from the start.
        for (qint64 at = std::min(length + position, lastStart); at >= 0; --at) {
            // INSTR('banana', 'an', -1): lastStart is 6 - 2 = 4, so the search starts at min(5, 4)
            // = 4. 'na' fails there, and index 3 matches, so the result is 4.
            if (matchesAt(at) && --remaining == 0) {
                call.setNumber(Number::fromInteger(at + 1));
                return;
            }
        }
    }
    // Position 0 finds nothing, like a search that fails.
    call.setNumber(Number::fromInteger(0));
}

void oraLength(Call &call)
{
    if (call.isNull(0)) {
        call.setNull();
        return;
    }
    // The length counts code points, so a character outside the basic plane counts as 1.
    call.setNumber(Number::fromInteger(qint64(characters(call.text(0)).size())));
}

void oraReplace(Call &call)
{
    if (call.isNull(0)) {
        call.setNull();
        return;
    }
    // A null search string leaves the text unchanged. A missing or null replacement deletes each
    // occurrence.
    QString text = call.text(0);
    if (!call.isNull(1)) {
        const QString replacement = call.argc() > 2 && !call.isNull(2) ? call.text(2) : QString();
        text.replace(call.text(1), replacement);
    }
    call.setText(text);
}

void oraTrim(Call &call)
{
    trimSet(call, TrimSide::Both);
}

void oraTrimSpec(Call &call)
{
    if (call.isNull(0) || call.isNull(2)) {
        call.setNull();
        return;
    }
    // The argument order is mode, set, text. The mode is matched after trimming and upper-casing,
    // so ' leading ' is accepted.
    const QString mode = call.text(0).trimmed().toUpper();
    TrimSide side = TrimSide::Both;
    if (mode == QLatin1String("LEADING"))
        side = TrimSide::Leading;
    else if (mode == QLatin1String("TRAILING"))
        side = TrimSide::Trailing;
    else if (mode != QLatin1String("BOTH"))
        throw OracleError("ORA-30000: missing either trim specification or char expression in TRIM");
    // A null set means a space, and the set must hold exactly one code point; both an empty set
    // and 'xy' raise the error.
    const std::u32string set = call.isNull(1) ? std::u32string(U" ") : characters(call.text(1));
    if (set.size() != 1)
        throw OracleError(ora::trimSetTooLong);
    call.setText(fromCharacters(trimmed(characters(call.text(2)), set, side)));
}

void oraLtrim(Call &call)
{
    trimSet(call, TrimSide::Leading);
}

void oraRtrim(Call &call)
{
    trimSet(call, TrimSide::Trailing);
}

void oraUpper(Call &call)
{
    if (call.isNull(0))
        call.setNull();
    else
        call.setText(call.text(0).toUpper());
}

void oraLower(Call &call)
{
    if (call.isNull(0))
        call.setNull();
    else
        call.setText(call.text(0).toLower());
}

void oraConcat(Call &call)
{
    QString result;
    // Nulls contribute nothing, and the result is set as text even when every argument is null.
    for (int i = 0; i < call.argc(); ++i) {
        if (!call.isNull(i))
            result += call.text(i);
    }
    call.setText(result);
}

} // namespace zanto::engine::oracle
