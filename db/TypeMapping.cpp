#include "db/TypeMapping.h"

#include "db/DbError.h"

#include <QDateTime>

#include <cmath>
#include <limits>
#include <optional>

namespace zanto::db
{

namespace
{

constexpr int kNoScale = -127;
constexpr int kMaxPrecision = 38;
// Just inside the range of qint64, where a double still converts exactly.
constexpr double kInt64Limit = 9.2e18;

QMetaType integerTypeFor(int digits)
{
    if (digits <= 2)
        return QMetaType(QMetaType::SChar);
    if (digits <= 4)
        return QMetaType(QMetaType::Short);
    if (digits <= 8)
        return QMetaType(QMetaType::Int);
    return QMetaType(QMetaType::LongLong);
}

template <typename T> bool fits(qlonglong v)
{
    return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
}

QVariant integerValue(qlonglong v, QMetaType type)
{
    switch (type.id()) {
    case QMetaType::SChar:
        if (fits<qint8>(v))
            return QVariant::fromValue(qint8(v));
        break;
    case QMetaType::Short:
        if (fits<qint16>(v))
            return QVariant::fromValue(qint16(v));
        break;
    case QMetaType::Int:
        if (fits<qint32>(v))
            return QVariant::fromValue(qint32(v));
        break;
    default:
        break;
    }
    // The file does not enforce a declared precision, so a value may be
    // wider than its column's type: it comes back whole as qlonglong rather
    // than wrapped into a wrong number.
    return QVariant(v);
}

[[noreturn]] void cannotConvert(const QVariant &stored, QMetaType type)
{
    throw DbError(QStringLiteral("the value '%1' cannot be read as %2")
                      .arg(stored.toString(), QString::fromLatin1(type.name())));
}

std::optional<double> asNumber(const QVariant &stored)
{
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return double(stored.toLongLong());
    case QMetaType::Double:
        return stored.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double v = stored.toString().trimmed().toDouble(&ok);
        if (ok)
            return v;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QVariant toInteger(const QVariant &stored, QMetaType type)
{
    if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int)
        return integerValue(stored.toLongLong(), type);
    if (stored.typeId() == QMetaType::QString) {
        bool ok = false;
        const qlonglong v = stored.toString().trimmed().toLongLong(&ok);
        if (ok)
            return integerValue(v, type);
    }
    const auto number = asNumber(stored);
    if (!number || !std::isfinite(*number))
        cannotConvert(stored, type);
    // Oracle rounds a decimal stored into an integer column half away from
    // zero; a number beyond 64 bits can only be given as it is.
    const double rounded = std::round(*number);
    if (rounded < -kInt64Limit || rounded > kInt64Limit)
        return QVariant(*number);
    return integerValue(qlonglong(rounded), type);
}

} // namespace

QMetaType fieldTypeFor(const ColumnInfo &column)
{
    switch (column.kind) {
    case ColumnInfo::Kind::Number:
        if (column.scale == kNoScale || column.scale > 0)
            return QMetaType(QMetaType::Double);
        if (column.precision > kMaxPrecision)
            return QMetaType(QMetaType::Double);
        // A negative scale rounds to the left of the point: still whole
        // numbers, with that many more digits.
        return integerTypeFor(column.precision - column.scale);
    case ColumnInfo::Kind::Date:
        return QMetaType(QMetaType::QDateTime);
    case ColumnInfo::Kind::Text:
        return QMetaType(QMetaType::QString);
    case ColumnInfo::Kind::Unknown:
        break;
    }
    return QMetaType();
}

QVariant toFieldValue(const QVariant &stored, QMetaType type)
{
    if (stored.isNull())
        return QVariant();
    switch (type.id()) {
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return toInteger(stored, type);
    case QMetaType::Double:
        if (const auto number = asNumber(stored))
            return QVariant(*number);
        cannotConvert(stored, type);
    case QMetaType::QString:
        if (stored.typeId() == QMetaType::QDateTime)
            cannotConvert(stored, type);
        return QVariant(stored.toString());
    case QMetaType::QDateTime:
        if (stored.typeId() == QMetaType::QDateTime)
            return stored;
        cannotConvert(stored, type);
    default:
        break;
    }
    // Unknown column: numbers as double, texts and date-times as they are.
    if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int)
        return QVariant(double(stored.toLongLong()));
    return stored;
}

QString fieldText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
        return QString::number(value.toInt());
    default:
        return value.toString();
    }
}

} // namespace zanto::db
