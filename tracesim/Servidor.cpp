/*
 * Runs an HTTPS server on cpp-httplib that imitates a fixed set of API routes for tests. Two login
 * routes check the configured credentials and hand out random tokens, kept in memory until they
 * expire. Each route in operacoes checks its token and the required body members or query
 * parameters, then answers with a canned success. Before that, configured failure rules may delay,
 * replace or cut the response, and the logger writes each request as one JSON line with secrets
 * masked. Impl holds the shared state behind one mutex; a Servidor is built, inicia binds and
 * listens on a thread, and para stops and joins it.
 */
#include "tracesim/Servidor.h"

#include "tracesim/Senha.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QFileInfo>
#include <QSettings>

#include <cctype>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace ecotrace
{

namespace
{

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Where a route reads its token: the x-access-token header, or an Authorization header that starts
// with "Bearer ".
enum class Token { Nenhum, XAccessToken, Bearer };
// What opera checks before answering: nothing, a JSON object, a non-empty JSON array of objects,
// or query parameters.
enum class Corpo { Nenhum, Objeto, Lista, Consulta };

struct Operacao {
    Rota rota;
    Token token;
    Corpo corpo;
    std::vector<const char *> membros; // required members (of each object of a list) or query parameters
    // Text returned in msg on success; it is null for the routes that opera sends to their own
    // handler.
    const char *mensagem;
};

// Built once on the first call; opera keeps references into this vector, which stay valid because
// it is static and never modified.
const std::vector<Operacao> &operacoes()
{
    static const std::vector<Operacao> ops = {
        {{"POST", "/Ecotrace/Correlacionamento"},
         Token::XAccessToken,
         Corpo::Objeto,
         {"v_nr_lote_abate", "v_nr_sequencial"},
         "Correlacionamento registrado"},
        {{"POST", "/Ecotrace/ClassificacaoAbate"},
         Token::XAccessToken,
         Corpo::Objeto,
         {"in_nr_lote_abate", "in_nr_sequencial"},
         "Classificação registrada"},
        {{"GET", "/Ecotrace/CodigoBarras"},
         Token::XAccessToken,
         Corpo::Consulta,
         {"in_dt_abate", "in_nr_sequencial", "in_nr_lote_abate", "in_nr_lado"},
         nullptr},
        {{"POST", "/Ecotrace/EscalaAbate"},
         Token::XAccessToken,
         Corpo::Lista,
         {"nr_lote_abate"},
         "Escala registrada"},
        {{"POST", "/Ecotrace/AtualizaPesoResgate"},
         Token::XAccessToken,
         Corpo::Objeto,
         {"in_nr_sequencial", "in_peso", "in_nr_lote_abate"},
         "Peso de resgate atualizado"},
        {{"POST", "/Ecotrace/AtualizaPeso"},
         Token::XAccessToken,
         Corpo::Objeto,
         {"in_nr_sequencial", "in_peso"},
         "Peso atualizado"},
        {{"POST", "/Ecotrace/CancelaPeso"},
         Token::XAccessToken,
         Corpo::Objeto,
         {"in_nr_sequencial", "in_nr_lote_abate"},
         "Peso cancelado"},
        {{"POST", "/Ecotrace/CancelaPesoMorto"},
         Token::XAccessToken,
         Corpo::Nenhum,
         {},
         "Pesos mortos cancelados"},
        {{"GET", "/ia/consulta-sequencial"},
         Token::Bearer,
         Corpo::Consulta,
         {"sequenceNr", "sideNr", "slaughterDt"},
         nullptr},
    };
    return ops;
}

const char *const kLoginOperacoes = "/Ecotrace/Autenticacao";
const char *const kLoginConsulta = "/auth/get-token";

// Serializes compactly; invalid UTF-8 inside strings becomes the replacement character instead of
// making dump throw.
std::string texto(const Json &value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void respondeJson(httplib::Response &res, int status, const Json &body)
{
    res.status = status;
    res.set_content(texto(body), "application/json; charset=utf-8");
}

// An operation's refusal: the error for the plain path, the message for
// the REST path, and the members the integration log reads.
void recusa(httplib::Response &res, int status, const std::string &motivo)
{
    respondeJson(res, status,
                 {{"error", motivo}, {"message", motivo}, {"msg", motivo}, {"success", "false"}});
}

// Turns 24 random bytes into 48 lowercase hex digits.
std::string novoToken()
{
    unsigned char bytes[24];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("ecotrace-sim: RAND_bytes falhou");
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

// Header names compare case-insensitively, as in HTTP, so "X-Access-Token" and "COOKIE" are both
// masked.
bool ehSegredo(const std::string &header)
{
    std::string lower;
    for (char c : header)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    return lower == "x-access-token" || lower == "authorization" || lower == "proxy-authorization" ||
           lower == "cookie";
}

} // namespace

// The two login routes followed by the nine operations, eleven entries in all, built once.
const std::vector<Rota> &rotas()
{
    static const std::vector<Rota> all = [] {
        std::vector<Rota> r{{"POST", kLoginOperacoes}, {"POST", kLoginConsulta}};
        for (const Operacao &op : operacoes())
            r.push_back(op.rota);
        return r;
    }();
    return all;
}

// Private state of Servidor. Handlers registered with httplib hold a raw pointer to it, so it must
// outlive the server thread; para ensures this by joining that thread.
struct Servidor::Impl {
    Configuracao config;
    Certificados certs;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;

    std::mutex mutex; // tokens, failures, the log file
    std::map<std::string, Clock::time_point> tokens;
    // A configured rule together with the counters falhaPara updates under the mutex.
    struct Regra {
        Falha falha;
        int servidas = 0; // failures served
        int vistas = 0;   // requests on its path
    };
    std::vector<Regra> falhas;
    std::ofstream log;
    // A digest of the password last accepted, so that a repeated login
    // costs a hash, not the slow key derivation again.
    std::string senhaAceita;

    // The token is generated outside the lock. Each issue also drops expired tokens, so the map
    // holds only live ones; with a 600 s validity, a token issued at t expires at t+600 s.
    std::string emiteToken()
    {
        const std::string token = novoToken();
        std::lock_guard lock(mutex);
        const auto now = Clock::now();
        std::erase_if(tokens, [&](const auto &entry) { return entry.second <= now; });
        tokens[token] = now + config.validadeToken;
        return token;
    }

    bool tokenValido(const std::string &token)
    {
        std::lock_guard lock(mutex);
        const auto it = tokens.find(token);
        // Must be strictly later than now, so a token is refused from its expiry instant on,
        // matching the <= purge in emiteToken.
        return it != tokens.end() && it->second > Clock::now();
    }

    bool senhaConfere(const std::string &senha)
    {
        // Only a digest of the pair is remembered, not the password.
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        // The key covers the stored hash as well as the candidate password, so a remembered
        // acceptance is tied to both.
        const std::string par = config.hashSenha + '\n' + senha;
        if (EVP_Digest(par.data(), par.size(), digest, &size, EVP_sha256(), nullptr) != 1)
            return false;
        const std::string chave(reinterpret_cast<const char *>(digest), size);
        {
            std::lock_guard lock(mutex);
            // Fast path: the exact password accepted last time matches with a single SHA-256.
            if (!senhaAceita.empty() && senhaAceita == chave)
                return true;
        }
        // The slow PBKDF2 check runs outside the lock, so concurrent logins do not queue behind
        // it. Only a success replaces the remembered key, and a wrong password leaves it
        // unchanged.
        if (!confereSenha(senha, config.hashSenha))
            return false;
        std::lock_guard lock(mutex);
        senhaAceita = chave;
        return true;
    }

    // The failure to serve to this request, counting it; none when no rule
    // applies any more.
    std::optional<Falha> falhaPara(const std::string &path)
    {
        std::lock_guard lock(mutex);
        // Rules are tried in order and the first one that applies wins; a rule that skips leaves
        // later rules a chance.
        for (Regra &r : falhas) {
            const Falha &falha = r.falha;
            // "*" matches every path.
            if (falha.caminho != "*" && falha.caminho != path)
                continue;
            // vezes 0 means no limit; otherwise the rule stops after serving that many failures.
            if (falha.vezes > 0 && r.servidas >= falha.vezes)
                continue;
            // With cada set to n, only every n-th request on the path fails; with 3, the first and
            // second pass and the third fails. vistas counts only while the rule is still live and
            // its path matches.
            if (falha.cada > 1 && ++r.vistas % falha.cada != 0)
                continue;
            ++r.servidas;
            return falha;
        }
        return std::nullopt;
    }

    // True when a failure answered the request already.
    bool serveFalha(const httplib::Request &req, httplib::Response &res)
    {
        const std::optional<Falha> falha = falhaPara(req.path);
        if (!falha)
            return false;
        // The request log tells which answers were simulated failures.
        static const char *const nomes[] = {"status", "delay", "close", "non-json", "empty"};
        res.set_header("X-Ecotrace-Sim-Falha", nomes[int(falha->modo)]);
        switch (falha->modo) {
        case Falha::Modo::Atraso:
            // A delay counts as a served failure but returns false, so the normal handler still
            // answers after the sleep.
            std::this_thread::sleep_for(falha->atraso);
            return false;
        case Falha::Modo::Status:
            // Without a configured body, the standard refusal JSON is sent with the configured
            // status.
            if (falha->corpo.empty())
                recusa(res, falha->status, "Falha simulada pelo ecotrace-sim");
            else {
                res.status = falha->status;
                res.set_content(falha->corpo, "application/json; charset=utf-8");
            }
            return true;
        case Falha::Modo::Fecha:
            res.status = 200;
            res.set_header("X-Ecotrace-Sim", "fecha");
            // The provider refuses its first chunk, so the response stops after the headers
            // without a body.
            res.set_chunked_content_provider("application/json",
                                             [](std::size_t, httplib::DataSink &) { return false; });
            return true;
        case Falha::Modo::Vazio:
            // This branch sets only the status and writes no body of its own.
            res.status = falha->status;
            return true;
        case Falha::Modo::NaoJson:
            res.status = 200;
            // A 200 answer that is not JSON, taken from the rule's body or from a built-in HTML
            // page.
            res.set_content(falha->corpo.empty()
                                ? "<html><body>Servi&ccedil;o em manuten&ccedil;&atilde;o</body></html>"
                                : falha->corpo,
                            "text/html; charset=utf-8");
            return true;
        }
        return false;
    }

    // Failure rules apply to logins as well, before any parsing.
    void loginOperacoes(const httplib::Request &req, httplib::Response &res)
    {
        if (serveFalha(req, res))
            return;
        // Parsing without exceptions: malformed JSON yields a discarded value instead of throwing.
        const Json body = Json::parse(req.body, nullptr, false);
        if (body.is_discarded())
            return respondeJson(res, 400, {{"error", "O corpo da requisição não é um JSON válido."}});
        if (!body.is_object() || !body.contains("cnpj") || !body.contains("email") ||
            !body.contains("password") || !body["cnpj"].is_string() || !body["email"].is_string() ||
            !body["password"].is_string())
            return respondeJson(res, 400, {{"error", "Informe cnpj, email e password como textos."}});
        // Because of short-circuit order, the slow password check runs only when CNPJ and e-mail
        // already match. A JSON string compares equal to a std::string holding the same text.
        if (body["cnpj"] != config.cnpj || body["email"] != config.email ||
            !senhaConfere(body["password"].get<std::string>()))
            return respondeJson(res, 401, {{"error", "CNPJ, e-mail ou senha inválidos."}});
        // expiresIn is in whole seconds, for example 600 for the default validity.
        respondeJson(
            res, 200,
            {{"token", emiteToken()},
             {"expiresIn", std::chrono::duration_cast<std::chrono::seconds>(config.validadeToken).count()}});
    }

    // Same flow as loginOperacoes but without a CNPJ; errors go under "message" instead of
    // "error", and success returns no expiresIn.
    void loginConsulta(const httplib::Request &req, httplib::Response &res)
    {
        if (serveFalha(req, res))
            return;
        const Json body = Json::parse(req.body, nullptr, false);
        if (body.is_discarded())
            return respondeJson(res, 400, {{"message", "O corpo da requisição não é um JSON válido."}});
        if (!body.is_object() || !body.contains("email") || !body.contains("password") ||
            !body["email"].is_string() || !body["password"].is_string())
            return respondeJson(res, 400, {{"message", "Informe email e password como textos."}});
        if (body["email"] != config.email || !senhaConfere(body["password"].get<std::string>()))
            return respondeJson(res, 401, {{"message", "E-mail ou senha inválidos."}});
        respondeJson(res, 200, {{"token", emiteToken()}});
    }

    // Checks run in a fixed order: failure rules, then the token (401), then body or parameters
    // (400), then the answer. A missing token is reported before a bad body.
    void opera(const Operacao &op, const httplib::Request &req, httplib::Response &res)
    {
        if (serveFalha(req, res))
            return;
        std::string token;
        if (op.token == Token::XAccessToken) {
            token = req.get_header_value("x-access-token");
        } else {
            const std::string auth = req.get_header_value("Authorization");
            // The prefix match is case-sensitive; the 7 characters of "Bearer " are cut off.
            if (auth.rfind("Bearer ", 0) == 0)
                token = auth.substr(7);
        }
        if (token.empty() || !tokenValido(token))
            return recusa(res, 401, "Token ausente, inválido ou expirado.");

        Json body;
        if (op.corpo == Corpo::Objeto || op.corpo == Corpo::Lista) {
            body = Json::parse(req.body, nullptr, false);
            if (body.is_discarded())
                return recusa(res, 400, "O corpo da requisição não é um JSON válido.");
            const bool lista = op.corpo == Corpo::Lista;
            // A list route needs a non-empty array, and an object route needs an object.
            if (lista ? !body.is_array() || body.empty() : !body.is_object())
                return recusa(res, 400,
                              lista ? "O corpo deve ser uma lista de objetos."
                                    : "O corpo deve ser um objeto.");
            // A single object is wrapped in a one-element array, so one loop checks both shapes.
            // In a list, each element must be an object holding every required member.
            for (const Json &item : lista ? body : Json::array({body}))
                for (const char *membro : op.membros)
                    if (!item.is_object() || !item.contains(membro))
                        return recusa(res, 400, std::string("Campo obrigatório ausente: ") + membro);
        } else if (op.corpo == Corpo::Consulta) {
            // Only the presence of each parameter is checked, not its value.
            for (const char *parametro : op.membros)
                if (!req.has_param(parametro))
                    return recusa(res, 400, std::string("Parâmetro obrigatório ausente: ") + parametro);
        }

        // Routes with their own answers are picked by path; the others reply with their fixed
        // message.
        if (std::string(op.rota.caminho) == "/Ecotrace/CodigoBarras")
            return codigoBarras(req, res);
        if (std::string(op.rota.caminho) == "/ia/consulta-sequencial")
            return consultaSequencial(req, res);
        respondeJson(res, 200, {{"msg", op.mensagem}, {"success", "true"}});
    }

    // The barcode record travels as text inside "msg".
    static void codigoBarras(const httplib::Request &req, httplib::Response &res)
    {
        const std::string data = req.get_param_value("in_dt_abate");
        const std::string sequencia = req.get_param_value("in_nr_sequencial");
        const std::string lote = req.get_param_value("in_nr_lote_abate");
        const std::string lado = req.get_param_value("in_nr_lado");
        std::string digitos;
        // The barcode is "789" followed by the digits of date, sequence and side in that order,
        // with other characters dropped. A sequence of "0042" and a side of "2" end the code in
        // "00422"; the lot is not part of it.
        for (char c : data + sequencia + lado)
            if (std::isdigit(static_cast<unsigned char>(c)))
                digitos += c;
        // dt_abate is the given text with "T00:00:00" appended unchanged; the weights and seal
        // type are fixed values.
        const Json registro = {
            {"cod_barra", "789" + digitos}, {"dt_abate", data + "T00:00:00"}, {"nr_sequencial", sequencia},
            {"nr_lote_abate", lote},        {"tipo_selo", "SISBOV"},          {"pesoVivo", "512.40"},
            {"pesoCarcaca", "281.80"},      {"pesoPagadoria", "279.00"},      {"nr_lado", lado}};
        // The record is serialized to a string before going into msg, so the client receives JSON
        // inside a JSON string.
        respondeJson(res, 200, {{"msg", texto(registro)}, {"success", "true"}});
    }

    // Echoes the three parameters and always reports found.
    static void consultaSequencial(const httplib::Request &req, httplib::Response &res)
    {
        respondeJson(res, 200,
                     {{"sequenceNr", req.get_param_value("sequenceNr")},
                      {"sideNr", req.get_param_value("sideNr")},
                      {"slaughterDt", req.get_param_value("slaughterDt")},
                      {"found", true},
                      {"msg", "Sequencial localizado"},
                      {"success", "true"}});
    }

    // One line per request: no token, no password; a body that is not
    // text is written with replacement characters.
    void registra(const httplib::Request &req, const httplib::Response &res)
    {
        // Logging is off when no log file was configured.
        if (!log.is_open())
            return;
        Json headers = Json::object();
        for (const auto &[name, value] : req.headers)
            headers[name] = ehSegredo(name) ? Json("(omitido)") : Json(value);
        Json params = Json::object();
        for (const auto &[name, value] : req.params)
            params[name] = value;
        Json line = {{"time", std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count()},
                     {"method", req.method},
                     {"path", req.path},
                     {"query", params},
                     {"headers", headers},
                     {"status", res.status}};
        // The header set by serveFalha marks simulated answers in the log.
        if (res.has_header("X-Ecotrace-Sim-Falha"))
            line["simulatedFailure"] = res.get_header_value("X-Ecotrace-Sim-Falha");
        Json body = Json::parse(req.body, nullptr, false);
        if (!body.is_discarded()) {
            // Only a top-level password member is masked.
            if (body.is_object() && body.contains("password"))
                body["password"] = "(omitido)";
            line["body"] = body;
        } else if (req.path == kLoginOperacoes || req.path == kLoginConsulta) {
            line["body"] = "(corpo de login ilegível, omitido)";
        } else {
            // Other non-JSON bodies keep their first 64 KiB, and the full size is recorded when
            // the body is cut.
            constexpr std::size_t kMaximo = 64 * 1024;
            line["body"] = req.body.substr(0, kMaximo);
            if (req.body.size() > kMaximo)
                line["bodyTruncated"] = req.body.size();
        }
        // The lock covers only the write, so each line reaches the file whole.
        std::lock_guard lock(mutex);
        log << texto(line) << '\n' << std::flush;
    }
};

// Order matters here: the certificate files must exist before SSLServer loads them, and a throw at
// any step happens before any thread is started.
Servidor::Servidor(Configuracao configuracao) : d(std::make_unique<Impl>())
{
    d->config = std::move(configuracao);
    if (d->config.pastaCertificados.empty())
        throw std::runtime_error("ecotrace-sim: informe a pasta dos certificados");
    d->certs = Certificados::garante(d->config.pastaCertificados, d->config.nomesCertificado);
    // Each rule starts with zero counters.
    for (const Falha &falha : d->config.falhas)
        d->falhas.push_back({falha});
    if (!d->config.arquivoLog.empty()) {
        // Opened for appending, so lines from earlier runs are kept.
        d->log.open(d->config.arquivoLog, std::ios::app);
        if (!d->log)
            throw std::runtime_error("ecotrace-sim: não foi possível abrir o registro " +
                                     d->config.arquivoLog);
    }
    d->server =
        std::make_unique<httplib::SSLServer>(d->certs.servidor.c_str(), d->certs.chaveServidor.c_str());
    // is_valid is false when the certificate or key files could not be loaded.
    if (!d->server->is_valid())
        throw std::runtime_error("ecotrace-sim: certificado ou chave do servidor inválidos em " +
                                 d->config.pastaCertificados);
    httplib::SSLServer &s = *d->server;
    // httplib rejects bodies above this size with 413, and the error handler below supplies the
    // message.
    s.set_payload_max_length(d->config.tamanhoMaximoCorpo);
    s.set_keep_alive_timeout(5);
    // Answers go out at once, not after the peer's delayed acknowledgement.
    s.set_tcp_nodelay(true);
    // Handlers capture the raw Impl pointer; d outlives them because the destructor stops and
    // joins the thread first.
    Impl *impl = d.get();
    s.Post(kLoginOperacoes, [impl](const auto &req, auto &res) { impl->loginOperacoes(req, res); });
    s.Post(kLoginConsulta, [impl](const auto &req, auto &res) { impl->loginConsulta(req, res); });
    for (const Operacao &op : operacoes()) {
        // op is captured by reference into the static table returned by operacoes.
        const auto handler = [impl, &op](const httplib::Request &req, httplib::Response &res) {
            impl->opera(op, req, res);
        };
        if (std::string(op.rota.metodo) == "GET")
            s.Get(op.rota.caminho, handler);
        else
            s.Post(op.rota.caminho, handler).Put(op.rota.caminho, handler);
    }
    s.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        // Fills the body only when it is empty, so refusals already written by handlers or failure
        // rules are kept.
        if (res.body.empty())
            respondeJson(res, res.status,
                         {{"error", res.status == 413   ? "Corpo da requisição grande demais."
                                    : res.status == 404 ? "Recurso não encontrado."
                                                        : "Requisição recusada."},
                          {"success", "false"}});
    });
    // Any exception thrown by a handler, such as a failed RAND_bytes in novoToken, becomes a 500
    // refusal.
    s.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        recusa(res, 500, "Erro interno do ecotrace-sim.");
    });
    s.set_logger(
        [impl](const httplib::Request &req, const httplib::Response &res) { impl->registra(req, res); });
}

Servidor::~Servidor()
{
    // Stops and joins first, so no handler can still be running when Impl is destroyed.
    para();
}

int Servidor::inicia()
{
    int porta = d->config.porta;
    // Port 0 asks for any free port; the port chosen is returned, and a negative result means
    // binding failed.
    if (porta == 0) {
        porta = d->server->bind_to_any_port(d->config.host);
        if (porta < 0)
            throw std::runtime_error("ecotrace-sim: não foi possível abrir uma porta em " + d->config.host);
    } else if (!d->server->bind_to_port(d->config.host, porta)) {
        throw std::runtime_error("ecotrace-sim: não foi possível abrir " + d->config.host + ":" +
                                 std::to_string(porta));
    }
    // listen_after_bind blocks this thread until stop is called.
    d->thread = std::thread([this] { d->server->listen_after_bind(); });
    // stop() only reaches a server that is already running: wait for it,
    // so that a stop right after the start is not lost.
    for (int i = 0; i < 5000 && !d->server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Returns even if the wait above gave up after about five seconds; the value is the port
    // actually bound.
    return porta;
}

void Servidor::para()
{
    // A second call finds the thread no longer joinable and skips the join.
    if (d->server)
        d->server->stop();
    if (d->thread.joinable())
        d->thread.join();
}

void Servidor::defineFalhas(std::vector<Falha> falhas)
{
    // Replaces all rules and resets their counters; the lock keeps falhaPara from seeing a partly
    // built list.
    std::lock_guard lock(d->mutex);
    d->falhas.clear();
    for (Falha &falha : falhas)
        d->falhas.push_back({std::move(falha)});
}

const Certificados &Servidor::certificados() const
{
    return d->certs;
}

// Missing optional keys take their defaults, while missing login keys or a bad failure mode throw.
Configuracao Configuracao::carrega(const std::string &arquivo)
{
    const QString path = QString::fromStdString(arquivo);
    const QFileInfo info(path);
    if (!info.isFile())
        throw std::runtime_error("ecotrace-sim: arquivo de configuração não encontrado: " + arquivo);
    // Refused when group or others may read or write the file, since it holds the login hash.
    if (info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther))
        throw std::runtime_error("ecotrace-sim: " + arquivo +
                                 " pode ser lido ou alterado por outros usuários (chmod 600).");
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error("ecotrace-sim: não foi possível ler " + arquivo);
    const auto text = [&](const char *key, const QString &fallback = {}) {
        return ini.value(QString::fromLatin1(key), fallback).toString().toStdString();
    };
    // A missing key gives the fallback; a present value that is not a number, or is negative,
    // throws, as with port=abc.
    const auto number = [&](const char *key, long long fallback) {
        bool ok = true;
        const QVariant value = ini.value(QString::fromLatin1(key));
        const long long n = value.isValid() ? value.toLongLong(&ok) : fallback;
        if (!ok || n < 0)
            throw std::runtime_error(std::string("ecotrace-sim: ") + key +
                                     " deve ser um número não negativo");
        return n;
    };
    const QString folder = info.absolutePath();
    Configuracao c;
    c.host = text("server/host", QStringLiteral("127.0.0.1"));
    c.porta = int(number("server/port", 8443));
    // The default folder sits beside the configuration file.
    c.pastaCertificados = text("server/cert_dir", folder + QStringLiteral("/ecotrace-sim-ca"));
    const QString names = ini.value(QStringLiteral("server/names")).toStringList().join(u',');
    // With no names, the value from Configuracao's default construction stays.
    if (!names.isEmpty()) {
        c.nomesCertificado.clear();
        for (const QString &name : names.split(u',', Qt::SkipEmptyParts))
            c.nomesCertificado.push_back(name.trimmed().toStdString());
    }
    c.arquivoLog = text("server/log");
    c.validadeToken = std::chrono::seconds(number("server/token_ttl_seconds", 600));
    // The default is 1 MiB, or 1,048,576 bytes.
    c.tamanhoMaximoCorpo = std::size_t(number("server/max_body_bytes", 1024 * 1024));
    c.cnpj = text("login/cnpj");
    c.email = text("login/email");
    c.hashSenha = text("login/password_hash");
    if (c.cnpj.empty() || c.email.empty() || c.hashSenha.empty())
        throw std::runtime_error("ecotrace-sim: " + arquivo +
                                 " deve informar login/cnpj, login/email e login/password_hash "
                                 "(gerado por ecotrace-sim --hash-password)");
    // Each group whose name begins with failure, such as [failure1], becomes one rule.
    for (const QString &group : ini.childGroups()) {
        if (!group.startsWith(QStringLiteral("failure")))
            continue;
        ini.beginGroup(group);
        Falha f;
        f.caminho = ini.value(QStringLiteral("path"), QStringLiteral("*")).toString().toStdString();
        const QString mode = ini.value(QStringLiteral("mode"), QStringLiteral("status")).toString();
        if (mode == u"status")
            f.modo = Falha::Modo::Status;
        else if (mode == u"delay")
            f.modo = Falha::Modo::Atraso;
        else if (mode == u"close")
            f.modo = Falha::Modo::Fecha;
        else if (mode == u"non-json")
            f.modo = Falha::Modo::NaoJson;
        else if (mode == u"empty")
            f.modo = Falha::Modo::Vazio;
        else
            throw std::runtime_error("ecotrace-sim: [" + group.toStdString() +
                                     "] mode deve ser status, delay, "
                                     "close, non-json ou empty");
        // Unlike number, these reads check nothing, so a non-numeric value reads as 0. The
        // defaults are times 0 (no limit), status 503, delay 0 ms and every 0 (every matching
        // request).
        f.vezes = ini.value(QStringLiteral("times"), 0).toInt();
        f.status = ini.value(QStringLiteral("status"), 503).toInt();
        f.corpo = ini.value(QStringLiteral("body")).toString().toStdString();
        f.atraso = std::chrono::milliseconds(ini.value(QStringLiteral("delay_ms"), 0).toInt());
        f.cada = ini.value(QStringLiteral("every"), 0).toInt();
        ini.endGroup();
        c.falhas.push_back(f);
    }
    return c;
}

} // namespace ecotrace
