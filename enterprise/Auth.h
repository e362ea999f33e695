#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct sqlite3;

namespace zanto::engine
{

// A login secret as stored: PBKDF2-HMAC-SHA256 over a random salt.
struct PasswordHash {
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
};

PasswordHash hashPassword(const QString &password);
// The stored secret of a login ("ZANTO$USERS") or role ("ZANTO$ROLES");
// empty when there is no such name.
std::optional<PasswordHash> readSecret(sqlite3 *db, const char *table, const QString &name);
bool verifyPassword(const QString &password, const PasswordHash &stored);

} // namespace zanto::engine
