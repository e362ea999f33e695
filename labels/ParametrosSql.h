#pragma once

#include <QStringList>

namespace pcr1::labels
{

// The bind parameters a layout's SQL uses (":NAME"), once each, in the order
// of their first use and spelled as there. Names inside string literals,
// quoted identifiers and comments are not parameters, nor is ":=".
QStringList parametrosSql(const QString &sql);

} // namespace pcr1::labels
