#pragma once

#include "enterprise/functions/Decimal.h"
#include "enterprise/functions/Nls.h"
#include "enterprise/functions/OracleFunctions.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

struct sqlite3_value;

namespace zanto::engine::oracle
{

// SQLite subtype the functions put on text they return. A text result in the
// canonical date shape (TO_CHAR(d, 'YYYY-MM-DD HH24:MI:SS')) then stays text
// when passed straight into another function, instead of being taken for a
// DATE. Subtypes do not survive storage: stored canonical text is a date.
inline constexpr unsigned int kPlainTextSubtype = 'T';

// SQL NULL, or empty text (which Oracle treats as NULL).
bool isNullValue(sqlite3_value *value);
bool isNumericValue(sqlite3_value *value);
// Canonical 'YYYY-MM-DD HH:MM:SS' text not marked as plain text.
bool isDateValue(sqlite3_value *value);

// The UTF-8 text of the value as stored, no conversion.
QString rawText(sqlite3_value *value);

// Oracle's implicit text-to-number rule: optional blanks around, optional
// sign, digits with the given decimal character, optional exponent.
std::optional<Decimal> parseNumberText(QStringView text, QChar decimalChar);

const DateLanguage &sessionDateLanguage(const NlsSettings &nls);
// SYSDATE of the statement; the clock when the engine has not set it.
QDateTime statementNow(const FunctionContext &context);
QString dateToSessionText(const QDateTime &value, const FunctionContext &context);
QDateTime dateFromSessionText(QStringView text, const FunctionContext &context);

// Coercions of non-NULL values, as Oracle converts implicitly. Numbers:
// text converted with the session decimal character, else ORA-01722.
Number toNumber(sqlite3_value *value, const NlsSettings &nls);
// Text: numbers in the unformatted form, dates with NLS_DATE_FORMAT.
QString toText(sqlite3_value *value, const FunctionContext &context);
// Dates: canonical text, or text in NLS_DATE_FORMAT; a number is ORA-00932.
QDateTime toDate(sqlite3_value *value, const FunctionContext &context);

} // namespace zanto::engine::oracle
