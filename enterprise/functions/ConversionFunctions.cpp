// TO_CHAR, TO_NUMBER, TO_DATE.
#include "enterprise/functions/Call.h"
#include "enterprise/functions/DateFormat.h"
#include "enterprise/functions/FunctionList.h"
#include "enterprise/functions/NumberFormat.h"

namespace zanto::engine::oracle
{

namespace
{

// A NULL model or NLS argument makes the result NULL, as any NULL argument.
bool modelArgumentsNull(const Call &call)
{
    return (call.argc() > 1 && call.isNull(1)) || (call.argc() > 2 && call.isNull(2));
}

NlsParameters nlsArgument(const Call &call, NlsUse use)
{
    return call.argc() > 2 ? parseNlsParameters(call.text(2), use) : NlsParameters{};
}

const DateLanguage &languageFor(const Call &call)
{
    const NlsParameters parameters = nlsArgument(call, NlsUse::Date);
    return parameters.dateLanguage ? *parameters.dateLanguage : sessionDateLanguage(call.nls());
}

} // namespace

void oraToChar(Call &call)
{
    if (call.isNull(0) || modelArgumentsNull(call)) {
        call.setNull();
        return;
    }
    if (call.argc() == 1) {
        // Numbers unformatted, dates in NLS_DATE_FORMAT, text as it is.
        call.setText(call.text(0));
        return;
    }
    if (!call.isNumeric(0) && call.isDate(0)) {
        call.setText(formatDate(call.date(0), call.text(1), languageFor(call)));
        return;
    }
    const NumberModel model = parseNumberModel(call.text(1));
    const NlsParameters parameters = nlsArgument(call, NlsUse::Number);
    // Text is converted to a number first, with the session's characters.
    const Number value = call.number(0);
    call.setText(formatNumber(value.toDecimal(), model,
                              parameters.decimalChar.value_or(call.nls().decimalChar),
                              parameters.groupChar.value_or(call.nls().groupChar)));
}

void oraToNumber(Call &call)
{
    if (call.isNull(0) || modelArgumentsNull(call)) {
        call.setNull();
        return;
    }
    if (call.argc() == 1) {
        call.setNumber(call.number(0));
        return;
    }
    const NumberModel model = parseNumberModel(call.text(1));
    const NlsParameters parameters = nlsArgument(call, NlsUse::Number);
    const Decimal value =
        parseNumberWithModel(call.text(0), model, parameters.decimalChar.value_or(call.nls().decimalChar),
                             parameters.groupChar.value_or(call.nls().groupChar));
    call.setNumber(Number::fromDecimal(value));
}

void oraToDate(Call &call)
{
    if (call.isNull(0) || modelArgumentsNull(call)) {
        call.setNull();
        return;
    }
    if (call.argc() == 1) {
        // Canonical text is already a date; anything else is read with
        // NLS_DATE_FORMAT (a number through its text, as Oracle does).
        call.setDate(call.isNumeric(0) ? dateFromSessionText(call.text(0), call.context()) : call.date(0));
        return;
    }
    // The text as given, even in the canonical shape: with an explicit model
    // the argument is a string to read, not a date.
    const QString input = call.isNumeric(0) ? call.text(0) : rawText(call.arg(0));
    call.setDate(parseDate(input, call.text(1), languageFor(call), statementNow(call.context())));
}

} // namespace zanto::engine::oracle
