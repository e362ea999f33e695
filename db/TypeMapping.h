#pragma once

#include "db/Backend.h"

#include <QMetaType>
#include <QVariant>

namespace zanto::db
{

// The type a result column's values have, decided by its declared type
// alone. An invalid QMetaType for a column whose type the database could
// not tell: its values keep the kind they are stored with.
QMetaType fieldTypeFor(const ColumnInfo &column);

// Turns a stored value (null, qlonglong, double, QString or QDateTime) into
// the column's field type. Throws DbError for a value that cannot be one.
QVariant toFieldValue(const QVariant &stored, QMetaType type);

// A field value as text. 8-bit integers come out as their digits: Qt's own
// conversion turns them into a character.
QString fieldText(const QVariant &value);

} // namespace zanto::db
