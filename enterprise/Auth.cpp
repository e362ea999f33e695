#include "enterprise/Auth.h"

#include "enterprise/EngineError.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace zanto::engine {

namespace {

constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kHashBytes,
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
    if (stored.iterations <= 0 || stored.hash.size() != kHashBytes)
        return false;
    const QByteArray candidate = derive(password, stored.salt, stored.iterations);
    return CRYPTO_memcmp(candidate.constData(), stored.hash.constData(), kHashBytes) == 0;
}

} // namespace zanto::engine
