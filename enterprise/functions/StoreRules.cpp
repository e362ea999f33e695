/*
 * Applies a declared column's limits to a value being written into it. A number is rounded to the
 * column's scale and then checked against its precision. Text is counted in characters, checked
 * against the size, and blank-padded for CHAR. The functions share no state: characterCount
 * supplies storedText's length, and qualifiedColumnName builds the name used in the ORA-12899
 * message.
 */
#include "enterprise/functions/StoreRules.h"

#include "enterprise/functions/OracleError.h"

namespace zanto::engine::oracle
{

Decimal storedNumber(const Decimal &value, const ColumnRule &rule)
{
    // -127 is the undeclared scale, so the value passes unrounded and precision is never checked.
    if (rule.scale == -127)
        return value; // NUMBER, FLOAT: any value a NUMBER holds
    // Rounding comes before the precision test, so a value that rounds to zero passes under any
    // precision.
    const Decimal rounded = value.rounded(rule.scale);
    // |x| < 10^(p - s): the digits left of the point, or the leading zeros
    // right of it, leave room for the declared precision.
    if (rule.precision > 0 && !rounded.isZero() && rounded.magnitude() > rule.precision - rule.scale)
        throw OracleError(ora::valueLargerThanPrecision);
    return rounded.isZero() ? Decimal{} : rounded;
}

qsizetype characterCount(const QString &text)
{
    qsizetype count = text.size();
    // A surrogate pair adds two to size() but holds one low surrogate, so the count for "a"
    // followed by one emoji is 3 - 1 = 2.
    for (const QChar c : text)
        count -= c.isLowSurrogate();
    return count;
}

QString storedText(const QString &value, const ColumnRule &rule)
{
    // A size of zero or less means no declared size, so there is neither a length check nor
    // padding.
    if (rule.size <= 0)
        return value;
    const qsizetype length = characterCount(value);
    if (length > rule.size)
        throw OracleError(QStringLiteral("ORA-12899: value too large for column %1 (actual: %2, maximum: %3)")
                              .arg(rule.qualifiedName)
                              .arg(length)
                              .arg(rule.size)
                              .toStdString());
    // CHAR(5) given "ab": the length is 2, so three spaces are appended, giving "ab   ".
    if (rule.blankPadded && length < rule.size)
        return value + QString(rule.size - length, QLatin1Char(' '));
    return value;
}

QString qualifiedColumnName(const QString &table, const QString &column, const QString &defaultSchema)
{
    // Only the first dot splits the table name. Table "T" with default schema "S" and column "C"
    // gives "S"."T"."C".
    const qsizetype dot = table.indexOf(QLatin1Char('.'));
    const QString schema = dot < 0 ? defaultSchema : table.left(dot);
    const QString name = dot < 0 ? table : table.mid(dot + 1);
    return QStringLiteral("\"%1\".\"%2\".\"%3\"").arg(schema, name, column);
}

} // namespace zanto::engine::oracle
