#pragma once

#include "tracesim/Certificados.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ecotrace
{

// A failure served on demand: to the first `vezes` requests whose path is
// `caminho` ("*" for every path, logins included), or to all of them when
// `vezes` is 0. With `cada` N, only every Nth such request is served the
// failure (the Nth, 2Nth, ...), so failures spread over a long run.
struct Falha {
    enum class Modo {
        Status,  // answer `status` with `corpo` (a JSON error when empty)
        Atraso,  // wait `atraso` before answering as usual: past a client's timeouts
        Fecha,   // send the headers, then close the connection mid-answer
        NaoJson, // answer 200 with a text that is not JSON (`corpo`, or an HTML page)
        Vazio,   // answer `status` with an empty body
    };
    std::string caminho = "*";
    Modo modo = Modo::Status;
    int vezes = 0;
    int status = 503;
    std::string corpo;
    std::chrono::milliseconds atraso{0};
    int cada = 0;
};

struct Configuracao {
    std::string host = "127.0.0.1";
    int porta = 8443; // 0: any free port
    std::string pastaCertificados;
    std::vector<std::string> nomesCertificado{"127.0.0.1", "localhost"};
    std::string arquivoLog; // JSON lines; none when empty
    // The only login accepted: the company's CNPJ (digits), the e-mail and
    // the password's digest (Senha.h).
    std::string cnpj;
    std::string email;
    std::string hashSenha;
    std::chrono::milliseconds validadeToken{std::chrono::minutes(10)};
    std::size_t tamanhoMaximoCorpo = 1024 * 1024;
    std::vector<Falha> falhas;

    // Reads the INI file (mode 600 required, it holds the password's
    // digest). Throws std::runtime_error with what is wrong.
    static Configuracao carrega(const std::string &arquivo);
};

// The operations served, at the addresses the demo's integration registry
// names, with the method each is called with.
struct Rota {
    const char *metodo;
    const char *caminho;
};
const std::vector<Rota> &rotas();

// The stand-in traceability service: HTTPS on cpp-httplib with OpenSSL.
// Logins issue tokens that expire; operations need a valid token; every
// request is written to the log as one JSON line without secrets.
class Servidor
{
public:
    // Makes the certificates when missing; throws when it cannot.
    explicit Servidor(Configuracao configuracao);
    ~Servidor();
    Servidor(const Servidor &) = delete;
    Servidor &operator=(const Servidor &) = delete;

    // Binds and serves on a thread of its own; returns the port. Throws
    // when the address cannot be bound.
    int inicia();
    // Ends the service and waits for its thread (also on destruction).
    void para();

    // Replaces the failures served, with fresh counts.
    void defineFalhas(std::vector<Falha> falhas);
    const Certificados &certificados() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace ecotrace
