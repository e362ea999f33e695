#pragma once

#include <QString>

#include <stdexcept>

namespace pcr1
{

// A failure of the integration layer (registry, settings, payload mapping,
// JSON reading), with the Portuguese text the user or the integration log
// is given.
class ErroIntegracao : public std::runtime_error
{
public:
    explicit ErroIntegracao(const QString &message)
        : std::runtime_error(message.toUtf8().toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace pcr1
