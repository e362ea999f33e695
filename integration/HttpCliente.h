#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <stdexcept>

namespace pcr1
{

// A request that never got an HTTP answer (connection refused, name not
// resolved, timeout, TLS refused, answer cut short). Failures at the
// socket level read "Socket Error # <code> <text>", the form the service's
// operators know from the plant's other programs.
class ErroTransporte : public std::runtime_error
{
public:
    explicit ErroTransporte(const QString &message)
        : std::runtime_error(message.toUtf8().toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

struct RespostaHttp {
    long status = 0;
    // The status line as received, e.g. "HTTP/1.1 503 Service Unavailable".
    QString linhaStatus;
    QByteArray corpo;
    bool sucesso() const { return status >= 200 && status < 300; }
};

// Open connections and TLS sessions kept between clients, and the
// certificate authority they trust: a station that reports every animal
// logs in and sends over one kept-alive connection instead of a new TLS
// handshake per animal, and reads its configuration once. Owned by whoever
// outlives the clients (the station); single-threaded, like the clients.
class ConexoesHttp
{
public:
    explicit ConexoesHttp(QString arquivoCa = {});
    ~ConexoesHttp();
    ConexoesHttp(const ConexoesHttp &) = delete;
    ConexoesHttp &operator=(const ConexoesHttp &) = delete;
    void *handle() const { return m_share; }
    const QString &arquivoCa() const { return m_arquivoCa; }

private:
    void *m_share = nullptr;
    QString m_arquivoCa;
};

struct TemposHttp {
    long conexaoMs = 1000;
    // No byte for this long ends the request: the read timeout.
    long leituraMs = 1000;
    // Whole exchange, so a server that drips bytes cannot hold the
    // station longer than this.
    long totalMs = 3000;
};

// HTTPS requests on libcurl with OpenSSL: the server's certificate and name
// are verified, against the given authority file when there is one (else
// the system's). One handle per client, so the login and the send that
// follows share one TLS connection.
class HttpCliente
{
public:
    using Tempos = TemposHttp;
    using Cabecalhos = QList<QPair<QByteArray, QByteArray>>;

    explicit HttpCliente(QString arquivoCa = {}, TemposHttp tempos = TemposHttp{},
                         std::shared_ptr<ConexoesHttp> conexoes = {});
    ~HttpCliente();
    HttpCliente(const HttpCliente &) = delete;
    HttpCliente &operator=(const HttpCliente &) = delete;

    void setArquivoCa(const QString &arquivo) { m_arquivoCa = arquivo; }
    const QString &arquivoCa() const { return m_arquivoCa; }

    // Sends method ("GET", "POST", "PUT") to url with the headers and body
    // (none for GET). Any HTTP status is returned; throws ErroTransporte
    // when no answer arrived.
    RespostaHttp envia(const QByteArray &metodo, const QString &url, const Cabecalhos &cabecalhos,
                       const QByteArray &corpo = {});

    // The address of the last request sent; a path is resolved against it.
    const QString &ultimaUrl() const { return m_ultimaUrl; }
    QString resolve(const QString &enderecoOuCaminho) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_arquivoCa;
    Tempos m_tempos;
    std::shared_ptr<ConexoesHttp> m_conexoes;
    QString m_ultimaUrl;
};

} // namespace pcr1
