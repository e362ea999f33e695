#pragma once

#include <QString>

#include <stdexcept>

namespace pcr1::labels
{

// A label or port failure whose message is what the operator is shown.
class ErroEtiqueta : public std::runtime_error
{
public:
    explicit ErroEtiqueta(const QString &message)
        : std::runtime_error(message.toUtf8().toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The operating system's input/output error on a printer port, with the
// system's own message (or the printing service's, or the socket's).
class ErroEntradaSaida : public ErroEtiqueta
{
public:
    using ErroEtiqueta::ErroEtiqueta;
};

} // namespace pcr1::labels
