#pragma once

#include <string>
#include <vector>

namespace ecotrace
{

// The stand-in's own test certificate authority and the server certificate
// it signs, kept in a folder of their own. Made with OpenSSL at the first
// start and reused afterwards; the private keys are readable by their owner
// only. Never part of the source tree.
struct Certificados {
    std::string ca;            // the certificate a client trusts
    std::string servidor;      // the server's certificate
    std::string chaveServidor; // the server's private key

    // Makes what is missing in pasta (created with mode 700). The server
    // certificate names every entry of nomes: IP addresses as IP entries,
    // anything else as DNS entries. Throws std::runtime_error on failure.
    static Certificados garante(const std::string &pasta, const std::vector<std::string> &nomes);
};

} // namespace ecotrace
