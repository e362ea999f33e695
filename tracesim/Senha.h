#pragma once

#include <string>

namespace ecotrace
{

// Passwords kept as a salted PBKDF2-SHA-256 digest, never in the clear:
// "pbkdf2-sha256$ITERATIONS$SALT_HEX$DIGEST_HEX".
std::string geraHashSenha(const std::string &senha, int iteracoes = 200000);

// Whether senha matches the digest; false for a digest that is not of the
// form above. Compares in constant time.
bool confereSenha(const std::string &senha, const std::string &hash);

} // namespace ecotrace
