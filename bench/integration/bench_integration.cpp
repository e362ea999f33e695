// The service path's two costs: mapping one slaughter record to its
// message (the correlation and the 23-member classification, from rows in
// memory) and the stand-in service answering a login and an operation over
// HTTPS on loopback: with a new TLS connection for each request, with both
// requests on one kept connection, and through libcurl with a new
// connection per request that resumes the TLS session.

#include "db/Statement.h"
#include "integration/DataSet.h"
#include "integration/ErroIntegracao.h"
#include "integration/UDeDadosParaJSON.h"
#include "integration/UFMXEcoTrace.h"
#include "support/ModuleConnection.h"
#include "tracesim/Senha.h"
#include "tracesim/Servidor.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <httplib.h>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <stdexcept>

namespace
{

// Measures the integration client's two costs: building a message from one slaughter record held
// in memory, and a login followed by a correlation against a local HTTPS service on loopback.
// registroAbate supplies the one-row dataset that both mapping benchmarks read. Servico starts a
// service with its own certificate folder and hands out clients that verify against its CA. The
// HTTP benchmarks compare a new connection per request, one kept connection, and a libcurl handle
// that forbids reuse. ServicoRegistrado adds an enterprise database so the real client runs the
// whole report, and BM_ClienteServicoFora stops its service to time the failure path. Each service
// is a function-local static, started the first time its benchmark runs.
pcr1::MemoryDataSet registroAbate()
{
    using T = QMetaType;
    // Each entry holds a column name, its type and the single row's value; the vector's order is
    // the dataset's column order.
    const std::vector<std::tuple<const char *, QMetaType::Type, QVariant>> columns = {
        {"id_acabamento", T::Int, 3},
        {"id_conformacao", T::Int, 2},
        {"id_contusao", T::Char, QVariant::fromValue(char(0))},
        {"data_abate", T::QDateTime, QDateTime(QDate(2026, 12, 15), QTime(0, 0))},
        {"id_destino_abate", T::Int, 2},
        {"id_destino_mercado", T::Int, 4},
        {"st_genero_animal", T::QString, QStringLiteral("Machos jovens")},
        {"st_forn_cpf_cnpj", T::QString, QStringLiteral("12.345.678/0001-90")},
        {"id_escala_abate", T::Int, 811},
        {"id_empresa_abate", T::QString, QStringLiteral("1")},
        {"st_forn_ie", T::QString, QStringLiteral("28.123.456-7")},
        {"id_status_integracao", T::Int, 1},
        {"nr_banda", T::Char, QVariant::fromValue(char(1))},
        {"id_maturidade", T::Int, 3},
        {"nr_lote_abate", T::QString, QStringLiteral("345-1")},
        {"id_raca", T::Int, 101},
        {"nr_sequencial", T::Int, 1234},
        {"nr_sequencial_final", T::Int, 1234},
        {"st_sisbov", T::QString, QStringLiteral("105350012345678")},
        {"st_chip", T::QString, QStringLiteral("982000123456789")},
        {"peso", T::Double, 281.75},
        {"in_dif", T::QString, QStringLiteral("N")},
        {"cod_barra_ind", T::QString, QStringLiteral("7891234567890")},
        {"forn_nfs", T::QString, QStringLiteral("12345, 12346")},
    };
    // The loop splits the table into the column list and the one row, kept in step by position.
    std::vector<pcr1::MemoryDataSet::Column> names;
    QVariantList row;
    for (const auto &[name, type, value] : columns) {
        names.push_back({QString::fromLatin1(name), QMetaType(type)});
        row << value;
    }
    return pcr1::MemoryDataSet(std::move(names), {row});
}

void BM_MapeiaCorrelacionamento(benchmark::State &state)
{
    // Built outside the loop, so only the mapping is timed.
    const pcr1::MemoryDataSet ds = registroAbate();
    for (auto _ : state)
        benchmark::DoNotOptimize(pcr1::montaObjetoLinha(&ds, pcr1::Mapeamentos::Correlacionamento()));
}
BENCHMARK(BM_MapeiaCorrelacionamento);

void BM_MapeiaClassificacao(benchmark::State &state)
{
    const pcr1::MemoryDataSet ds = registroAbate();
    for (auto _ : state)
        benchmark::DoNotOptimize(pcr1::montaObjetoLinha(&ds, pcr1::Mapeamentos::ClassificacaoAbate()));
}
BENCHMARK(BM_MapeiaClassificacao);

class Servico
{
public:
    Servico()
    {
        ecotrace::Configuracao c;
        // Port 0 is requested; the port actually used is the one inicia returns, which is kept in
        // m_porta for the clients.
        c.porta = 0;
        // Certificates go under this instance's temporary folder. m_dir is declared before
        // m_servidor, so the folder outlives the server.
        c.pastaCertificados = m_dir.filePath(QStringLiteral("ca")).toStdString();
        c.cnpj = "12345678000190";
        c.email = "abate@frigo.demo";
        // Only the password's hash is configured; the clients send the plain password in kLogin.
        c.hashSenha = ecotrace::geraHashSenha("senha");
        m_servidor = std::make_unique<ecotrace::Servidor>(c);
        m_porta = m_servidor->inicia();
    }

    // Each call builds a client that trusts the service's CA file and verifies the server
    // certificate. TCP_NODELAY is set so small requests are not held back.
    std::unique_ptr<httplib::SSLClient> cliente() const
    {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", m_porta);
        client->set_ca_cert_path(m_servidor->certificados().ca.c_str());
        client->enable_server_certificate_verification(true);
        client->set_tcp_nodelay(true);
        return client;
    }

    std::string ca() const { return m_servidor->certificados().ca; }
    // Stops the service; only BM_ClienteServicoFora calls it.
    void para() { m_servidor->para(); }
    int porta() const { return m_porta; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ecotrace::Servidor> m_servidor;
    int m_porta = 0;
};

const std::string kLogin = R"({"cnpj":"12345678000190","email":"abate@frigo.demo","password":"senha"})";
const std::string kCorrelacao =
    R"({"v_dt_abate":"2026-12-15","v_forn_cpf_cnpj":"12.345.678\u002F0001-90","v_forn_ie":"ISENTO",)"
    R"("v_forn_nfes":"12345","v_nr_lote_abate":"345-1","v_nr_sequencial":1234,"v_nr_sequencial_final":1234,)"
    R"("v_nr_escala_abate":811})";

// Logs in, reads the token from the JSON answer and sends it as x-access-token with the
// correlation. A missing answer or a non-200 status on either request throws std::runtime_error
// rather than timing a failure.
void loginEOperacao(httplib::SSLClient &client)
{
    const auto login = client.Post("/Ecotrace/Autenticacao", kLogin, "application/json");
    if (!login || login->status != 200)
        throw std::runtime_error("login failed");
    // at throws if the answer carries no token field.
    const std::string token = nlohmann::json::parse(login->body).at("token");
    const auto res = client.Post("/Ecotrace/Correlacionamento", {{"x-access-token", token}}, kCorrelacao,
                                 "application/json");
    if (!res || res->status != 200)
        throw std::runtime_error("operation failed");
}

void BM_SimuladorLoginEOperacaoConexaoNova(benchmark::State &state)
{
    static Servico servico;
    // A new TLS connection per request (handshake and certificate check
    // each time), from one client whose TLS context is made once.
    auto client = servico.cliente();
    client->set_keep_alive(false);
    for (auto _ : state)
        loginEOperacao(*client);
}
BENCHMARK(BM_SimuladorLoginEOperacaoConexaoNova)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SimuladorLoginEOperacaoConexaoMantida(benchmark::State &state)
{
    // This benchmark has its own static service, started the first time it runs.
    static Servico servico;
    auto client = servico.cliente();
    // Keep-alive lets the login, the operation and later iterations reuse one TLS connection after
    // the first handshake.
    client->set_keep_alive(true);
    for (auto _ : state)
        loginEOperacao(*client);
}
BENCHMARK(BM_SimuladorLoginEOperacaoConexaoMantida)->Unit(benchmark::kMillisecond)->UseRealTime();

// The libcurl write callback: appends the chunk to the std::string given as WRITEDATA and returns
// the full byte count. Returning less would make libcurl abort the transfer.
size_t guarda(char *data, size_t size, size_t count, void *out)
{
    static_cast<std::string *>(out)->append(data, size * count);
    return size * count;
}

// One easy handle: libcurl keeps the TLS session and resumes it on the
// next connection; FORBID_REUSE makes every request a new connection.
class ClienteCurl
{
public:
    // The handle and base URL are set once; CAINFO limits verification to the service's CA.
    ClienteCurl(const std::string &ca, int porta)
        : m_curl(curl_easy_init()), m_base("https://127.0.0.1:" + std::to_string(porta))
    {
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, ca.c_str());
        curl_easy_setopt(m_curl, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, guarda);
    }
    ~ClienteCurl()
    {
        // Frees the headers left by the last post; curl_slist_free_all accepts null when no post
        // was made.
        curl_slist_free_all(m_headers);
        curl_easy_cleanup(m_curl);
    }
    ClienteCurl(const ClienteCurl &) = delete;
    ClienteCurl &operator=(const ClienteCurl &) = delete;

    std::string post(const std::string &path, const std::string &body, const std::string &token = {})
    {
        // Headers from the previous request are freed and rebuilt because the token differs per
        // login. The new list stays in m_headers until the next post, since libcurl uses it during
        // perform.
        curl_slist_free_all(m_headers);
        m_headers = curl_slist_append(nullptr, "Content-Type: application/json");
        if (!token.empty())
            m_headers = curl_slist_append(m_headers, ("x-access-token: " + token).c_str());
        std::string answer;
        const std::string url = m_base + path;
        curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headers);
        // POSTFIELDS stores the pointer without copying; body is the caller's argument, which
        // lives through the perform below.
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &answer);
        long status = 0;
        // A transport error, a failed status lookup or any status other than 200 throws, naming
        // the path.
        if (curl_easy_perform(m_curl) != CURLE_OK ||
            curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200)
            throw std::runtime_error("request failed: " + path);
        return answer;
    }

private:
    CURL *m_curl;
    curl_slist *m_headers = nullptr;
    std::string m_base;
};

void BM_SimuladorLoginEOperacaoCurlSessaoRetomada(benchmark::State &state)
{
    static Servico servico;
    ClienteCurl client(servico.ca(), servico.porta());
    for (auto _ : state) {
        // Each iteration logs in anew, so every iteration makes two requests, each on a new
        // connection.
        const std::string token =
            nlohmann::json::parse(client.post("/Ecotrace/Autenticacao", kLogin)).at("token");
        benchmark::DoNotOptimize(client.post("/Ecotrace/Correlacionamento", kCorrelacao, token));
    }
}
BENCHMARK(BM_SimuladorLoginEOperacaoCurlSessaoRetomada)->Unit(benchmark::kMillisecond)->UseRealTime();

// The client itself, as the station reports an animal: the registry's
// look-up, a login and the correlation over HTTPS on loopback, and the
// integration log row, on an enterprise database of its own. Argument 1
// keeps the connection between clients (as the station does), 0 makes
// every client connect anew.
class ServicoRegistrado
{
public:
    // Connects to the test file as the module user, then seeds a company, the API row whose URL
    // points at servico's port, and the resource row that maps the correlation method to its path.
    // servico is declared before the other members, so it is already running when this body reads
    // its port.
    ServicoRegistrado()
    {
        pcr1::test::connectAsModule(conexao, arquivo.path(), QStringLiteral("ESTACAO"),
                                    QStringLiteral("senha"), 1);
        executa(QStringLiteral("INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) "
                               "VALUES (1, 'Frigorífico', '12.345.678/0001-90')"));
        executa(
            QStringLiteral("INSERT INTO ZANTO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, USUARIO, SENHA, "
                           "URL) VALUES (1, 'ECOTRACE', 'abate@frigo.demo', 'senha', "
                           "'https://127.0.0.1:%1')")
                .arg(servico.porta()));
        executa(QStringLiteral("INSERT INTO ZANTO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, "
                               "ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (7, 1, "
                               "'EnviaCorrelacionamentoAbate', '/Ecotrace/Correlacionamento')"));
    }

    // Builds a new client for every send and points it at the service's CA, this connection and
    // the given connection pool. The result is the client's own answer for the correlation of lot
    // 345-1, sequence 1234.
    bool envia(const std::shared_ptr<pcr1::ConexoesHttp> &conexoes)
    {
        pcr1::TFMXEcoTrace cliente;
        cliente.setArquivoCa(QString::fromStdString(servico.ca()));
        cliente.setConexoes(conexoes);
        cliente.SetCodigoEmpresaAutenticacao(1);
        cliente.SetSQLConexao(&conexao);
        cliente.SetIdentificador(QStringLiteral("Lote 345-1 - Sequêncial 1234"));
        // A one-row dataset holding the lot number and sequence that the correlation is sent for.
        pcr1::MemoryDataSet linha({{QStringLiteral("NR_LOTE_ABATE"), QMetaType(QMetaType::QString)},
                                   {QStringLiteral("NR_SEQUENCIAL"), QMetaType(QMetaType::LongLong)}},
                                  {{QStringLiteral("345-1"), 1234}});
        return cliente.EnviaCorrelacionamentoAbateEcotraceMETODO(&linha);
    }

    Servico servico;

private:
    void executa(const QString &sql)
    {
        zanto::db::Statement s(conexao, sql);
        s.execute();
    }

    // Declared before conexao, so it is destroyed after the connection that uses it.
    pcr1::test::TestDatabaseFile arquivo{{.user = QStringLiteral("ESTACAO"),
                                          .password = QStringLiteral("senha"),
                                          .role = QStringLiteral("ZANTO_USER"),
                                          .rolePassword = QStringLiteral("senha-papel"),
                                          .enterpriseSchema = true}};
    zanto::db::Connection conexao;
};

void BM_ClienteCorrelacionamento(benchmark::State &state)
{
    static ServicoRegistrado registrado;
    // With argument 1, one shared pool lives across every iteration, so later sends can reuse the
    // first connection; with argument 0 the pointer is null.
    const auto conexoes = state.range(0) ? std::make_shared<pcr1::ConexoesHttp>() : nullptr;
    for (auto _ : state)
        if (!registrado.envia(conexoes))
            state.SkipWithError("the correlation was not accepted");
}
BENCHMARK(BM_ClienteCorrelacionamento)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A service that is down: the three attempts' cost before the error.
void BM_ClienteServicoFora(benchmark::State &state)
{
    static ServicoRegistrado registrado;
    // The comma expression, as the static's initializer, stops the service once on the first run;
    // later runs find it already stopped. This registrado is separate from
    // BM_ClienteCorrelacionamento's, so that one keeps running.
    static const bool parado = (registrado.servico.para(), true);
    (void)parado;
    for (auto _ : state) {
        // Only a thrown ErroIntegracao is the expected outcome, and it is swallowed. Any normal
        // return, true or false, is reported as an error.
        try {
            registrado.envia(nullptr);
            state.SkipWithError("a stopped service accepted the correlation");
        } catch (const pcr1::ErroIntegracao &) {
        }
    }
}
BENCHMARK(BM_ClienteServicoFora)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // curl_global_init runs before any benchmark creates a curl handle, and curl_global_cleanup
    // after all of them have ended.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
