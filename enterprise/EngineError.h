#pragma once

#include <QString>

#include <stdexcept>

namespace zanto::engine
{

// Every failure of the embedded database: a statement it cannot run, a
// login it refuses, a damaged file. The text is what the user sees.
class EngineError : public std::runtime_error
{
public:
    explicit EngineError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace zanto::engine
