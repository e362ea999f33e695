/*
 * Declares the exception that Oracle-semantics functions throw and the fixed message texts they
 * throw it with. Each constant is a C string holding the ORA code, a colon and Oracle's wording,
 * and passing one to OracleError makes that string the what() text. Being inline constexpr, every
 * constant has a single definition shared by all files that include this header.
 */
#pragma once

#include <stdexcept>

namespace zanto::engine::oracle
{

// An error a function reports to the statement, with Oracle's code and text
// ("ORA-01722: invalid number") so callers and logs read as they would on the
// server. Thrown anywhere below a function entry point; the entry point turns
// it into sqlite3_result_error.
class OracleError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace ora
{
// parseNumberWithModel throws this for text that does not fit its model, including empty text,
// stray characters and surplus digits.
inline constexpr const char *invalidNumber = "ORA-01722: invalid number";
// Raised for every model parseNumberModel rejects, whatever the reason.
inline constexpr const char *invalidNumberModel = "ORA-01481: invalid number format model";
inline constexpr const char *numericOverflow = "ORA-01426: numeric overflow";
inline constexpr const char *valueLargerThanPrecision =
    "ORA-01438: value larger than specified precision allowed for this column";
inline constexpr const char *divisorIsZero = "ORA-01476: divisor is equal to zero";
inline constexpr const char *trimSetTooLong = "ORA-30001: trim set should have only one character";
inline constexpr const char *dateFormatNotRecognized = "ORA-01821: date format not recognized";
inline constexpr const char *formatNotForInput = "ORA-01820: format code cannot appear in date input format";
inline constexpr const char *pictureEndsEarly =
    "ORA-01830: date format picture ends before converting entire input string";
inline constexpr const char *notAValidMonth = "ORA-01843: not a valid month";
inline constexpr const char *notAValidDayOfWeek = "ORA-01846: not a valid day of the week";
inline constexpr const char *dayOfMonthRange =
    "ORA-01847: day of month must be between 1 and last day of month";
inline constexpr const char *dateNotValidForMonth = "ORA-01839: date not valid for month specified";
inline constexpr const char *dayOfYearRange =
    "ORA-01848: day of year must be between 1 and 365 (366 for leap year)";
inline constexpr const char *hour12Range = "ORA-01849: hour must be between 1 and 12";
inline constexpr const char *hour24Range = "ORA-01850: hour must be between 0 and 23";
inline constexpr const char *minuteRange = "ORA-01851: minutes must be between 0 and 59";
inline constexpr const char *secondRange = "ORA-01852: seconds must be between 0 and 59";
inline constexpr const char *secondsOfDayRange = "ORA-01853: seconds in day must be between 0 and 86399";
inline constexpr const char *meridianRequired = "ORA-01855: AM/A.M. or PM/P.M. required";
inline constexpr const char *yearRange =
    "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
inline constexpr const char *julianDateRange = "ORA-01854: julian date must be between 1 and 5373484";
inline constexpr const char *nonNumericFound =
    "ORA-01858: a non-numeric character was found where a numeric was expected";
inline constexpr const char *literalMismatch = "ORA-01861: literal does not match format string";
// dateMinusNumber and dateForNumber hold the same text under two names, so editing one message
// leaves the other unchanged.
inline constexpr const char *dateMinusNumber = "ORA-00932: inconsistent datatypes: expected NUMBER got DATE";
inline constexpr const char *numberForDate = "ORA-00932: inconsistent datatypes: expected DATE got NUMBER";
inline constexpr const char *dateForNumber = "ORA-00932: inconsistent datatypes: expected NUMBER got DATE";
inline constexpr const char *numericLengthMismatch =
    "ORA-01862: the numeric value does not match the length of the format item";
inline constexpr const char *inputTooShort = "ORA-01840: input value not long enough for date format";
inline constexpr const char *datePlusDate = "ORA-00975: date + date not allowed";
inline constexpr const char *notEnoughArguments = "ORA-00938: not enough arguments for function";
inline constexpr const char *tooManyArguments = "ORA-00939: too many arguments for function";
// parseNlsParameters is declared to throw this for malformed text, unknown values or a parameter
// that does not apply to the conversion.
inline constexpr const char *invalidNlsParameter =
    "ORA-12702: invalid NLS parameter string used in SQL function";
inline constexpr const char *invalidNlsSession =
    "ORA-12705: Cannot access NLS data files or invalid environment specified";
inline constexpr const char *concatenationTooLarge = "ORA-01489: result of string concatenation is too large";
} // namespace ora

} // namespace zanto::engine::oracle
