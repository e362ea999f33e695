#pragma once

#include "enterprise/functions/Decimal.h"

#include <QString>

namespace zanto::engine::oracle
{

// What a declared column does to a value written into it (INSERT, UPDATE):
// Oracle converts the value to the column's type, rounds a number to the
// column's scale, blank-pads CHAR, and refuses what does not fit.
struct ColumnRule {
    enum class Kind { None, Number, Text, Date };
    Kind kind = Kind::None;
    int precision = 0;        // digits; 0: not declared
    int scale = -127;         // -127: not declared
    int size = 0;             // characters; 0: not declared
    bool blankPadded = false; // CHAR(n)
    // "SCHEMA"."TABLE"."COLUMN", as Oracle names the column in ORA-12899.
    QString qualifiedName;
};

// The number as the column stores it: rounded half away from zero to the
// scale; ORA-01438 when more integer digits remain than precision - scale.
Decimal storedNumber(const Decimal &value, const ColumnRule &rule);

// The text as the column stores it: CHAR padded to its size; ORA-12899 when
// it holds more characters than the size.
QString storedText(const QString &value, const ColumnRule &rule);

// Characters, not UTF-16 units: a character outside the basic plane counts once.
qsizetype characterCount(const QString &text);

// "ZANTO_PEC.T" and "C" as Oracle names them: "ZANTO_PEC"."T"."C".
QString qualifiedColumnName(const QString &table, const QString &column, const QString &defaultSchema);

} // namespace zanto::engine::oracle
