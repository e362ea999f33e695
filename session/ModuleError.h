#pragma once

#include <QString>

#include <stdexcept>

namespace pcr1
{

// A failure the module reports in its own words; the text is shown to the
// operator as it is.
class ModuleError : public std::runtime_error
{
public:
    explicit ModuleError(const QString &message)
        : std::runtime_error(message.toUtf8().toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace pcr1
