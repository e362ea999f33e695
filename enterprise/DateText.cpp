#include "enterprise/DateText.h"

namespace zanto::engine {

QString toDateText(const QDateTime &value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool isDateText(const QString &t)
{
    if (t.size() != 19)
        return false;
    for (int i = 0; i < 19; ++i) {
        const QChar c = t[i];
        const bool ok = (i == 4 || i == 7) ? c == QLatin1Char('-')
                        : i == 10          ? c == QLatin1Char(' ')
                        : (i == 13 || i == 16) ? c == QLatin1Char(':')
                                               : c.isDigit();
        if (!ok)
            return false;
    }
    return true;
}

QDateTime fromDateText(const QString &text)
{
    if (!isDateText(text))
        return {};
    const QDate date(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    const QTime time(text.mid(11, 2).toInt(), text.mid(14, 2).toInt(), text.mid(17, 2).toInt());
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace zanto::engine
