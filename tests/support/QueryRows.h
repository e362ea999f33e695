#pragma once

#include "db/Statement.h"

#include <QList>
#include <QVariant>

namespace pcr1::test
{

// Every row of a query on a module connection, fields as the module reads
// them.
inline QList<QVariantList> queryRows(zanto::db::Connection &connection, const QString &sql)
{
    zanto::db::Statement s(connection, sql);
    s.open();
    QList<QVariantList> out;
    for (; !s.eof(); s.next()) {
        QVariantList row;
        for (int i = 0; i < s.fieldCount(); ++i)
            row << s.field(i);
        out << row;
    }
    return out;
}

} // namespace pcr1::test
