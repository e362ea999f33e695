/*
 * Parses Oracle-style NLS parameter text ("NAME = value, ...") into NlsParameters for either
 * number or date use, and looks up the month and day names of the supported date languages.
 * parseNlsParameters reads a name, an '=' and a quoted or unquoted value in turn, and passes each
 * pair to applyParameter, which checks it against the requested use. Malformed text, unknown names
 * and names meant for the other use all throw the invalid-NLS-parameter error. Each language table
 * is built once, on first use, as a function-local static.
 */
#include "enterprise/functions/Nls.h"

#include "enterprise/functions/OracleError.h"

#include <algorithm>

namespace zanto::engine::oracle
{

using namespace Qt::StringLiterals;

namespace
{

DateLanguage makeLanguage(std::array<QString, 12> months, std::array<QString, 12> monthAbbreviations,
                          std::array<QString, 7> days, std::array<QString, 7> dayAbbreviations)
{
    // The two zeros are the longest month and day name lengths, filled in by the loops below. For
    // American both come out as 9, from SEPTEMBER and WEDNESDAY.
    DateLanguage language{
        std::move(months), std::move(monthAbbreviations), std::move(days), std::move(dayAbbreviations), 0, 0};
    for (const QString &name : language.months)
        language.longestMonth = std::max(language.longestMonth, int(name.size()));
    for (const QString &name : language.days)
        language.longestDay = std::max(language.longestDay, int(name.size()));
    return language;
}

const DateLanguage &american()
{
    // Names are upper case, with months starting at January and days at Sunday.
    static const DateLanguage language = makeLanguage(
        {u"JANUARY"_s, u"FEBRUARY"_s, u"MARCH"_s, u"APRIL"_s, u"MAY"_s, u"JUNE"_s, u"JULY"_s, u"AUGUST"_s,
         u"SEPTEMBER"_s, u"OCTOBER"_s, u"NOVEMBER"_s, u"DECEMBER"_s},
        {u"JAN"_s, u"FEB"_s, u"MAR"_s, u"APR"_s, u"MAY"_s, u"JUN"_s, u"JUL"_s, u"AUG"_s, u"SEP"_s, u"OCT"_s,
         u"NOV"_s, u"DEC"_s},
        {u"SUNDAY"_s, u"MONDAY"_s, u"TUESDAY"_s, u"WEDNESDAY"_s, u"THURSDAY"_s, u"FRIDAY"_s, u"SATURDAY"_s},
        {u"SUN"_s, u"MON"_s, u"TUE"_s, u"WED"_s, u"THU"_s, u"FRI"_s, u"SAT"_s});
    return language;
}

const DateLanguage &brazilianPortuguese()
{
    static const DateLanguage language =
        makeLanguage({u"JANEIRO"_s, u"FEVEREIRO"_s, u"MARÇO"_s, u"ABRIL"_s, u"MAIO"_s, u"JUNHO"_s, u"JULHO"_s,
                      u"AGOSTO"_s, u"SETEMBRO"_s, u"OUTUBRO"_s, u"NOVEMBRO"_s, u"DEZEMBRO"_s},
                     {u"JAN"_s, u"FEV"_s, u"MAR"_s, u"ABR"_s, u"MAI"_s, u"JUN"_s, u"JUL"_s, u"AGO"_s,
                      u"SET"_s, u"OUT"_s, u"NOV"_s, u"DEZ"_s},
                     {u"DOMINGO"_s, u"SEGUNDA-FEIRA"_s, u"TERÇA-FEIRA"_s, u"QUARTA-FEIRA"_s,
                      u"QUINTA-FEIRA"_s, u"SEXTA-FEIRA"_s, u"SÁBADO"_s},
                     {u"DOM"_s, u"SEG"_s, u"TER"_s, u"QUA"_s, u"QUI"_s, u"SEX"_s, u"SÁB"_s});
    return language;
}

bool isBlank(QChar c)
{
    // Only these four ASCII blanks separate tokens; any other character counts as part of a name
    // or value.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

QStringView trimmed(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

[[noreturn]] void invalid()
{
    throw OracleError(ora::invalidNlsParameter);
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Where an unquoted value ends: at the next "NAME =" or at the end, so that
// NLS_DATE_LANGUAGE = BRAZILIAN PORTUGUESE works without quotes.
qsizetype unquotedValueEnd(QStringView text, qsizetype from)
{
    // At each blank, this looks ahead for a name followed by optional blanks and '='; if one is
    // found, the value ends at that blank. In "BRAZILIAN PORTUGUESE", the word after the blank has
    // no '=' after it, so the value runs to the end.
    for (qsizetype i = from; i < text.size(); ++i) {
        if (!isBlank(text[i]))
            continue;
        qsizetype j = i;
        while (j < text.size() && isBlank(text[j]))
            ++j;
        const qsizetype nameStart = j;
        while (j < text.size() && isNameChar(text[j]))
            ++j;
        if (j == nameStart)
            continue;
        while (j < text.size() && isBlank(text[j]))
            ++j;
        if (j < text.size() && text[j] == QLatin1Char('='))
            return i;
    }
    return text.size();
}

void applyParameter(NlsParameters &parameters, QStringView name, QStringView value, NlsUse use)
{
    const auto is = [&](const char *expected) {
        return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
    };
    // Names match case-insensitively. For example, the value ",." makes the comma the decimal
    // character and the dot the group separator. Digits, signs, '<' and '>' are refused, as are
    // two equal characters.
    if (use == NlsUse::Number && is("NLS_NUMERIC_CHARACTERS")) {
        if (value.size() != 2 || value[0] == value[1])
            invalid();
        for (QChar c : value) {
            if (c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('<') ||
                c == QLatin1Char('>'))
                invalid();
        }
        parameters.decimalChar = value[0];
        parameters.groupChar = value[1];
    } else if (use == NlsUse::Number &&
               (is("NLS_CURRENCY") || is("NLS_ISO_CURRENCY") || is("NLS_DUAL_CURRENCY"))) {
        // No currency elements are supported in models; the setting is harmless.
    } else if (use == NlsUse::Date && is("NLS_DATE_LANGUAGE")) {
        // Stores a pointer to a static table, valid for the life of the program.
        parameters.dateLanguage = findDateLanguage(value);
        if (!parameters.dateLanguage)
            invalid();
    } else if (use == NlsUse::Date && is("NLS_CALENDAR")) {
        if (value.compare(QLatin1String("GREGORIAN"), Qt::CaseInsensitive) != 0)
            invalid();
    } else {
        invalid();
    }
}

} // namespace

const DateLanguage *findDateLanguage(QStringView name)
{
    // simplified collapses inner blank runs, so "brazilian   portuguese" matches. Unknown names
    // return null.
    const QString normalized = trimmed(name).toString().simplified().toUpper();
    if (normalized == QLatin1String("AMERICAN") || normalized == QLatin1String("ENGLISH"))
        return &american();
    if (normalized == QLatin1String("BRAZILIAN PORTUGUESE"))
        return &brazilianPortuguese();
    return nullptr;
}

NlsParameters parseNlsParameters(QStringView text, NlsUse use)
{
    NlsParameters parameters;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    // Empty or blank-only text is invalid.
    if (i == text.size())
        invalid();
    while (i < text.size()) {
        const qsizetype nameStart = i;
        while (i < text.size() && isNameChar(text[i]))
            ++i;
        const QStringView name = text.mid(nameStart, i - nameStart);
        skipBlanks();
        if (name.isEmpty() || i == text.size() || text[i] != QLatin1Char('='))
            invalid();
        ++i;
        skipBlanks();
        QStringView value;
        if (i < text.size() && text[i] == QLatin1Char('\'')) {
            // A quoted value runs to the next quote, with no escape for a quote inside it.
            const qsizetype close = text.indexOf(QLatin1Char('\''), i + 1);
            if (close < 0)
                invalid();
            value = text.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const qsizetype end = unquotedValueEnd(text, i);
            value = trimmed(text.mid(i, end - i));
            i = end;
        }
        // A name given twice keeps the later value, because each pass assigns the fields again.
        applyParameter(parameters, name, value, use);
        skipBlanks();
        // The comma between pairs is optional; the loop then reads the next name.
        if (i < text.size() && text[i] == QLatin1Char(','))
            ++i;
        skipBlanks();
    }
    return parameters;
}

} // namespace zanto::engine::oracle
