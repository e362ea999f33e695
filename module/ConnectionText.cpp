/*
 * Splits the host's text into lines once and answers each lookup by scanning those lines in order.
 */
#include "module/ConnectionText.h"

#include <QRegularExpression>

namespace pcr1
{

ConnectionText::ConnectionText(const QString &text)
{
    // CRLF is tried first so a Windows line end splits once and leaves no empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    m_lines = text.split(lineEnd);
}

ConnectionText ConnectionText::fromLocal8Bit(const char *text)
{
    return ConnectionText(text ? QString::fromLocal8Bit(text) : QString());
}

QString ConnectionText::value(const QString &name) const
{
    for (const QString &line : m_lines) {
        // Only the first "=" splits, so the value keeps any later ones.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The name is compared as written: "SERVER NAME =" is another name.
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

} // namespace pcr1
