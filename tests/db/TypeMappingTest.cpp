/*
 * Tests the two type-mapping functions with no database. fieldTypeFor picks a QMetaType from a
 * column's kind, precision and scale. toFieldValue converts a stored QVariant to a given type, or
 * throws DbError when it cannot. Each test walks a table of cases and compares the type id as well
 * as the value, so a qlonglong given back where a qint32 is expected fails.
 */
#include "db/TypeMapping.h"
#include "db/DbError.h"

#include <QDateTime>

#include <gtest/gtest.h>

using zanto::db::ColumnInfo;
using zanto::db::DbError;
using zanto::db::fieldTypeFor;
using zanto::db::toFieldValue;
using Kind = ColumnInfo::Kind;

namespace
{

struct TypeCase {
    Kind kind;
    int precision;
    int scale;
    QMetaType::Type expected;
};

TEST(TypeMapping, ColumnTypeFollowsDeclaredPrecisionAndScale)
{
    // A scale of -127 marks a number with no declared scale, and any scale above 0 gives Double.
    // With a scale of 0 or below, the whole digits are precision minus scale: up to 2 give SChar,
    // 3–4 Short, 5–8 Int and 9 or more LongLong. For example, precision 5 with scale -2 gives 5 -
    // (-2) = 7 digits, so Int.
    const TypeCase cases[] = {
        {Kind::Number, 0, -127, QMetaType::Double}, // computed, COUNT, SUM
        {Kind::Number, 126, -127, QMetaType::Double},
        {Kind::Number, 12, 2, QMetaType::Double},
        {Kind::Number, 5, 1, QMetaType::Double},
        {Kind::Number, 38, 38, QMetaType::Double},
        {Kind::Number, 0, 0, QMetaType::SChar},
        {Kind::Number, 1, 0, QMetaType::SChar},
        {Kind::Number, 2, 0, QMetaType::SChar},
        {Kind::Number, 3, 0, QMetaType::Short},
        {Kind::Number, 4, 0, QMetaType::Short},
        {Kind::Number, 5, 0, QMetaType::Int},
        {Kind::Number, 8, 0, QMetaType::Int},
        {Kind::Number, 9, 0, QMetaType::LongLong},
        {Kind::Number, 18, 0, QMetaType::LongLong},
        {Kind::Number, 38, 0, QMetaType::LongLong},
        {Kind::Number, 5, -2, QMetaType::Int}, // whole hundreds: seven digits
        {Kind::Date, 0, -127, QMetaType::QDateTime},
        {Kind::Text, 0, -127, QMetaType::QString},
        {Kind::Unknown, 0, -127, QMetaType::UnknownType},
    };
    for (const TypeCase &c : cases) {
        // Only kind, precision and scale are set; the rest of ColumnInfo keeps its defaults.
        ColumnInfo column;
        column.kind = c.kind;
        column.precision = c.precision;
        column.scale = c.scale;
        EXPECT_EQ(fieldTypeFor(column).id(), int(c.expected))
            << "kind " << int(c.kind) << " precision " << c.precision << " scale " << c.scale;
    }
}

struct ValueCase {
    const char *what;
    QMetaType::Type type;
    QVariant stored;
    QVariant expected;
};

TEST(TypeMapping, StoredValuesTakeTheFieldType)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    // A whole number narrows only when it fits the field type (-128 fits a qint8, -129 stays a
    // qlonglong). Doubles round half away from zero (2.5 gives 3, -2.5 gives -3). With
    // UnknownType, numbers become doubles and other values pass through unchanged. Nulls stay null
    // for every type.
    const ValueCase cases[] = {
        {"fits qint8", QMetaType::SChar, qlonglong(-128), QVariant::fromValue(qint8(-128))},
        {"too wide for qint8", QMetaType::SChar, qlonglong(300), qlonglong(300)},
        {"below qint8", QMetaType::SChar, qlonglong(-129), qlonglong(-129)},
        {"fits qint16", QMetaType::Short, qlonglong(32767), QVariant::fromValue(qint16(32767))},
        {"too wide for qint16", QMetaType::Short, qlonglong(40000), qlonglong(40000)},
        {"fits qint32", QMetaType::Int, qlonglong(2147483647), QVariant::fromValue(qint32(2147483647))},
        {"too wide for qint32", QMetaType::Int, qlonglong(2147483648LL), qlonglong(2147483648LL)},
        {"whole double", QMetaType::Int, 7.0, QVariant::fromValue(qint32(7))},
        {"half rounds away from zero", QMetaType::Int, 2.5, QVariant::fromValue(qint32(3))},
        {"negative half", QMetaType::Int, -2.5, QVariant::fromValue(qint32(-3))},
        {"numeric text", QMetaType::LongLong, QStringLiteral("42"), qlonglong(42)},
        {"integer as double", QMetaType::Double, qlonglong(5), 5.0},
        {"numeric text as double", QMetaType::Double, QStringLiteral("1.5"), 1.5},
        {"date", QMetaType::QDateTime, when, when},
        {"text", QMetaType::QString, QStringLiteral("Boi"), QStringLiteral("Boi")},
        {"unknown integer", QMetaType::UnknownType, qlonglong(3), 3.0},
        {"unknown double", QMetaType::UnknownType, 2.25, 2.25},
        {"unknown text", QMetaType::UnknownType, QStringLiteral("x"), QStringLiteral("x")},
        {"unknown date", QMetaType::UnknownType, when, when},
        {"null integer", QMetaType::Int, QVariant(), QVariant()},
        {"null text", QMetaType::QString, QVariant(), QVariant()},
        {"null date", QMetaType::QDateTime, QVariant(), QVariant()},
    };
    for (const ValueCase &c : cases) {
        const QVariant actual = toFieldValue(c.stored, QMetaType(c.type));
        EXPECT_EQ(actual.typeId(), c.expected.typeId()) << c.what;
        EXPECT_EQ(actual, c.expected) << c.what;
        // Null-ness is compared too, on top of type and value.
        EXPECT_EQ(actual.isNull(), c.expected.isNull()) << c.what;
    }
}

TEST(TypeMapping, ValueThatCannotBeTheFieldTypeIsAnError)
{
    // The expected value stays empty because every case must throw.
    const ValueCase cases[] = {
        {"text in an integer column", QMetaType::Int, QStringLiteral("abc"), {}},
        {"text in a decimal column", QMetaType::Double, QStringLiteral("abc"), {}},
        {"date in a number column", QMetaType::Double, QDateTime::currentDateTime(), {}},
        {"text in a date column", QMetaType::QDateTime, QStringLiteral("amanhã"), {}},
    };
    for (const ValueCase &c : cases)
        EXPECT_THROW(toFieldValue(c.stored, QMetaType(c.type)), DbError) << c.what;
}

} // namespace
