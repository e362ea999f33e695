/*
 * Sends single HTTP or HTTPS requests through libcurl and returns the status code, the last status
 * line and the body. ConexoesHttp owns a share object through which handles reuse connections, TLS
 * sessions and name lookups. HttpCliente keeps one easy handle, created on the first envia and
 * reset before each request, and attaches it to the share when one is given. Transport failures
 * become ErroTransporte, and resolve completes relative paths from the last URL sent.
 */
#include "integration/HttpCliente.h"

#include <QUrl>

#include <algorithm>

#include <curl/curl.h>

namespace pcr1
{

namespace
{

// libcurl's global set-up, once per process, before the first handle.
void iniciaCurl()
{
    // A function-local static is initialised only once, even with several threads. A failed init
    // is remembered, and every later call throws.
    static const bool iniciado = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!iniciado)
        throw ErroTransporte(QStringLiteral("Não foi possível iniciar a biblioteca de comunicação HTTPS."));
}

struct LiberaCurl {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct LiberaLista {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

struct Recebido {
    QByteArray corpo;
    // The last status line wins: an interim answer comes before it.
    QString linhaStatus;
};

size_t recebeCorpo(char *dados, size_t tamanho, size_t n, void *usuario)
{
    auto *r = static_cast<Recebido *>(usuario);
    r->corpo.append(dados, qsizetype(tamanho * n));
    // Returning the full count tells curl that every byte was taken; a smaller value would abort
    // the transfer.
    return tamanho * n;
}

size_t recebeCabecalho(char *dados, size_t tamanho, size_t n, void *usuario)
{
    auto *r = static_cast<Recebido *>(usuario);
    // Trimmed so the stored status line has no CR LF, e.g. "HTTP/1.1 200 OK".
    const QByteArray linha = QByteArray(dados, qsizetype(tamanho * n)).trimmed();
    if (linha.startsWith("HTTP/"))
        r->linhaStatus = QString::fromLatin1(linha);
    return tamanho * n;
}

bool ehFalhaDeSocket(CURLcode codigo)
{
    // Connection-level failures: their message gets the "Socket Error #" prefix with curl's
    // numeric code.
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return true;
    default:
        return false;
    }
}

} // namespace

ConexoesHttp::ConexoesHttp(QString arquivoCa) : m_arquivoCa(std::move(arquivoCa))
{
    iniciaCurl();
    CURLSH *share = curl_share_init();
    if (!share)
        throw ErroTransporte(QStringLiteral("Não foi possível iniciar a comunicação HTTPS."));
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    m_share = share;
}

ConexoesHttp::~ConexoesHttp()
{
    curl_share_cleanup(static_cast<CURLSH *>(m_share));
}

struct HttpCliente::Impl {
    std::unique_ptr<CURL, LiberaCurl> curl;
};

HttpCliente::HttpCliente(QString arquivoCa, TemposHttp tempos, std::shared_ptr<ConexoesHttp> conexoes)
    : d(std::make_unique<Impl>()), m_arquivoCa(std::move(arquivoCa)), m_tempos(tempos),
      m_conexoes(std::move(conexoes))
{
}

// The easy handle goes before the shared cache it may point into.
HttpCliente::~HttpCliente()
{
    d.reset();
}

QString HttpCliente::resolve(const QString &enderecoOuCaminho) const
{
    const QUrl alvo(enderecoOuCaminho);
    // An absolute URL, or any text before the first request, is returned as given.
    if (!alvo.scheme().isEmpty() || m_ultimaUrl.isEmpty())
        return enderecoOuCaminho;
    // Same scheme, host and port as the request before; the path text is
    // kept as written (the query strings are sent unchanged).
    const QUrl base(m_ultimaUrl);
    QString raiz = base.scheme() + QStringLiteral("://") + base.authority(QUrl::FullyEncoded);
    if (enderecoOuCaminho.startsWith(QLatin1Char('/')))
        return raiz + enderecoOuCaminho;
    QString caminho = base.path(QUrl::FullyEncoded);
    caminho.truncate(caminho.lastIndexOf(QLatin1Char('/')) + 1);
    if (caminho.isEmpty())
        caminho = QStringLiteral("/");
    return raiz + caminho + enderecoOuCaminho;
}

RespostaHttp HttpCliente::envia(const QByteArray &metodo, const QString &url, const Cabecalhos &cabecalhos,
                                const QByteArray &corpo)
{
    iniciaCurl();
    if (!d->curl) {
        d->curl.reset(curl_easy_init());
        if (!d->curl)
            throw ErroTransporte(QStringLiteral("Não foi possível iniciar a comunicação HTTPS."));
    }
    CURL *c = d->curl.get();
    // Clears the previous request's options, while the handle keeps its open connections.
    curl_easy_reset(c);

    const QByteArray endereco = url.toUtf8();
    std::unique_ptr<curl_slist, LiberaLista> lista;
    const auto acrescenta = [&lista](const QByteArray &linha) {
        curl_slist *nova = curl_slist_append(lista.get(), linha.constData());
        if (!nova)
            throw ErroTransporte(QStringLiteral("Sem memória para os cabeçalhos da requisição."));
        // curl_slist_append returns the list head, and ownership moves to it only on success, so a
        // failed append leaves the old list still owned and freed.
        lista.release();
        lista.reset(nova);
    };
    // A header without a value is sent as "Name:" with nothing after it.
    for (const auto &[nome, valor] : cabecalhos)
        acrescenta(valor.isEmpty() ? nome + ";" : nome + ": " + valor);
    // curl would add "Expect: 100-continue" to large bodies: one round trip more.
    acrescenta("Expect:");

    Recebido recebido;
    char erro[CURL_ERROR_SIZE] = {};
    // Every pointer handed to curl (URL, header list, error buffer, CA path, body, Recebido)
    // belongs to a local or an argument that lives until curl_easy_perform returns.
    curl_easy_setopt(c, CURLOPT_URL, endereco.constData());
    if (m_conexoes)
        curl_easy_setopt(c, CURLOPT_SHARE, static_cast<CURLSH *>(m_conexoes->handle()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, lista.get());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    // With no signals, curl does not rely on SIGALRM for name-lookup timeouts in a threaded
    // program.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed; a 3xx answer comes back as the response.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, m_tempos.conexaoMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, m_tempos.totalMs);
    // Less than one byte in leituraMs (whole seconds for curl) ends it.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Example: a leituraMs of 2500 gives 3 seconds, and 0 gives 1.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, std::max(1L, (m_tempos.leituraMs + 999) / 1000));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = m_arquivoCa.toLocal8Bit();
    // Without a CA file, curl uses its built-in default bundle.
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, recebeCorpo);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &recebido);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, recebeCabecalho);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &recebido);
    if (metodo == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
        // Other methods such as PUT keep the POST body set-up and change only the verb on the
        // request line.
        if (metodo != "POST")
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, metodo.constData());
    }

    // Set before the attempt, so even a failed request becomes the base for the next resolve.
    m_ultimaUrl = url;
    const CURLcode codigo = curl_easy_perform(c);
    if (codigo != CURLE_OK) {
        // The error buffer's detail is preferred over the generic text for the code.
        QString texto = QString::fromUtf8(erro).trimmed();
        if (texto.isEmpty())
            texto = QString::fromUtf8(curl_easy_strerror(codigo));
        if (ehFalhaDeSocket(codigo))
            throw ErroTransporte(QStringLiteral("Socket Error # %1 %2").arg(int(codigo)).arg(texto));
        throw ErroTransporte(texto);
    }
    RespostaHttp resposta;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta.status);
    resposta.linhaStatus = recebido.linhaStatus;
    resposta.corpo = std::move(recebido.corpo);
    return resposta;
}

} // namespace pcr1
