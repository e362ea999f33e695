/*
 * Stores and checks passwords as PBKDF2-HMAC-SHA-256 digests kept in a single text field.
 * geraHashSenha draws a 16-byte salt, derives a 32-byte digest and writes the iteration count,
 * salt and digest joined by '$', with hex for the binary fields. confereSenha parses that text
 * back, derives again with the stored salt and count, and compares in constant time.
 */
#include "tracesim/Senha.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace ecotrace
{

namespace
{

// Writes two lowercase hex digits per byte, high nibble first, so 0xA7 becomes "a7".
std::string hex(const unsigned char *data, std::size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xF];
    }
    return out;
}

// Reverses hex: each pair of digits becomes one byte, and either letter case is accepted. An odd
// length or a non-hex character gives false; an empty text gives true with out left empty.
bool deHex(const std::string &text, std::vector<unsigned char> &out)
{
    if (text.size() % 2)
        return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const auto r = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // The pair must be consumed whole, so "ag" is refused rather than read as the single digit
        // a.
        if (r.ec != std::errc() || r.ptr != text.data() + i + 2)
            return false;
        out.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

std::vector<unsigned char> deriva(const std::string &senha, const std::vector<unsigned char> &sal,
                                  int iteracoes)
{
    // 32 bytes, the SHA-256 output size.
    std::vector<unsigned char> digest(32);
    if (PKCS5_PBKDF2_HMAC(senha.data(), int(senha.size()), sal.data(), int(sal.size()), iteracoes,
                          EVP_sha256(), int(digest.size()), digest.data()) != 1)
        throw std::runtime_error("ecotrace-sim: PBKDF2 falhou");
    return digest;
}

} // namespace

std::string geraHashSenha(const std::string &senha, int iteracoes)
{
    // A new random salt on each call means hashing one password twice gives two different strings.
    std::vector<unsigned char> sal(16);
    if (RAND_bytes(sal.data(), int(sal.size())) != 1)
        throw std::runtime_error("ecotrace-sim: RAND_bytes falhou");
    const std::vector<unsigned char> digest = deriva(senha, sal, iteracoes);
    // With the default count this gives "pbkdf2-sha256$200000$", then 32 hex salt digits, a '$'
    // and 64 hex digest digits.
    return "pbkdf2-sha256$" + std::to_string(iteracoes) + "$" + hex(sal.data(), sal.size()) + "$" +
           hex(digest.data(), digest.size());
}

bool confereSenha(const std::string &senha, const std::string &hash)
{
    const std::string prefix = "pbkdf2-sha256$";
    if (hash.rfind(prefix, 0) != 0)
        return false;
    // a is the '$' after the count and b the '$' after the salt; everything past b is the digest.
    const std::size_t a = hash.find('$', prefix.size());
    const std::size_t b = a == std::string::npos ? a : hash.find('$', a + 1);
    if (b == std::string::npos)
        return false;
    int iteracoes = 0;
    const std::string iter = hash.substr(prefix.size(), a - prefix.size());
    const auto r = std::from_chars(iter.data(), iter.data() + iter.size(), iteracoes);
    std::vector<unsigned char> sal, esperado;
    // The count must lie in 1..10,000,000, so a stored string cannot demand unbounded work. The
    // digest must be exactly 32 bytes for the comparison below.
    if (r.ec != std::errc() || iteracoes < 1 || iteracoes > 10000000 ||
        !deHex(hash.substr(a + 1, b - a - 1), sal) || !deHex(hash.substr(b + 1), esperado) ||
        esperado.size() != 32)
        return false;
    const std::vector<unsigned char> digest = deriva(senha, sal, iteracoes);
    // Both buffers hold 32 bytes here, as the size check above ensured.
    return CRYPTO_memcmp(digest.data(), esperado.data(), digest.size()) == 0;
}

} // namespace ecotrace
