// ecotrace-sim over real HTTPS on 127.0.0.1: both logins, every operation,
// tokens that expire, the failures served on demand, bad input, the
// request log and the certificates.

#include "SimFixture.h"

#include "enterprise/demo/DemoModel.h"
#include "enterprise/demo/DemoPlant.h"
#include "support/TestDatabaseFile.h"

#include <QFile>
#include <QProcess>

#include <fstream>
#include <set>
#include <thread>

namespace pcr1::test
{
namespace
{

using nlohmann::json;

// Parses with exceptions off, so a body that is not JSON gives a discarded value instead of
// throwing; the tests then check is_object or is_discarded. The result must hold a response,
// because res is dereferenced without a check.
json corpo(const httplib::Result &res)
{
    return json::parse(res->body, nullptr, false);
}

// One login row. name becomes the test's suffix, path picks which of the two logins is called, and
// status is the exact code expected.
struct LoginCase {
    const char *name;
    const char *path;
    std::string body;
    int status;
    const char *errorMember; // null when a token is expected
};

// Every case goes through SimFixture::SetUp, so each login runs against a server started for that
// case alone.
class SimLogin : public SimFixture, public ::testing::WithParamInterface<LoginCase>
{
};

TEST_P(SimLogin, answersAsTheContractSays)
{
    const LoginCase &c = GetParam();
    auto client = cliente();
    const auto res = client->Post(c.path, c.body, "application/json");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, c.status);
    const json answer = corpo(res);
    ASSERT_TRUE(answer.is_object()) << res->body;
    // The two logins report failure under different members: "error" on /Ecotrace/Autenticacao and
    // "message" on /auth/get-token. The row names the member to look for, and a refused login must
    // also carry no token.
    if (c.errorMember)
        EXPECT_TRUE(answer.contains(c.errorMember) && !answer.contains("token")) << res->body;
    else
        EXPECT_FALSE(answer.at("token").get<std::string>().empty());
}

// This string is written out rather than built from kCnpj, kEmail and kSenha. It has to change
// along with them, or every test that logs in with it gets 401.
const std::string kLoginOk =
    R"({"cnpj":"12345678000190","email":"abate@frigo.demo","password":"senha de teste"})";

// The last argument names each case by its name field, giving for example
// Logins/SimLogin.answersAsTheContractSays/operationsWrongCnpj; these names must stay unique and
// use only letters, digits and underscores. A cnpj sent as a JSON number counts as a malformed
// body (400), not as wrong credentials (401). The sequence-query login takes no cnpj at all.
INSTANTIATE_TEST_SUITE_P(
    Logins, SimLogin,
    ::testing::Values(
        LoginCase{"operations", "/Ecotrace/Autenticacao", kLoginOk, 200, nullptr},
        LoginCase{"operationsWrongPassword", "/Ecotrace/Autenticacao",
                  R"({"cnpj":"12345678000190","email":"abate@frigo.demo","password":"x"})", 401, "error"},
        LoginCase{"operationsWrongCnpj", "/Ecotrace/Autenticacao",
                  R"({"cnpj":"99","email":"abate@frigo.demo","password":"senha de teste"})", 401, "error"},
        LoginCase{"operationsNotJson", "/Ecotrace/Autenticacao", "cnpj=1", 400, "error"},
        LoginCase{"operationsWrongShape", "/Ecotrace/Autenticacao", R"(["cnpj"])", 400, "error"},
        LoginCase{"operationsNumberForText", "/Ecotrace/Autenticacao",
                  R"({"cnpj":12345678000190,"email":"abate@frigo.demo","password":"senha de teste"})", 400,
                  "error"},
        LoginCase{"sequenceQuery", "/auth/get-token",
                  R"({"email":"abate@frigo.demo","password":"senha de teste"})", 200, nullptr},
        LoginCase{"sequenceQueryWrongPassword", "/auth/get-token",
                  R"({"email":"abate@frigo.demo","password":"outra"})", 401, "message"},
        LoginCase{"sequenceQueryInvalidUtf8", "/auth/get-token",
                  "{\"email\":\"\xC3\x28\",\"password\":\"x\"}", 400, "message"}),
    [](const auto &info) { return std::string(info.param.name); });

struct OperationCase {
    const char *method;
    const char *path;
    std::string payload; // body, or query string for GET
};

// Tests reach these rows by index: 0 is Correlacionamento, 1 ClassificacaoAbate, 2 the
// CodigoBarras GET and 5 AtualizaPeso. Inserting or reordering rows changes what those tests send.
// CancelaPesoMorto goes with an empty body and is still expected to answer 200.
const OperationCase kOperations[] = {
    {"POST", "/Ecotrace/Correlacionamento", R"({"v_nr_lote_abate":"345-1","v_nr_sequencial":12})"},
    {"POST", "/Ecotrace/ClassificacaoAbate", R"({"in_nr_lote_abate":"345-1","in_nr_sequencial":12})"},
    {"GET", "/Ecotrace/CodigoBarras",
     "in_dt_abate=2024-03-07&in_nr_sequencial=12&in_nr_lote_abate=345-1&in_nr_lado=2"},
    {"POST", "/Ecotrace/EscalaAbate", R"([{"nr_lote_abate":"345-1","notas_fiscais":[]}])"},
    {"POST", "/Ecotrace/AtualizaPesoResgate",
     R"({"in_nr_sequencial":12,"in_peso":"280.00","in_nr_lote_abate":"1"})"},
    {"POST", "/Ecotrace/AtualizaPeso", R"({"in_nr_sequencial":12,"in_peso":"280.00"})"},
    {"POST", "/Ecotrace/CancelaPeso", R"({"in_nr_sequencial":12,"in_nr_lote_abate":"1"})"},
    {"POST", "/Ecotrace/CancelaPesoMorto", ""},
};

// Only a method of exactly "GET" is sent as GET, with the payload appended after "?". Any other
// method is posted, with the payload as a JSON body.
httplib::Result envia(httplib::SSLClient &c, const OperationCase &op, const httplib::Headers &headers)
{
    if (std::string(op.method) == "GET")
        return c.Get((std::string(op.path) + "?" + op.payload).c_str(), headers);
    return c.Post(op.path, headers, op.payload, "application/json");
}

// With a valid token, each operation must answer 200 with a non-empty msg. Its success must be the
// text "true", not a JSON boolean, because value("success", "") compares strings. The same call
// without a token must give 401 and "false".
TEST_F(SimFixture, everyOperationAnswersMsgAndSuccessWithAValidToken)
{
    auto client = cliente();
    const std::string t = token(*client);
    ASSERT_FALSE(t.empty());
    for (const OperationCase &op : kOperations) {
        SCOPED_TRACE(op.path);
        const auto res = envia(*client, op, {{"x-access-token", t}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << res->body;
        const json answer = corpo(res);
        EXPECT_EQ(answer.value("success", ""), "true");
        EXPECT_FALSE(answer.value("msg", "").empty());
        // Without the token the same call is refused.
        const auto refused = envia(*client, op, {});
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 401);
        EXPECT_EQ(corpo(refused).value("success", ""), "false");
    }
}

// msg holds the record as a JSON string, so it is parsed a second time. The date sent as
// in_dt_abate comes back with a midnight time added, and in_nr_lado=2 comes back as the text "2".
TEST_F(SimFixture, theBarcodeRecordTravelsAsTextInMsg)
{
    auto client = cliente();
    const auto res = envia(*client, kOperations[2], {{"x-access-token", token(*client)}});
    ASSERT_TRUE(res);
    const json record = json::parse(corpo(res).at("msg").get<std::string>());
    for (const char *member : {"cod_barra", "dt_abate", "nr_sequencial", "nr_lote_abate", "tipo_selo",
                               "pesoVivo", "pesoCarcaca", "pesoPagadoria", "nr_lado"})
        EXPECT_TRUE(record.contains(member)) << member;
    EXPECT_EQ(record["dt_abate"], "2024-03-07T00:00:00");
    EXPECT_EQ(record["nr_lado"], "2");
}

// This login takes no cnpj. The query reads its token only from Authorization, with the "Bearer "
// prefix, and it echoes sequenceNr back as text.
TEST_F(SimFixture, theSequenceQueryTakesABearerTokenFromItsOwnLogin)
{
    auto client = cliente();
    const auto login = client->Post(
        "/auth/get-token", R"({"email":"abate@frigo.demo","password":"senha de teste"})", "application/json");
    ASSERT_TRUE(login);
    const std::string t = corpo(login).at("token");
    const std::string path = "/ia/consulta-sequencial?sequenceNr=15&sideNr=2&slaughterDt=2024-03-07";
    const auto res = client->Get(path.c_str(), {{"Authorization", "Bearer " + t}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(corpo(res).value("sequenceNr", ""), "15");
    // The token in the other header is not what this operation reads.
    const auto wrongHeader = client->Get(path.c_str(), {{"x-access-token", t}});
    ASSERT_TRUE(wrongHeader);
    EXPECT_EQ(wrongHeader->status, 401);
    EXPECT_TRUE(corpo(wrongHeader).contains("message"));
}

TEST_F(SimFixture, wrongShapesAndBadBodiesAreRefusedClearly)
{
    auto client = cliente();
    const httplib::Headers auth = {{"x-access-token", token(*client)}};
    struct Case {
        OperationCase op;
        int status;
    };
    // The rows cover, in order: a missing field, an array where an object is expected and the
    // reverse, an empty array, an array of numbers, and a body that is not JSON. They go on with
    // invalid UTF-8 inside a string, a GET lacking most of its query, an unknown path (404) and 2
    // MiB of '[' (413).
    const Case cases[] = {
        {{"POST", "/Ecotrace/Correlacionamento", R"({"v_nr_lote_abate":"1"})"}, 400},
        {{"POST", "/Ecotrace/Correlacionamento", R"([{"v_nr_lote_abate":"1","v_nr_sequencial":1}])"}, 400},
        {{"POST", "/Ecotrace/EscalaAbate", R"({"nr_lote_abate":"1"})"}, 400},
        {{"POST", "/Ecotrace/EscalaAbate", R"([])"}, 400},
        {{"POST", "/Ecotrace/EscalaAbate", R"([1])"}, 400},
        {{"POST", "/Ecotrace/AtualizaPeso", "não é json"}, 400},
        {{"POST", "/Ecotrace/AtualizaPeso", "{\"in_nr_sequencial\":\"\xFF\",\"in_peso\":1}"}, 400},
        {{"GET", "/Ecotrace/CodigoBarras", "in_dt_abate=2024-03-07"}, 400},
        {{"POST", "/Ecotrace/NaoExiste", "{}"}, 404},
        {{"POST", "/Ecotrace/AtualizaPeso", std::string(2 * 1024 * 1024, '[')}, 413},
    };
    for (const Case &c : cases) {
        // The payload is cut to 40 characters so that the 2 MiB case does not flood the trace.
        SCOPED_TRACE(std::string(c.op.path) + " " + c.op.payload.substr(0, 40));
        const auto res = envia(*client, c.op, auth);
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, c.status);
        EXPECT_TRUE(corpo(res).is_object()) << res->body.substr(0, 200);
    }
    // And it still serves.
    EXPECT_EQ(envia(*client, kOperations[0], auth)->status, 200);
}

TEST_F(SimFixture, tokensExpire)
{
    // The server is restarted with tokens valid for 300 ms, and the 450 ms sleep passes that with
    // 150 ms to spare. servidor.reset() destroys the old server before the new one starts. inicia
    // stores the new port, which cliente() then uses.
    ecotrace::Configuracao c = configuracao();
    c.validadeToken = std::chrono::milliseconds(300);
    servidor.reset();
    inicia(std::move(c));
    auto client = cliente();
    const std::string t = token(*client);
    EXPECT_EQ(envia(*client, kOperations[0], {{"x-access-token", t}})->status, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    EXPECT_EQ(envia(*client, kOperations[0], {{"x-access-token", t}})->status, 401);
    // A new login gives a working token again.
    EXPECT_EQ(envia(*client, kOperations[0], {{"x-access-token", token(*client)}})->status, 200);
}

TEST_F(SimFixture, refusesTheFirstAttemptsThenServes)
{
    // vezes = 2 makes the first two requests on that path answer 503 with an error member; after
    // that the path serves normally. The rule applies to one path only, so ClassificacaoAbate
    // answers 200 throughout.
    servidor->defineFalhas({{.caminho = "/Ecotrace/Correlacionamento", .vezes = 2}});
    auto client = cliente();
    const httplib::Headers auth = {{"x-access-token", token(*client)}};
    for (int attempt = 1; attempt <= 2; ++attempt) {
        const auto res = envia(*client, kOperations[0], auth);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 503);
        EXPECT_TRUE(corpo(res).contains("error"));
    }
    EXPECT_EQ(envia(*client, kOperations[0], auth)->status, 200);
    // Other paths were never affected.
    EXPECT_EQ(envia(*client, kOperations[1], auth)->status, 200);
}

TEST_F(SimFixture, everyNthRequestFails)
{
    // With cada = 3, every third request on the path fails, counted from the first request on it:
    // of seven, the 3rd and 6th get 503. The login done by token() goes to another path and is not
    // counted.
    servidor->defineFalhas({{.caminho = "/Ecotrace/Correlacionamento", .cada = 3}});
    auto client = cliente();
    const httplib::Headers auth = {{"x-access-token", token(*client)}};
    std::vector<int> status;
    for (int i = 0; i < 7; ++i)
        status.push_back(envia(*client, kOperations[0], auth)->status);
    EXPECT_EQ(status, (std::vector<int>{200, 200, 503, 200, 200, 503, 200}));
}

TEST_F(SimFixture, failureModesOnDemand)
{
    using Modo = ecotrace::Falha::Modo;
    auto client = cliente();
    client->set_read_timeout(std::chrono::milliseconds(1000)); // the module's read timeout
    const httplib::Headers auth = {{"x-access-token", token(*client)}};

    // Each rule here fires on one request only. A status rule returns the given status, with the
    // body exactly as given.
    servidor->defineFalhas(
        {{.caminho = "/Ecotrace/AtualizaPeso", .vezes = 1, .status = 422, .corpo = R"({"code":12})"}});
    auto res = envia(*client, kOperations[5], auth);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 422);
    EXPECT_EQ(res->body, R"({"code":12})");

    // NaoJson still answers 200, but with a body that does not parse.
    servidor->defineFalhas({{.caminho = "/Ecotrace/AtualizaPeso", .modo = Modo::NaoJson, .vezes = 1}});
    res = envia(*client, kOperations[5], auth);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_TRUE(corpo(res).is_discarded()) << res->body;

    // For Fecha the only requirement is that no good JSON 200 arrives.
    servidor->defineFalhas({{.caminho = "/Ecotrace/AtualizaPeso", .modo = Modo::Fecha, .vezes = 1}});
    res = envia(*client, kOperations[5], auth);
    EXPECT_FALSE(res && res->status == 200 && corpo(res).is_object());

    // The 1500 ms delay is longer than the client's 1000 ms read timeout, so the client sees
    // httplib::Error::Read.
    servidor->defineFalhas({{.caminho = "/Ecotrace/AtualizaPeso",
                             .modo = Modo::Atraso,
                             .vezes = 1,
                             .atraso = std::chrono::milliseconds(1500)}});
    res = envia(*client, kOperations[5], auth);
    EXPECT_FALSE(res);
    EXPECT_EQ(res.error(), httplib::Error::Read);

    // Each rule was for one request: the next ones are served.
    auto fresh = cliente();
    // A new client makes this check, so it does not go over the connection of the read that timed
    // out.
    EXPECT_EQ(envia(*fresh, kOperations[5], auth)->status, 200);

    // A rule for every path reaches the logins too.
    servidor->defineFalhas({{.vezes = 1, .status = 500}});
    // A rule with no path applies to every path, logins included. Once its single use is spent,
    // token() logs in again successfully.
    EXPECT_EQ(fresh->Post("/Ecotrace/Autenticacao", kLoginOk, "application/json")->status, 500);
    EXPECT_FALSE(token(*fresh).empty());
}

TEST_F(SimFixture, logsEveryRequestAsJsonLinesWithoutSecrets)
{
    auto client = cliente();
    const std::string t = token(*client);
    envia(*client, kOperations[0], {{"x-access-token", t}});
    envia(*client, kOperations[2], {{"x-access-token", t}});
    client->Post("/auth/get-token", "senha de teste sem json", "application/json");
    servidor.reset(); // flushes and closes

    std::ifstream log(logPath());
    std::string line;
    std::vector<json> lines;
    while (std::getline(log, line)) {
        // Each raw line is searched for the password and the token before it is parsed, so no
        // field anywhere may hold them.
        EXPECT_EQ(line.find(kSenha), std::string::npos) << line;
        EXPECT_EQ(line.find(t), std::string::npos) << line;
        lines.push_back(json::parse(line));
    }
    // The four lines are, in order: the login done by token(), Correlacionamento, the CodigoBarras
    // GET and the bad /auth/get-token post. Other fields keep their JSON types, and the GET's
    // query is logged as an object. A body that is not JSON is logged as text that contains
    // "omitido" and not the password.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["path"], "/Ecotrace/Autenticacao");
    EXPECT_EQ(lines[0]["body"]["cnpj"], kCnpj);
    EXPECT_EQ(lines[0]["body"]["password"], "(omitido)");
    EXPECT_EQ(lines[1]["method"], "POST");
    EXPECT_EQ(lines[1]["headers"]["x-access-token"], "(omitido)");
    EXPECT_EQ(lines[1]["body"]["v_nr_sequencial"], 12);
    EXPECT_EQ(lines[1]["status"], 200);
    EXPECT_EQ(lines[2]["query"]["in_nr_lado"], "2");
    EXPECT_TRUE(lines[3]["body"].get<std::string>().find("omitido") != std::string::npos);
}

TEST_F(SimFixture, itsCertificateIsVerifiedAndKeptAcrossStarts)
{
    // Without the authority's certificate, the handshake fails verification.
    auto untrusting = cliente(false);
    const auto res = untrusting->Post("/Ecotrace/Autenticacao", kLoginOk, "application/json");
    EXPECT_FALSE(res);
    EXPECT_EQ(res.error(), httplib::Error::SSLServerVerification);

    // Every name on the certificate is accepted.
    httplib::SSLClient byName("localhost", porta);
    byName.set_ca_cert_path(servidor->certificados().ca.c_str());
    byName.enable_server_certificate_verification(true);
    EXPECT_TRUE(byName.Post("/Ecotrace/Autenticacao", kLoginOk, "application/json"));

    QFile ca(QString::fromStdString(servidor->certificados().ca));
    ASSERT_TRUE(ca.open(QIODevice::ReadOnly));
    const QByteArray first = ca.readAll();
    // The server's key must have no read bit for group or others.
    const auto key = QFile::permissions(QString::fromStdString(servidor->certificados().chaveServidor));
    EXPECT_EQ(key & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // After a restart on the same folder, the authority file is byte-identical, so an existing
    // authority is reused rather than made again.
    servidor.reset();
    inicia(configuracao());
    QFile again(QString::fromStdString(servidor->certificados().ca));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), first);
    EXPECT_FALSE(token(*cliente()).empty());
}

TEST_F(SimFixture, anAddressTheCertificateDoesNotNameIsRefusedEvenWithTheCa)
{
    ecotrace::Configuracao c = configuracao();
    c.pastaCertificados = dir.filePath(QStringLiteral("ca-localhost")).toStdString();
    c.nomesCertificado = {"localhost"};
    servidor.reset();
    inicia(std::move(c));
    const auto res = cliente()->Post("/Ecotrace/Autenticacao", kLoginOk, "application/json"); // by 127.0.0.1
    EXPECT_FALSE(res);
    EXPECT_EQ(res.error(), httplib::Error::SSLServerVerification);
}

TEST_F(SimFixture, servesEveryAddressOfTheDemosRegistry)
{
    TestDatabaseFile file(
        {.user = QStringLiteral("U"), .password = QStringLiteral("p"), .enterpriseSchema = true});
    auto db = file.openAsOwner();
    zanto::engine::demo::writeIntegration(*db, zanto::engine::demo::DemoOptions{});
    // Reads the addresses that the demo's integration registry writes into STORED_PROCEDURE.
    auto cursor = db->prepare(QStringLiteral("SELECT STORED_PROCEDURE FROM ZANTO_MAT.INTEGRACAO_RECURSO"));
    cursor->execute();
    std::set<std::string> registered;
    while (cursor->next())
        registered.insert(cursor->value(0).toString().toStdString());
    std::set<std::string> served;
    for (const ecotrace::Rota &r : ecotrace::rotas())
        if (std::string(r.caminho).find("Autenticacao") == std::string::npos &&
            std::string(r.caminho) != "/auth/get-token")
            served.insert(r.caminho);
    // The registry and the server's routes, minus the two logins, must match exactly, with 9
    // addresses on each side. A new route therefore needs a registry row in the demo, and a new
    // row needs a route.
    EXPECT_EQ(registered.size(), 9u);
    EXPECT_EQ(served, registered);
}

TEST(EcotraceSimPassword, digestChecksOnlyItsPassword)
{
    // The stored hash must not contain the password, and checking it is case-sensitive. Two hashes
    // of one password differ, so hash strings cannot be compared directly; confereSenha must do
    // the check. Malformed stored values, from an empty one to ones with a single bad part, must
    // all give false.
    const std::string hash = ecotrace::geraHashSenha("segredo", 1000);
    EXPECT_EQ(hash.find("segredo"), std::string::npos);
    EXPECT_TRUE(ecotrace::confereSenha("segredo", hash));
    EXPECT_FALSE(ecotrace::confereSenha("Segredo", hash));
    EXPECT_NE(ecotrace::geraHashSenha("segredo", 1000), hash); // salted
    for (const std::string &bad :
         std::vector<std::string>{"", "segredo", "pbkdf2-sha256$x$00$00",
                                  "pbkdf2-sha256$10$zz$" + std::string(64, '0'), "pbkdf2-sha256$10$00$00"})
        EXPECT_FALSE(ecotrace::confereSenha("segredo", bad)) << bad;
}

TEST(EcotraceSimConfiguration, readsLoginServerAndFailures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sim.conf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Server names are split at commas, and token_ttl_seconds is read in seconds. With no
    // cert_dir, the folder defaults to ecotrace-sim-ca beside the file. A quoted failure body has
    // its escaped quotes undone. A section without a path gets "*", mode=delay maps to Atraso, and
    // a rule with only a status gets Status.
    f.write(R"([server]
port=0
names=127.0.0.1,estacao.local
token_ttl_seconds=5
[login]
cnpj=1
email=e@x
password_hash=pbkdf2-sha256$1$00$00
[failure_1]
path=/Ecotrace/Correlacionamento
times=2
status=422
body="{\"error\":\"fora do ar\",\"code\":12}"
[failure_2]
mode=delay
delay_ms=1500
)");
    f.close();
    // Owner-only permissions are set, as the program requires (see the last test).
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const ecotrace::Configuracao c = ecotrace::Configuracao::carrega(path.toStdString());
    EXPECT_EQ(c.porta, 0);
    EXPECT_EQ(c.nomesCertificado, (std::vector<std::string>{"127.0.0.1", "estacao.local"}));
    EXPECT_EQ(c.validadeToken, std::chrono::seconds(5));
    EXPECT_EQ(c.pastaCertificados, dir.filePath(QStringLiteral("ecotrace-sim-ca")).toStdString());
    ASSERT_EQ(c.falhas.size(), 2u);
    EXPECT_EQ(c.falhas[0].caminho, "/Ecotrace/Correlacionamento");
    EXPECT_EQ(c.falhas[0].modo, ecotrace::Falha::Modo::Status);
    EXPECT_EQ(c.falhas[0].vezes, 2);
    EXPECT_EQ(c.falhas[0].status, 422);
    EXPECT_EQ(c.falhas[0].corpo, R"({"error":"fora do ar","code":12})");
    EXPECT_EQ(c.falhas[1].caminho, "*");
    EXPECT_EQ(c.falhas[1].modo, ecotrace::Falha::Modo::Atraso);
    EXPECT_EQ(c.falhas[1].atraso, std::chrono::milliseconds(1500));

    // Without the login, or with an unknown mode, it does not start.
    f.open(QIODevice::WriteOnly);
    f.write("[server]\nport=0\n[login]\ncnpj=1\nemail=e@x\npassword_hash=x\n[failure_1]\nmode=sometimes\n");
    f.close();
    EXPECT_THROW(ecotrace::Configuracao::carrega(path.toStdString()), std::runtime_error);
    f.open(QIODevice::WriteOnly);
    f.write("[server]\nport=0\n");
    f.close();
    EXPECT_THROW(ecotrace::Configuracao::carrega(path.toStdString()), std::runtime_error);
}

// The program itself, as ./run demo starts it: config file, first start
// making its authority, a login, and a clean stop on SIGTERM.
TEST(EcotraceSimProgram, startsServesAndStopsOnSigterm)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("sim.conf"));
    {
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(
                    "[server]\nport=0\ncert_dir=%1\nlog=%2\n[login]\ncnpj=%3\nemail=%4\npassword_hash=%5\n")
                    .arg(dir.filePath(QStringLiteral("ca")), dir.filePath(QStringLiteral("log.jsonl")),
                         QString::fromLatin1(SimFixture::kCnpj), QString::fromLatin1(SimFixture::kEmail),
                         QString::fromStdString(ecotrace::geraHashSenha(SimFixture::kSenha, 1000)))
                    .toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    QProcess sim;
    sim.start(QStringLiteral(ECOTRACE_SIM_PATH), {QStringLiteral("--config"), config});
    ASSERT_TRUE(sim.waitForStarted());
    // Waits up to 30 s for the first line of output, and shows stderr if none comes.
    ASSERT_TRUE(sim.waitForReadyRead(30000)) << sim.readAllStandardError().toStdString();
    const QString line = QString::fromUtf8(sim.readLine());
    const qsizetype colon = line.indexOf(QLatin1Char(':'), line.indexOf(QStringLiteral("127.0.0.1")));
    ASSERT_GT(colon, 0) << line.toStdString();
    const int port = line.mid(colon + 1).section(QLatin1Char(' '), 0, 0).toInt();
    httplib::SSLClient client("127.0.0.1", port);
    // The authority is written as ca.pem inside cert_dir.
    client.set_ca_cert_path(dir.filePath(QStringLiteral("ca/ca.pem")).toStdString().c_str());
    client.enable_server_certificate_verification(true);
    const auto res = client.Post("/Ecotrace/Autenticacao", kLoginOk, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // On Unix, terminate() sends SIGTERM, and the program must then exit normally with code 0.
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);

    // A configuration others can read is refused.
    QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QProcess refused;
    refused.start(QStringLiteral(ECOTRACE_SIM_PATH), {QStringLiteral("--config"), config});
    ASSERT_TRUE(refused.waitForFinished(10000));
    // The same file, once readable by others, makes the program exit with code 1 and name chmod
    // 600 in its error output.
    EXPECT_EQ(refused.exitCode(), 1);
    EXPECT_TRUE(refused.readAllStandardError().contains("chmod 600"));
}

} // namespace
} // namespace pcr1::test
