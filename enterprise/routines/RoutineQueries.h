#pragma once

#include "enterprise/Routines.h"

namespace zanto::engine
{

// The first column of the first row, or null when there is no row.
inline QVariant firstValue(Session &session, const QString &sql, const QVariantMap &binds)
{
    const auto rows = session.query(sql, binds);
    return rows.empty() || rows.front().isEmpty() ? QVariant() : rows.front().front();
}

// A key argument counts when it is neither null nor 0: callers pass 0 for
// "none", as the package functions of the enterprise system accept.
inline bool keyGiven(const QVariant &key)
{
    return !key.isNull() && key.toDouble() != 0;
}

} // namespace zanto::engine
