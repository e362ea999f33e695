#pragma once

#include "enterprise/functions/Nls.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <vector>

namespace zanto::engine::oracle
{

enum class DateElement {
    Punctuation,
    Quoted,
    Year4,
    Year3,
    Year2,
    Year1,
    RoundYear4,
    RoundYear2,
    IsoYear4,
    IsoYear3,
    IsoYear2,
    Quarter,
    Month,
    MonthAbbreviation,
    MonthName,
    RomanMonth,
    YearWeek,
    IsoWeek,
    MonthWeek,
    WeekDay,
    MonthDay,
    YearDay,
    DayAbbreviation,
    DayName,
    Julian,
    Hour12,
    Hour24,
    Minute,
    Second,
    SecondsOfDay,
    Meridian,
    MeridianWithDots,
};

// One element of a date format model. `text` is the literal to copy, or the
// element as written: its letter case picks the case of spelled words
// (DY -> FRI, Dy -> Fri, dy -> fri).
struct DateToken {
    DateElement element;
    QString text;
    bool fillMode;      // FM in effect: no leading zeros, no padding of names
    bool exact = false; // FX in effect: input must match the model exactly
};

// Throws ORA-01821 for letters that are neither elements nor quoted.
std::vector<DateToken> parseDateModel(QStringView model);

QString formatDate(const QDateTime &value, const std::vector<DateToken> &model, const DateLanguage &language);
QString formatDate(const QDateTime &value, QStringView model, const DateLanguage &language);

// TO_DATE. Fields the model lacks default to the year and month of `now`,
// day 1, 00:00:00. Without FX: any run of punctuation or blanks in the input
// matches any punctuation of the model, numbers may have fewer digits than the
// element, and an input that ends early leaves the remaining elements at
// their defaults ('2024-01-05' fits 'YYYY-MM-DD HH24:MI:SS'). With FX: the
// input's punctuation and quoted text are the model's, each number has the
// element's width (fewer digits only under FM), no blanks are skipped and the
// input covers the whole model.
QDateTime parseDate(QStringView input, QStringView model, const DateLanguage &language, const QDateTime &now);

} // namespace zanto::engine::oracle
