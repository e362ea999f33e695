/*
 * Creates, on first use, a self-signed P-256 test certificate authority and a server certificate
 * signed by it, stored as PEM files in one folder, and reuses those files on later calls. garante
 * drives the work. It fixes the folder's mode, then makes the authority when its certificate or
 * key is missing. It then makes the server pair when either of its files is missing, reading the
 * authority back from disk. The helpers wrap OpenSSL handles in unique_ptr with their matching
 * free functions, and falha turns the failed calls they check into std::runtime_error.
 */
#include "tracesim/Certificados.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

namespace ecotrace
{

namespace
{

// Deleter that calls the OpenSSL free function given as its template argument, so one template
// serves every handle alias below.
template <auto Free> struct Liberador {
    template <typename T> void operator()(T *p) const { Free(p); }
};
using Chave = std::unique_ptr<EVP_PKEY, Liberador<EVP_PKEY_free>>;
using Certificado = std::unique_ptr<X509, Liberador<X509_free>>;
using Arquivo = std::unique_ptr<BIO, Liberador<BIO_free_all>>;
using Extensao = std::unique_ptr<X509_EXTENSION, Liberador<X509_EXTENSION_free>>;

// Throws with the caller's text plus the oldest queued OpenSSL error, if there is one.
// ERR_get_error also removes that entry from the thread's queue. With nothing queued, the message
// is only the prefix and what.
[[noreturn]] void falha(const std::string &what)
{
    const unsigned long code = ERR_get_error();
    char detail[256] = "";
    if (code)
        ERR_error_string_n(code, detail, sizeof detail);
    throw std::runtime_error("ecotrace-sim: " + what + (code ? std::string(": ") + detail : std::string()));
}

// Each call makes a new key on the P-256 curve, so regenerating a certificate also replaces its
// key.
Chave novaChave()
{
    Chave key(EVP_EC_gen("P-256"));
    if (!key)
        falha("não foi possível gerar a chave");
    return key;
}

// Adds one v3 extension written in OpenSSL's text form, such as "critical,CA:TRUE,pathlen:0". The
// context names emissor as issuer, so "keyid:always" can read the issuer's key identifier. It
// names cert as subject, so "hash" is computed from cert's public key. With no config database,
// each value must be self-contained.
void extensao(X509 *cert, X509 *emissor, int nid, const std::string &valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emissor, cert, nullptr, nullptr, 0);
    Extensao ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor.c_str()));
    if (!ext || !X509_add_ext(cert, ext.get(), -1))
        falha("extensão inválida " + valor);
}

// Builds an unsigned certificate for chave with O and CN set. The caller must still set the
// issuer, add extensions and sign.
Certificado novoCertificado(EVP_PKEY *chave, const std::string &nome, long dias)
{
    Certificado cert(X509_new());
    if (!cert)
        falha("X509_new");
    // The version field counts from zero, so 2 means X.509 v3, which the extensions added later
    // need.
    X509_set_version(cert.get(), 2);
    // 16 random bytes give a 128-bit serial, so certificates made on different runs are unlikely
    // to share one.
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1)
        falha("RAND_bytes");
    serial[0] &= 0x7F; // a positive serial number
    std::unique_ptr<BIGNUM, Liberador<BN_free>> bn(BN_bin2bn(serial, sizeof serial, nullptr));
    BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert.get()));
    // Valid from one hour in the past, so a client whose clock runs slightly behind accepts it at
    // once.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    // Days become seconds: 825 days give 71,280,000 s and 3650 give 315,360,000 s.
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), dias * 24 * 3600);
    X509_set_pubkey(cert.get(), chave);
    X509_NAME *subject = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>("ecotrace-sim (teste)"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(nome.c_str()), -1, -1, 0);
    return cert;
}

// Opens path for writing and hands the BIO to write, which must return 1, as the PEM writers do on
// success.
void grava(const std::string &path, bool privado, const std::function<int(BIO *)> &write)
{
    // Keys are written readable by their owner only, from the first byte.
    const mode_t before = umask(privado ? 077 : 022);
    Arquivo file(BIO_new_file(path.c_str(), "w"));
    // The umask only affects a file this open creates; an existing file is truncated but keeps its
    // earlier mode. The previous mask is restored right after the open.
    umask(before);
    if (!file || write(file.get()) != 1)
        falha("não foi possível gravar " + path);
}

// Throws when the file cannot be opened or holds no readable PEM private key.
Chave leChave(const std::string &path)
{
    Arquivo file(BIO_new_file(path.c_str(), "r"));
    Chave key(file ? PEM_read_bio_PrivateKey(file.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key)
        falha("não foi possível ler " + path);
    return key;
}

// Throws when the file cannot be opened or holds no readable PEM certificate.
Certificado leCertificado(const std::string &path)
{
    Arquivo file(BIO_new_file(path.c_str(), "r"));
    Certificado cert(file ? PEM_read_bio_X509(file.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!cert)
        falha("não foi possível ler " + path);
    return cert;
}

bool ehEnderecoIp(const std::string &nome)
{
    unsigned char buffer[16];
    return inet_pton(AF_INET, nome.c_str(), buffer) == 1 || inet_pton(AF_INET6, nome.c_str(), buffer) == 1;
}

} // namespace

// Each block runs only when its files are missing, so certificates made earlier are kept even if
// nomes has changed since.
Certificados Certificados::garante(const std::string &pasta, const std::vector<std::string> &nomes)
{
    namespace fs = std::filesystem;
    fs::create_directories(pasta);
    // Replace sets the mode to 700 even when the folder already existed with looser rights.
    fs::permissions(pasta, fs::perms::owner_all, fs::perm_options::replace);
    const Certificados c{pasta + "/ca.pem", pasta + "/servidor.pem", pasta + "/servidor-chave.pem"};
    const std::string chaveCa = pasta + "/ca-chave.pem";

    // The authority is made again when either its certificate or its key is missing, and both
    // files are rewritten together.
    if (!fs::exists(c.ca) || !fs::exists(chaveCa)) {
        Chave key = novaChave();
        Certificado ca = novoCertificado(key.get(), "ecotrace-sim CA de teste", 3650);
        // Issuer equals subject, which makes the authority self-signed.
        X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
        // pathlen:0 lets this authority sign end-entity certificates only, never further
        // authorities.
        extensao(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
        extensao(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
        extensao(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
        if (!X509_sign(ca.get(), key.get(), EVP_sha256()))
            falha("não foi possível assinar a CA");
        grava(chaveCa, true, [&](BIO *b) {
            return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
        grava(c.ca, false, [&](BIO *b) { return PEM_write_bio_X509(b, ca.get()); });
        fs::remove(c.servidor); // signed by the old authority, if any
    }
    // This block also runs right after a new authority is made, because that step removed the
    // server certificate.
    if (!fs::exists(c.servidor) || !fs::exists(c.chaveServidor)) {
        // The authority is read back from disk, so one path serves both a freshly made and a
        // reused authority.
        Chave caKey = leChave(chaveCa);
        Certificado ca = leCertificado(c.ca);
        Chave key = novaChave();
        // CN is the first name, or localhost when nomes is empty; the certificate is valid for 825
        // days.
        Certificado cert = novoCertificado(key.get(), nomes.empty() ? "localhost" : nomes.front(), 825);
        X509_set_issuer_name(cert.get(), X509_get_subject_name(ca.get()));
        std::string alt;
        for (const std::string &nome : nomes) {
            if (!alt.empty())
                alt += ',';
            alt += ehEnderecoIp(nome) ? "IP:" : "DNS:";
            alt += nome;
        }
        extensao(cert.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
        extensao(cert.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
        extensao(cert.get(), ca.get(), NID_ext_key_usage, "serverAuth");
        // No subjectAltName is added when nomes is empty.
        if (!alt.empty())
            extensao(cert.get(), ca.get(), NID_subject_alt_name, alt);
        // keyid:always copies the authority's subject key identifier, which was set from its key
        // hash when the authority was made; this call fails if the issuer has none.
        extensao(cert.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
        // Signed with the authority's key, not the server's own key.
        if (!X509_sign(cert.get(), caKey.get(), EVP_sha256()))
            falha("não foi possível assinar o certificado do servidor");
        grava(c.chaveServidor, true, [&](BIO *b) {
            return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
        grava(c.servidor, false, [&](BIO *b) { return PEM_write_bio_X509(b, cert.get()); });
    }
    return c;
}

} // namespace ecotrace
