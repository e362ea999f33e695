#pragma once

#include <QString>

#include <stdexcept>

namespace zanto::db
{

// A failure reported by the database or by this layer. The message is the
// backend's own text, unchanged, because that is what the user is shown.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toUtf8().toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace zanto::db
