/*
 * Hashes and checks login secrets with OpenSSL's PBKDF2-HMAC-SHA256. hashPassword draws a 16-byte
 * random salt and keeps it with a 32-byte derived hash and the iteration count. verifyPassword
 * derives again with the stored salt and count and compares the results. readSecret loads such a
 * record for a name from a SQLite table, so a stored hash is always checked with the count it was
 * made with.
 */
#include "enterprise/Auth.h"

#include "enterprise/EngineError.h"

#include <sqlite3.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace zanto::engine
{

namespace
{

constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray utf8 = password.toUtf8();
    // The output is always kHashBytes long; an OpenSSL failure is raised as EngineError instead of
    // leaving a zeroed hash.
    QByteArray out(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), kHashBytes,
                          reinterpret_cast<unsigned char *>(out.data())) != 1)
        throw EngineError(QStringLiteral("password hashing failed"));
    return out;
}

} // namespace

PasswordHash hashPassword(const QString &password)
{
    PasswordHash h;
    h.salt.resize(kSaltBytes);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(h.salt.data()), kSaltBytes) != 1)
        throw EngineError(QStringLiteral("no random source for the password salt"));
    h.iterations = kIterations;
    h.hash = derive(password, h.salt, h.iterations);
    return h;
}

bool verifyPassword(const QString &password, const PasswordHash &stored)
{
    // A record without a positive count, or with a hash of another length, is rejected before any
    // derivation runs.
    if (stored.iterations <= 0 || stored.hash.size() != kHashBytes)
        return false;
    const QByteArray candidate = derive(password, stored.salt, stored.iterations);
    // CRYPTO_memcmp takes the same time wherever the bytes first differ.
    return CRYPTO_memcmp(candidate.constData(), stored.hash.constData(), kHashBytes) == 0;
}

std::optional<PasswordHash> readSecret(sqlite3 *db, const char *table, const QString &name)
{
    // The table name is spliced into the text inside double quotes, so it must be one of the fixed
    // table names; the looked-up name is bound as a parameter.
    const QByteArray sql = QByteArray("SELECT SALT, HASH, ITERATIONS FROM \"") + table + "\" WHERE NAME = ?";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw EngineError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    // The lookup upper-cases the name, so 'admin' and 'ADMIN' find the same row.
    const QByteArray key = name.toUpper().toUtf8();
    sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    std::optional<PasswordHash> stored;
    // Only the first matching row is read; when there is no row, the result stays empty.
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        PasswordHash h;
        h.salt = QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, 0)),
                            sqlite3_column_bytes(stmt, 0));
        h.hash = QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, 1)),
                            sqlite3_column_bytes(stmt, 1));
        h.iterations = sqlite3_column_int(stmt, 2);
        stored = h;
    }
    sqlite3_finalize(stmt);
    return stored;
}

} // namespace zanto::engine
