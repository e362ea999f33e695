#pragma once

#include <QString>
#include <QStringList>

namespace pcr1
{

// The connection parameters the host hands to DBSyncXE: lines of
// "NAME=value". Names match without regard to case and the first matching
// line wins; the value is everything after the first "=", untrimmed, so a
// password may hold blanks and equals signs.
class ConnectionText
{
public:
    explicit ConnectionText(const QString &text);
    // The host's text is 8-bit, in the locale's encoding; null reads as empty.
    static ConnectionText fromLocal8Bit(const char *text);

    // Empty when no line carries the name.
    QString value(const QString &name) const;

private:
    QStringList m_lines;
};

} // namespace pcr1
