#pragma once

#include <QByteArray>
#include <QString>

namespace zanto::engine {

// A login secret as stored: PBKDF2-HMAC-SHA256 over a random salt.
struct PasswordHash {
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
};

PasswordHash hashPassword(const QString &password);
bool verifyPassword(const QString &password, const PasswordHash &stored);

} // namespace zanto::engine
