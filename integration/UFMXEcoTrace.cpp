/*
 * Client of the ECOTRACE service: it logs in for a token, sends requests and writes outcomes to an
 * integration log. Binding by connection (SetSQLConexao) or by database name (SetDataBaseNameLog)
 * rebuilds the TFMXRecursosAPI registry that supplies each endpoint path, and configuracoes
 * re-reads the login settings on every call. Two HTTP clients are created on first use with one CA
 * file: http for the /Ecotrace calls and requisicaoSimples, rest for the token-based calls on
 * BASEURL. Failures become ErroIntegracao, and gravaLog reads the failure bodies built by
 * corpoFalha to pick the logged situation and message. The usual order is a login for the token,
 * then enviaPlano with type, token and text.
 */
#include "integration/UFMXEcoTrace.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Statement.h"
#include "integration/ErroIntegracao.h"
#include "integration/Json.h"
#include "integration/MensagemErro.h"
#include "integration/UFMXAutenticacao.h"
#include "integration/UFMXRecursosAPI.h"
#include "session/ModuleConfig.h"

namespace pcr1
{

namespace
{

// Used for both the settings and the registry lookups; upper case because settings match it
// against UPPER(NOME).
const QString kNomeApi = QStringLiteral("ECOTRACE");
const QString kServidorNaoLocalizado = QStringLiteral("Socket Error - Servidor não Localizado");

// A PL/SQL block whose parameters gravaLog binds by name; id_integracao_recurso and chave receive
// the same value.
const QString kGravaLog =
    QStringLiteral("begin zanto_mat.pkg_integracao_log.inserir_log_ecotrace(:id_integracao_recurso, "
                   ":datahora, :identificador, :chave, :situacao, :json_envio, :json_retorno, "
                   ":mensagem_retorno); end;");

// A JSON string's text with only what JSON requires escaped: the failure
// body reads as the message itself and still parses.
QString textoJson(const QString &texto)
{
    QString out;
    // Two extra for the surrounding quotes.
    out.reserve(texto.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : texto) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// The transport rule: socket-level failures read as the server not found.
QString mensagemTransporte(const QString &mensagem)
{
    // Matched without regard to case, so "socket error # 10061" also becomes
    // kServidorNaoLocalizado.
    return mensagem.toUpper().contains(QStringLiteral("SOCKET ERROR")) ? kServidorNaoLocalizado : mensagem;
}

QString textoUtf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

// Member of a JSON object as text; empty when the text is no object or
// lacks it, so callers fall through their alternatives.
bool membroTexto(const json::Json &objeto, const char *nome, QString &valor)
{
    // Returns false and leaves valor as it was, so a caller's earlier text survives.
    if (!objeto.is_object() || !objeto.contains(nome))
        return false;
    valor = json::valorComoTexto(objeto.at(nome));
    return true;
}

// The error text of a failure status: "error", else "message", else
// "code" of a JSON object, else the body itself.
QString mensagemDoCorpo(const QByteArray &corpo, std::initializer_list<const char *> membros)
{
    // A body that is no JSON object ends here with empty text and the caller falls back to the raw
    // body; the first listed member present wins, even when its text is empty.
    try {
        const json::Json objeto = json::leObjeto(std::string_view(corpo.constData(), size_t(corpo.size())));
        QString valor;
        for (const char *m : membros)
            if (membroTexto(objeto, m, valor))
                return valor;
    } catch (const ErroIntegracao &) {
    }
    return {};
}

} // namespace

const QString TFMXEcoTrace::kFalhaEscala =
    QStringLiteral("Não foi possível fechar a Escala de Abate porque houve falha na comunicação! "
                   "Por favor, contacte o Setor de TI!");

// Both arguments are ignored; nothing is bound until SetSQLConexao or SetDataBaseNameLog.
TFMXEcoTrace::TFMXEcoTrace(const QString &, int) {}

// The registry's statements go before any connection they run on.
TFMXEcoTrace::~TFMXEcoTrace()
{
    FRecursoAPI.reset();
    m_bancoLog.reset();
}

void TFMXEcoTrace::SetSQLConexao(zanto::db::Connection *value)
{
    // The same pointer is a no-op, so the registry is not rebuilt.
    if (value == FSQLConnection)
        return;
    FDataBaseNameLog.clear();
    FSQLConnection = value;
    IsDBX = true;
    recriaRecursos();
}

void TFMXEcoTrace::SetDataBaseNameLog(const QString &value)
{
    if (value == FDataBaseNameLog)
        return;
    FDataBaseNameLog = value;
    // The connection is cleared first so recriaRecursos takes the by-name branch.
    FSQLConnection = nullptr;
    IsDBX = false;
    recriaRecursos();
}

void TFMXEcoTrace::recriaRecursos()
{
    // Both go before rebuilding: the old log connection belongs to the old binding and conexaoLog
    // reopens lazily.
    FRecursoAPI.reset();
    m_bancoLog.reset();
    // With neither a connection nor a name no registry exists, and recursos() then throws.
    if (FSQLConnection)
        FRecursoAPI = std::make_unique<TFMXRecursosAPI>(*FSQLConnection, kNomeApi, FIdApiIntegracao);
    else if (!FDataBaseNameLog.isEmpty())
        FRecursoAPI =
            std::make_unique<TFMXRecursosAPI>(FDataBaseNameLog, kNomeApi, FIdApiIntegracao, m_abreBanco);
}

TFMXRecursosAPI &TFMXEcoTrace::recursos()
{
    if (!FRecursoAPI)
        throw ErroIntegracao(
            QStringLiteral("O cliente do serviço ECOTRACE não está ligado a um banco de dados."));
    return *FRecursoAPI;
}

zanto::db::Connection *TFMXEcoTrace::conexaoLog()
{
    // Under the connection binding the pointer is returned even when null.
    if (IsDBX)
        return FSQLConnection;
    if (FDataBaseNameLog.isEmpty())
        return nullptr;
    // Opened once per name and kept until the next rebind or destruction.
    if (!m_bancoLog)
        m_bancoLog = m_abreBanco(FDataBaseNameLog);
    return m_bancoLog.get();
}

void TFMXEcoTrace::setArquivoCa(const QString &arquivo)
{
    m_arquivoCa = arquivo;
    // Marks an explicit choice, even an empty one, so setConexoes and arquivoCa no longer replace
    // it.
    m_caDefinido = true;
    if (m_http)
        m_http->setArquivoCa(arquivo);
    if (m_rest)
        m_rest->setArquivoCa(arquivo);
}

QString TFMXEcoTrace::arquivoCaConfigurado()
{
    // Without a readable configuration the system's authorities are
    // trusted; the certificate is verified either way.
    try {
        return ModuleConfig::load().serviceCaFile;
    } catch (const std::exception &) {
        return {};
    }
}

void TFMXEcoTrace::setConexoes(std::shared_ptr<ConexoesHttp> conexoes)
{
    m_conexoes = std::move(conexoes);
    // The shared connections' CA file applies only when none was chosen before.
    if (m_conexoes && !m_caDefinido)
        setArquivoCa(m_conexoes->arquivoCa());
}

QString TFMXEcoTrace::arquivoCa()
{
    if (!m_caDefinido)
        setArquivoCa(arquivoCaConfigurado());
    return m_arquivoCa;
}

HttpCliente &TFMXEcoTrace::http()
{
    // The client is built with the connections current at first use; a later setConexoes reaches
    // it only through setArquivoCa.
    if (!m_http)
        m_http = std::make_unique<HttpCliente>(arquivoCa(), TemposHttp{}, m_conexoes);
    return *m_http;
}

HttpCliente &TFMXEcoTrace::rest()
{
    if (!m_rest)
        m_rest = std::make_unique<HttpCliente>(arquivoCa(), TemposHttp{}, m_conexoes);
    return *m_rest;
}

QString TFMXEcoTrace::corpoFalha(const QString &mensagem, bool espacado)
{
    // corpoFalha("a\"b", false) gives {"msg":"a\"b","success":false}; espacado only adds spaces
    // after the colons.
    if (espacado)
        return QStringLiteral("{\"msg\": %1, \"success\": false}").arg(textoJson(mensagem));
    return QStringLiteral("{\"msg\":%1,\"success\":false}").arg(textoJson(mensagem));
}

QString TFMXEcoTrace::corpoFalhaTexto(const QString &mensagem)
{
    // Here success is the text "false" rather than a JSON boolean.
    return QStringLiteral("{\"msg\":%1,\"success\":\"false\"}").arg(textoJson(mensagem));
}

// --- Logins ---------------------------------------------------------------

namespace
{

struct Credenciais {
    QString baseUrl;
    QByteArray corpo;
};

Credenciais credenciais(const TFMXAutenticacao &a, bool comCnpj)
{
    json::Json corpo = json::Json::object();
    // The /Ecotrace login sends the CNPJ; the /auth/get-token login does not.
    if (comCnpj)
        corpo["cnpj"] = a.CNPJ().toStdString();
    corpo["email"] = a.EMAIL().toStdString();
    corpo["password"] = a.SENHA().toStdString();
    return {a.BASEURL(), QByteArray::fromStdString(json::escreveJson(corpo))};
}

const HttpCliente::Cabecalhos kCabecalhosJson = {{"Cache-Control", "no-cache"},
                                                 {"Content-Type", "application/json"}};

} // namespace

std::unique_ptr<TFMXAutenticacao> TFMXEcoTrace::configuracoes(int idApi) const
{
    // The connection is used only when flagged and present; otherwise settings are read by name,
    // which throws ErroIntegracao on a blank URL.
    if (IsDBX && FSQLConnection)
        return std::make_unique<TFMXAutenticacao>(*FSQLConnection, FCodigoEmpresaAutenticacao, kNomeApi,
                                                  idApi);
    return std::make_unique<TFMXAutenticacao>(FDataBaseNameLog, FCodigoEmpresaAutenticacao, kNomeApi, idApi,
                                              m_abreBanco);
}

QString TFMXEcoTrace::AutenticacaoExceptionEcoTraceMETODO()
{
    // Key 0 selects the integration by the name ECOTRACE.
    const auto a = configuracoes(0);
    const Credenciais c = credenciais(*a, true);
    // requisicaoSimples reuses this method, so later plain requests are POST until it changes.
    m_metodo = "POST";
    RespostaHttp r;
    try {
        r = http().envia("POST", c.baseUrl + QStringLiteral("/Ecotrace/Autenticacao"), kCabecalhosJson,
                         c.corpo);
    } catch (const ErroTransporte &e) {
        throw ErroIntegracao(QStringLiteral("Autenticação falhou: ") + mensagemTransporte(e.message()));
    }
    if (!r.sucesso()) {
        const QString m = mensagemDoCorpo(r.corpo, {"error", "message"});
        // Error text comes from "error" then "message"; with neither, the prefix plus the raw
        // body.
        throw ErroIntegracao(m.isEmpty() ? QStringLiteral("Autenticação falhou: ") + textoUtf8(r.corpo) : m);
    }
    // A successful empty body yields an empty token without error.
    if (r.corpo.isEmpty())
        return {};
    // A body that is no JSON object propagates leObjeto's ErroIntegracao.
    const json::Json resposta = json::leObjeto(std::string_view(r.corpo.constData(), size_t(r.corpo.size())));
    if (!resposta.contains("token"))
        throw ErroIntegracao(QStringLiteral("A resposta da autenticação não traz o membro \"token\"."));
    return json::valorComoTexto(resposta.at("token"));
}

QString TFMXEcoTrace::AutenticacaoEcoTraceMETODO()
{
    const auto a = configuracoes(0);
    const Credenciais c = credenciais(*a, true);
    m_metodo = "POST";
    QByteArray resposta;
    // Up to three tries, stopping at the first success; each failed try writes one log row, so two
    // failures then success leave two rows.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        QString falha;
        try {
            const RespostaHttp r = http().envia("POST", c.baseUrl + QStringLiteral("/Ecotrace/Autenticacao"),
                                                kCabecalhosJson, c.corpo);
            if (r.sucesso()) {
                resposta = r.corpo;
                break;
            }
            // Without a status line the text is like "HTTP 503".
            falha = r.linhaStatus.isEmpty() ? QStringLiteral("HTTP %1").arg(r.status) : r.linhaStatus;
        } catch (const ErroTransporte &e) {
            falha = mensagemTransporte(e.message());
        }
        gravaLog(
            QStringLiteral("Não foi possível autenticar o serviço. Verifique as credenciais cadastradas. "),
            corpoFalha(falha, true));
    }
    // After three failures the token is empty and nothing is thrown; callers must check it.
    if (resposta.isEmpty())
        return {};
    try {
        const json::Json objeto =
            json::leObjeto(std::string_view(resposta.constData(), size_t(resposta.size())));
        // A missing token or an unreadable body also gives an empty token.
        return objeto.contains("token") ? json::valorComoTexto(objeto.at("token")) : QString();
    } catch (const ErroIntegracao &) {
        return {};
    }
}

QString TFMXEcoTrace::AutenticacaoExceptionEcoTraceMETODO_IA()
{
    // Settings are selected by FIdApiIntegracao; this path leaves m_metodo untouched.
    const auto a = configuracoes(FIdApiIntegracao);
    const Credenciais c = credenciais(*a, false);
    RespostaHttp r;
    try {
        r = rest().envia("POST", c.baseUrl + QStringLiteral("/auth/get-token"),
                         {{"Content-Type", "application/json"}}, c.corpo);
    } catch (const ErroTransporte &e) {
        throw ErroIntegracao(e.message());
    }
    // Only exactly 200 counts, unlike sucesso() in the /Ecotrace calls.
    if (r.status != 200) {
        if (r.corpo.isEmpty())
            throw ErroIntegracao(
                QStringLiteral("Autenticação falhou. Código: %1 Mensagem:  Erro desconhecido").arg(r.status));
        // A failure body that is no JSON object throws leObjeto's error instead of this message; a
        // missing "message" leaves the text after "Mensagem: " empty.
        const json::Json objeto =
            json::leObjeto(std::string_view(r.corpo.constData(), size_t(r.corpo.size())));
        QString m;
        membroTexto(objeto, "message", m);
        throw ErroIntegracao(
            QStringLiteral("Autenticação falhou. Código: %1 Mensagem: %2").arg(r.status).arg(m));
    }
    const json::Json objeto = json::leObjeto(std::string_view(r.corpo.constData(), size_t(r.corpo.size())));
    if (!objeto.contains("token"))
        throw ErroIntegracao(QStringLiteral("A resposta da autenticação não traz o membro \"token\"."));
    return json::valorComoTexto(objeto.at("token"));
}

// --- Requests -------------------------------------------------------------

QString TFMXEcoTrace::requisicaoSimples(const QString &token, const QString &texto)
{
    HttpCliente::Cabecalhos cabecalhos = {{"Cache-Control", "no-cache"},
                                          {"Content-type", "application/json"}};
    cabecalhos.append(qMakePair(QByteArray("x-access-token"), token.toUtf8()));
    const QByteArray corpo = texto.toUtf8();
    QString mensagem;
    try {
        const QString endereco = http().resolve(FServico);
        // GET appends the text unencoded as the query and sends no body; other methods send it as
        // UTF-8.
        const RespostaHttp r = m_metodo == "GET"
                                   ? http().envia("GET", endereco + QLatin1Char('?') + texto, cabecalhos)
                                   : http().envia(m_metodo, endereco, cabecalhos, corpo);
        if (r.sucesso()) {
            FMSGRetorno = textoUtf8(r.corpo);
            return FMSGRetorno;
        }
        mensagem = mensagemDoCorpo(r.corpo, {"error", "message", "code"});
        if (mensagem.isEmpty())
            mensagem = textoUtf8(r.corpo);
    } catch (const ErroTransporte &e) {
        mensagem = mensagemTransporte(e.message());
    }
    // For the slaughter schedule the fixed notice goes first, separated by a carriage return.
    if (FIntegracao == TIntegracao::tiEscalaAbate)
        mensagem = kFalhaEscala + QLatin1Char('\r') + mensagem;
    // Every path that is not a success ends in this exception.
    throw ErroIntegracao(mensagem);
}

QString TFMXEcoTrace::requisicaoRest(Token colocacao, const QByteArray &metodo, const QString &texto,
                                     const QString &token)
{
    // Settings are read on every call only to get BASEURL.
    const auto a = configuracoes(FIdApiIntegracao);
    HttpCliente::Cabecalhos cabecalhos;
    if (colocacao == Token::XAccessToken)
        cabecalhos.append(qMakePair(QByteArray("x-access-token"), token.toUtf8()));
    else
        cabecalhos.append(qMakePair(QByteArray("Authorization"), "Bearer " + token.toUtf8()));
    QString endereco = a->BASEURL() + FServico;
    QByteArray corpo;
    if (metodo == "GET") {
        endereco += QLatin1Char('?') + texto;
    } else {
        corpo = texto.toUtf8();
        // Content-Type is sent only when there is a body.
        cabecalhos.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    }
    RespostaHttp r;
    try {
        r = rest().envia(metodo, endereco, cabecalhos, corpo);
    } catch (const ErroTransporte &e) {
        throw ErroIntegracao(e.message());
    }
    if (r.status == 200) {
        FMSGRetorno = textoUtf8(r.corpo);
        return FMSGRetorno;
    }
    if (r.corpo.isEmpty())
        throw ErroIntegracao(QStringLiteral("O Serviço (%1) falhou. Código: %2 Mensagem: Erro desconhecido")
                                 .arg(FServico)
                                 .arg(r.status));
    const json::Json objeto = json::leObjeto(std::string_view(r.corpo.constData(), size_t(r.corpo.size())));
    // A JSON failure body without "message" gets its own error naming the service.
    if (!objeto.contains("message"))
        throw ErroIntegracao(
            QStringLiteral("A resposta do serviço (%1) não traz o membro \"message\".").arg(FServico));
    throw ErroIntegracao(QStringLiteral("O Serviço (%1) falhou. Código: %2 Mensagem: %3")
                             .arg(FServico)
                             .arg(r.status)
                             .arg(json::valorComoTexto(objeto.at("message"))));
}

// --- Integration log ------------------------------------------------------

void TFMXEcoTrace::gravaLog(const QString &envio, const QString &retorno)
{
    // A blank return writes nothing.
    if (retorno.trimmed().isEmpty())
        return;
    try {
        zanto::db::Connection *conexao = conexaoLog();
        // Without a log connection or registry the row is skipped silently.
        if (!conexao || !FRecursoAPI)
            return;
        bool ehJson = true;
        json::Json objeto;
        try {
            objeto = json::leObjeto(retorno.toStdString());
        } catch (const ErroIntegracao &) {
            ehJson = false;
        }
        QString mensagem;
        QString situacao = QStringLiteral("Falha na Execução");
        if (!ehJson) {
            mensagem = retorno;
        } else {
            if (!membroTexto(objeto, "msg", mensagem)) {
                // Under the connection binding "error" is not read and the whole return becomes
                // the message.
                if (IsDBX || !membroTexto(objeto, "error", mensagem))
                    mensagem = retorno;
            }
            QString sucesso;
            membroTexto(objeto, "success", sucesso);
            // Only a non-empty success text other than "false" marks the row executed; a body
            // without "success" stays a failure.
            if (!sucesso.isEmpty() && sucesso != QLatin1String("false"))
                situacao = QStringLiteral("Executada");
        }
        QString identificador = FIdentificador;
        if (FIntegracao == TIntegracao::tiCodigoDeBarra) {
            // Sequence, band and lot are joined without separators: "12", "A" and "7" give "12A7".
            identificador = FSeqCodBarras + FBandaCodBarras + FLoteCodBarras;
            if (situacao == QLatin1String("Executada"))
                mensagem = QStringLiteral("Código Solicitado com Sucesso");
        }
        const qint32 recurso = FRecursoAPI->ULTIMOIDINTEGRACAO();
        zanto::db::Statement s(*conexao, kGravaLog);
        s.bindInteger(QStringLiteral("id_integracao_recurso"), recurso);
        s.bindText(QStringLiteral("datahora"),
                   QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy  hh:mm:ss")));
        s.bindText(QStringLiteral("identificador"), identificador);
        s.bindInteger(QStringLiteral("chave"), recurso);
        s.bindText(QStringLiteral("situacao"), situacao);
        s.bindText(QStringLiteral("json_envio"), envio);
        // Text that is no JSON is stored only as mensagem_retorno.
        s.bindText(QStringLiteral("json_retorno"), ehJson ? retorno : QString());
        s.bindText(QStringLiteral("mensagem_retorno"), mensagem);
        s.execute();
    } catch (const std::exception &) {
        // The log never changes the caller's outcome: this row is lost.
    }
}

// --- Send steps -----------------------------------------------------------

QString TFMXEcoTrace::enderecoDe(TIntegracao tipo)
{
    // Throws ErroIntegracao when no registry is bound.
    TFMXRecursosAPI &r = recursos();
    switch (tipo) {
    case TIntegracao::tiCodigoDeBarra:
        return r.SolicitaCodigoBarras();
    case TIntegracao::tiEscalaAbate:
        return r.EscalaAbate();
    case TIntegracao::tiClassificacaoAbate:
        return r.EnviaClassificacaoAbate();
    case TIntegracao::tiCorrelacionamento:
        return r.EnviaCorrelacionamentoAbate();
    case TIntegracao::tiPesoResgate:
        return r.AtualizaPesoResgate();
    case TIntegracao::tiAtualizaPeso:
        return r.AtualizaPeso();
    case TIntegracao::tiCancelaPeso:
        return r.CancelaPeso();
    case TIntegracao::tiCancelaPesoMorto:
        return r.CancelaPesoMorto();
    case TIntegracao::tiConsultaSequencialIA:
        return r.ConsultaSequencialIA();
    }
    // A type not listed gives an empty path.
    return {};
}

void TFMXEcoTrace::enviaPlano(TIntegracao tipo, const QString &token, const QString &texto)
{
    // FIntegracao set here drives the slaughter-schedule prefix in requisicaoSimples and the log
    // identifier in gravaLog.
    FisMSGCodigoBarras = tipo == TIntegracao::tiCodigoDeBarra;
    FIntegracao = tipo;
    FServico = enderecoDe(tipo);
    // The response stays in FMSGRetorno; failures throw ErroIntegracao from here.
    requisicaoSimples(token, texto);
}

} // namespace pcr1
