#pragma once

#include <QDateTime>
#include <QString>

namespace zanto::engine
{

// Dates are stored as 'YYYY-MM-DD HH:MM:SS' text: one shape for every value,
// so that text order is time order.
QString toDateText(const QDateTime &value);
// Null QDateTime when the text is not in that shape.
QDateTime fromDateText(const QString &text);
bool isDateText(const QString &text);

} // namespace zanto::engine
