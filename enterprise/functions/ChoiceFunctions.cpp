// NVL, NVL2, COALESCE, DECODE, GREATEST, LEAST: functions that return one of
// their arguments, converted the way Oracle converts it.
#include "enterprise/functions/Call.h"
#include "enterprise/functions/FunctionList.h"

#include <optional>

namespace zanto::engine::oracle
{

namespace
{

// The type Oracle compares in, taken from one leading argument.
enum class Family { Number, Date, Text };

Family familyOf(const Call &call, int index)
{
    if (call.isNumeric(index))
        return Family::Number;
    if (call.isDate(index))
        return Family::Date;
    return Family::Text;
}

struct Converted {
    Number number;
    QDateTime date;
    QByteArray text; // UTF-8: byte order is Oracle's binary comparison
};

Converted convert(const Call &call, int index, Family family)
{
    Converted value;
    switch (family) {
    case Family::Number:
        value.number = call.number(index);
        break;
    case Family::Date:
        value.date = call.date(index);
        break;
    case Family::Text:
        value.text = call.text(index).toUtf8();
        break;
    }
    return value;
}

int compare(const Converted &a, const Converted &b, Family family)
{
    switch (family) {
    case Family::Number:
        return oracle::compare(a.number, b.number);
    case Family::Date:
        return a.date < b.date ? -1 : (b.date < a.date ? 1 : 0);
    case Family::Text:
        return a.text < b.text ? -1 : (b.text < a.text ? 1 : 0);
    }
    return 0;
}

void checkArgumentCount(const Call &call, int minimum)
{
    if (call.argc() < minimum)
        throw OracleError(ora::notEnoughArguments);
}

// GREATEST (direction 1) and LEAST (-1): everything is converted to the type
// of the first argument; any NULL makes the result NULL.
void pickExtreme(Call &call, int direction)
{
    checkArgumentCount(call, 1);
    if (call.anyNull()) {
        call.setNull();
        return;
    }
    const Family family = familyOf(call, 0);
    Converted best = convert(call, 0, family);
    for (int i = 1; i < call.argc(); ++i) {
        Converted candidate = convert(call, i, family);
        if (compare(candidate, best, family) * direction > 0)
            best = std::move(candidate);
    }
    switch (family) {
    case Family::Number:
        call.setNumber(best.number);
        break;
    case Family::Date:
        call.setDate(best.date);
        break;
    case Family::Text:
        call.setText(QString::fromUtf8(best.text));
        break;
    }
}

} // namespace

void oraNvl(Call &call)
{
    call.setArgument(call.isNull(0) ? 1 : 0);
}

void oraNvl2(Call &call)
{
    call.setArgument(call.isNull(0) ? 2 : 1);
}

void oraCoalesce(Call &call)
{
    checkArgumentCount(call, 2);
    for (int i = 0; i < call.argc(); ++i) {
        if (!call.isNull(i)) {
            call.setArgument(i);
            return;
        }
    }
    call.setNull();
}

void oraDecode(Call &call)
{
    checkArgumentCount(call, 3);
    if (call.argc() > 255)
        throw OracleError(ora::tooManyArguments);
    const int pairs = (call.argc() - 1) / 2;
    const bool hasDefault = (call.argc() - 1) % 2 == 1;
    // Compared in the type of the first search value; a NULL one is text.
    const Family family = call.isNull(1) ? Family::Text : familyOf(call, 1);
    const bool expressionIsNull = call.isNull(0);
    std::optional<Converted> expression;
    if (!expressionIsNull)
        expression = convert(call, 0, family);

    int chosen = hasDefault ? call.argc() - 1 : -1;
    for (int pair = 0; pair < pairs; ++pair) {
        const int search = 1 + 2 * pair;
        const bool searchIsNull = call.isNull(search);
        // NULL matches NULL; later searches are not converted once one
        // matched, as Oracle stops evaluating there.
        const bool matches = expressionIsNull || searchIsNull
                                 ? expressionIsNull && searchIsNull
                                 : compare(*expression, convert(call, search, family), family) == 0;
        if (matches) {
            chosen = search + 1;
            break;
        }
    }
    if (chosen < 0 || call.isNull(chosen)) {
        call.setNull();
        return;
    }
    // The result takes the type of the first result: a number if that is a
    // number, else text (a NULL first result counts as text).
    if (call.isNumeric(2))
        call.setNumber(call.number(chosen));
    else if (call.isNumeric(chosen))
        call.setText(call.text(chosen));
    else
        call.setArgument(chosen);
}

void oraGreatest(Call &call)
{
    pickExtreme(call, 1);
}

void oraLeast(Call &call)
{
    pickExtreme(call, -1);
}

} // namespace zanto::engine::oracle
