/*
 * Drives the client against a local HTTPS service set up by the fixture, making one client call
 * per step. Each call is checked three ways: the client's return value or raised message, the
 * requests the service logged, and the rows written to the integration log table. falhas scripts
 * the service's answers per path, so it must be called before the client call it is meant to
 * affect; log() and requisicoes() read the results afterwards. Correlation, scale, classification
 * and barcode sends make up to three attempts and log one row per attempt, which is why many
 * counts here are three.
 */
#include "EcoTraceFixture.h"

#include "integration/DataSet.h"
#include "integration/ErroIntegracao.h"
#include "integration/Json.h"
#include "tracesim/Certificados.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace pcr1::test
{
namespace
{

using ecotrace::Falha;

// One correlation row whose columns become the body's members in this order, from v_dt_abate to
// v_nr_escala_abate. The defaults 101 and 140 are the first and final sequence numbers, so the
// sent body carries v_nr_sequencial_final 140 unless a caller passes another value.
MemoryDataSet correlacao(qint64 sequencial = 101, qint64 final = 140)
{
    return MemoryDataSet({{u"DATA_ABATE"_s, QMetaType(QMetaType::QDateTime)},
                          {u"ST_FORN_CPF_CNPJ"_s, QMetaType(QMetaType::QString)},
                          {u"ST_FORN_IE"_s, QMetaType(QMetaType::QString)},
                          {u"FORN_NFS"_s, QMetaType(QMetaType::QString)},
                          {u"NR_LOTE_ABATE"_s, QMetaType(QMetaType::QString)},
                          {u"NR_SEQUENCIAL"_s, QMetaType(QMetaType::LongLong)},
                          {u"NR_SEQUENCIAL_FINAL"_s, QMetaType(QMetaType::LongLong)},
                          {u"ID_ESCALA_ABATE"_s, QMetaType(QMetaType::LongLong)}},
                         {{QDateTime(QDate(2024, 3, 7), QTime(0, 0)), u"11222333000144"_s, u"IE-9"_s,
                           u"12, 13"_s, u"4711-2"_s, sequencial, final, 2}});
}

// Builds one scripted answer: requests to caminho get modo with status and corpo. vezes counts how
// many matching requests receive it, and in these tests 0 keeps it for every request, which is how
// the error-body cases get three failed attempts. Two entries for the same path are served in list
// order, as in the barcode test: 3 failures, then 1 answer.
Falha falha(const std::string &caminho, Falha::Modo modo, int vezes = 0, int status = 503,
            const std::string &corpo = {})
{
    Falha f;
    f.caminho = caminho;
    f.modo = modo;
    f.vezes = vezes;
    f.status = status;
    f.corpo = corpo;
    return f;
}

// Empty subclass so the TEST_F cases share the fixture's database, service and client under this
// suite name.
class EcoTraceClient : public EcoTraceFixture
{
};

TEST_F(EcoTraceClient, correlationIsSentOverVerifiedHttpsAndLoggedAsExecuted)
{
    MemoryDataSet linha = correlacao();
    EXPECT_TRUE(cliente->EnviaCorrelacionamentoAbateEcotraceMETODO(&linha));

    // requisicoes filters the service's request log by path, so the login request is counted apart
    // from the send.
    const auto enviados = requisicoes("/Ecotrace/Correlacionamento");
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados[0]["method"], "POST");
    // The service logs the token header masked, so only its presence is checked here; the secret
    // itself is checked against the log table below.
    EXPECT_EQ(enviados[0]["headers"]["x-access-token"], "(omitido)");
    EXPECT_EQ(enviados[0]["body"]["v_nr_sequencial_final"], 140);
    // One login precedes the single successful attempt.
    ASSERT_EQ(requisicoes("/Ecotrace/Autenticacao").size(), 1u);

    const auto rows = log();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].situacao, u"Executada"_s);
    EXPECT_EQ(rows[0].mensagem, u"Correlacionamento registrado"_s);
    // The identifier is the one novoCliente sets on every client, not a value taken from the row.
    EXPECT_EQ(rows[0].identificador, u"Lote 4711-2 - Sequêncial 37"_s);
    // Resource ids follow the fixture's list from 1, and EnviaCorrelacionamentoAbate is its
    // seventh entry, hence 7.
    EXPECT_EQ(rows[0].recurso, 7);
    // The body as sent, members in the table's order.
    EXPECT_EQ(rows[0].envio,
              uR"({"v_dt_abate":"2024-03-07","v_forn_cpf_cnpj":"11222333000144","v_forn_ie":"IE-9",)"
              uR"("v_forn_nfes":"12\u002C\u002013","v_nr_lote_abate":"4711-2","v_nr_sequencial":101,)"
              uR"("v_nr_sequencial_final":140,"v_nr_escala_abate":2})"_s);
    // No secret reaches the log.
    for (const LinhaLog &r : rows)
        EXPECT_FALSE((r.envio + r.retorno + r.mensagem).contains(QString::fromUtf8(kSenha)));
}

// The error text of a failure status, after three attempts, is what the
// caller gets; every attempt leaves one failure row.
struct CasoErro {
    const char *nome;
    int status;
    std::string corpo;
    QString mensagem;
    // Lets gtest print a case by its name instead of its bytes.
    friend void PrintTo(const CasoErro &c, std::ostream *os) { *os << c.nome; }
};

class EcoTraceErrorBodies : public EcoTraceFixture, public ::testing::WithParamInterface<CasoErro>
{
};

// With vezes 0 every attempt gets the same failure status, so the send gives up after three tries
// and raises the message read from the body. Each try logs a failure row and makes its own login.
TEST_P(EcoTraceErrorBodies, threeFailedAttemptsRaiseTheThirdErrorAfterThreeLogRows)
{
    const CasoErro &c = GetParam();
    falhas({falha("/Ecotrace/Correlacionamento", Falha::Modo::Status, 0, c.status, c.corpo)});
    MemoryDataSet linha = correlacao();
    // erro returns the ErroIntegracao text, or "(sem erro)" if the call does not raise, so a
    // missing exception shows up as a mismatch.
    EXPECT_EQ(erro([&] { cliente->EnviaCorrelacionamentoAbateEcotraceMETODO(&linha); }), c.mensagem);
    const auto rows = log();
    ASSERT_EQ(rows.size(), 3u);
    for (const LinhaLog &r : rows) {
        EXPECT_EQ(r.situacao, u"Falha na Execução"_s);
        EXPECT_EQ(r.mensagem, c.mensagem);
        // The failure body is JSON, whatever the message holds.
        EXPECT_EQ(json::leObjeto(r.retorno.toStdString())["msg"], c.mensagem.toStdString());
        EXPECT_EQ(json::leObjeto(r.retorno.toStdString())["success"], false);
    }
    EXPECT_EQ(requisicoes("/Ecotrace/Autenticacao").size(), 3u);
}

// The cases set the order in which the message is picked from the body. "error" wins over
// "message" (the first case gives x, not y), "message" is used when "error" is absent, and a
// numeric "code" becomes its text (12). A non-JSON body is taken whole, and an escaped quote comes
// back unescaped. The lambda names each instance after nome.
INSTANTIATE_TEST_SUITE_P(Corpos, EcoTraceErrorBodies,
                         ::testing::Values(CasoErro{"error", 400, R"({"error":"x","message":"y","code":1})",
                                                    u"x"_s},
                                           CasoErro{"message", 422, R"({"message":"y","code":1})", u"y"_s},
                                           CasoErro{"code", 500, R"({"code":12})", u"12"_s},
                                           CasoErro{"plainText", 502, "Bad gateway", u"Bad gateway"_s},
                                           CasoErro{"quote", 400, R"({"error":"valor \"x\" inválido"})",
                                                    u"valor \"x\" inválido"_s}),
                         [](const auto &info) { return std::string(info.param.nome); });

// vezes 1 with the default status 503 fails only the first attempt; the second gets the service's
// normal answer, so the send still returns true after one failure row.
TEST_F(EcoTraceClient, rejectedOnceThenAcceptedLeavesOneFailureAndOneSuccessRow)
{
    falhas({falha("/Ecotrace/Correlacionamento", Falha::Modo::Status, 1)});
    MemoryDataSet linha = correlacao();
    EXPECT_TRUE(cliente->EnviaCorrelacionamentoAbateEcotraceMETODO(&linha));
    const auto rows = log();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].situacao, u"Falha na Execução"_s);
    EXPECT_EQ(rows[1].situacao, u"Executada"_s);
}

// Each case scripts only the first attempt (vezes 1) and the second always gets the normal answer,
// so the last row is Executada every time. A 200 without "success" fails, a 201 with "success"
// "false" fails, and the text "true" counts as success.
TEST_F(EcoTraceClient, logSituationsFollowTheAnswerAndOnlyAnExecutedOneIsDelivered)
{
    struct Caso {
        Falha resposta;
        QString situacao;
        QString mensagem;
        // guardaJson says whether the answer is kept in JSON_RETORNO; only the non-JSON answer
        // leaves it empty.
        bool guardaJson;
        bool entregue; // else the next attempt follows
    };
    const Caso casos[] = {
        {falha("/Ecotrace/Correlacionamento", Falha::Modo::Status, 1, 200, R"({"msg":"ok","success":true})"),
         u"Executada"_s, u"ok"_s, true, true},
        {falha("/Ecotrace/Correlacionamento", Falha::Modo::Status, 1, 200, R"({"msg":"ok"})"),
         u"Falha na Execução"_s, u"ok"_s, true, false},
        {falha("/Ecotrace/Correlacionamento", Falha::Modo::Status, 1, 201,
               R"({"msg":"nao","success":"false"})"),
         u"Falha na Execução"_s, u"nao"_s, true, false},
        // Without "msg", the binding by connection logs the whole answer.
        {falha("/Ecotrace/Correlacionamento", Falha::Modo::Status, 1, 200, R"({"success":"true"})"),
         u"Executada"_s, uR"({"success":"true"})"_s, true, true},
        {falha("/Ecotrace/Correlacionamento", Falha::Modo::NaoJson, 1, 200, "manutencao"),
         u"Falha na Execução"_s, u"manutencao"_s, false, false},
        // A blank answer is no log row of its own: its failure is logged.
        {falha("/Ecotrace/Correlacionamento", Falha::Modo::Vazio, 1, 200), u"Falha na Execução"_s,
         u"O serviço não retornou resposta."_s, true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.resposta.corpo);
        // The log table keeps the rows of earlier cases, so counts and indexes start from the size
        // before this case.
        const std::size_t antes = log().size();
        falhas({c.resposta});
        MemoryDataSet linha = correlacao();
        EXPECT_TRUE(cliente->EnviaCorrelacionamentoAbateEcotraceMETODO(&linha));
        const auto rows = log();
        // A delivered answer adds its own row; any other adds its failure row plus the next
        // attempt's Executada row.
        ASSERT_EQ(rows.size(), antes + (c.entregue ? 1 : 2));
        EXPECT_EQ(rows[antes].situacao, c.situacao);
        EXPECT_EQ(rows[antes].mensagem, c.mensagem);
        EXPECT_EQ(rows[antes].retorno.isEmpty(), !c.guardaJson);
        EXPECT_EQ(rows.back().situacao, u"Executada"_s);
    }
}

// An empty login answer does not raise: even the raising login returns an empty token.
TEST_F(EcoTraceClient, emptyLoginAnswerSendsAnEmptyToken)
{
    falhas({falha("/Ecotrace/Autenticacao", Falha::Modo::Vazio, 1, 200)});
    EXPECT_EQ(cliente->AutenticacaoExceptionEcoTraceMETODO(), QString());
    // The send that follows carries the empty token and is refused.
    falhas({falha("/Ecotrace/Autenticacao", Falha::Modo::Vazio, 0, 200)});
    MemoryDataSet linha = correlacao();
    EXPECT_EQ(erro([&] { cliente->EnviaCorrelacionamentoAbateEcotraceMETODO(&linha); }),
              u"Token ausente, inválido ou expirado."_s);
    // All three attempts reach the correlation path, so the refusal comes from the service
    // receiving the empty token, not from the client holding the request back.
    EXPECT_EQ(requisicoes("/Ecotrace/Correlacionamento").size(), 3u);
}

// The two answers are queued once each, one per call. A JSON body yields its "error" text as is,
// while a plain-text body is prefixed with "Autenticação falhou: ".
TEST_F(EcoTraceClient, loginFailuresReadTheirMessages)
{
    falhas({falha("/Ecotrace/Autenticacao", Falha::Modo::Status, 1, 401, R"({"error":"senha"})"),
            falha("/Ecotrace/Autenticacao", Falha::Modo::Status, 1, 401, "negado")});
    EXPECT_EQ(erro([&] { cliente->AutenticacaoExceptionEcoTraceMETODO(); }), u"senha"_s);
    EXPECT_EQ(erro([&] { cliente->AutenticacaoExceptionEcoTraceMETODO(); }),
              u"Autenticação falhou: negado"_s);
    // The retrying login logs the status line and never raises.
    falhas({falha("/Ecotrace/Autenticacao", Falha::Modo::Status, 3, 503)});
    // The retrying login meets three 503s and returns an empty token instead of raising.
    EXPECT_EQ(cliente->AutenticacaoEcoTraceMETODO(), QString());
    const auto rows = log();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].envio,
              u"Não foi possível autenticar o serviço. Verifique as credenciais cadastradas. "_s);
    // JSON_RETORNO wraps the HTTP status line in a msg member with success false.
    EXPECT_TRUE(rows[0].retorno.startsWith(u"{\"msg\": \"HTTP/1.1 503"_s)) << rows[0].retorno.toStdString();
    EXPECT_TRUE(rows[0].retorno.endsWith(u"\", \"success\": false}"_s));
}

// Certificates from a second authority are made under the test directory for the same hosts;
// trusting only that authority makes the handshake with the service fail.
TEST_F(EcoTraceClient, certificateOfAnotherAuthorityIsRefused)
{
    const ecotrace::Certificados outra =
        ecotrace::Certificados::garante(dir.filePath(u"outra"_s).toStdString(), {"127.0.0.1", "localhost"});
    cliente->setArquivoCa(QString::fromStdString(outra.ca));
    const QString mensagem = erro([&] { cliente->AutenticacaoExceptionEcoTraceMETODO(); });
    EXPECT_TRUE(mensagem.startsWith(u"Autenticação falhou: "_s)) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(u"certificate"_s, Qt::CaseInsensitive)) << mensagem.toStdString();
    // The failed handshake means no request reaches the service on any path.
    EXPECT_TRUE(requisicoes().empty());
}

TEST_F(EcoTraceClient, unreachableServiceReadsAsServerNotFound)
{
    // With the service stopped, the first failure happens at login, so the send raises the login
    // prefix followed by the socket text, after three logged rows.
    servidor->para();
    MemoryDataSet linha = correlacao();
    EXPECT_EQ(erro([&] { cliente->EnviaCorrelacionamentoAbateEcotraceMETODO(&linha); }),
              u"Autenticação falhou: Socket Error - Servidor não Localizado"_s);
    EXPECT_EQ(log().size(), 3u);

    // The scale's failures start with its sentence.
    MemoryDataSet escala({{u"NR_LOTE_ABATE"_s, QMetaType(QMetaType::QString)}}, {{u"1-1"_s}});
    MemoryDataSet notas({{u"NR_NOTA"_s, QMetaType(QMetaType::LongLong)}}, {});
    // The scale send reports the same unreachable service by returning false instead of raising.
    EXPECT_FALSE(cliente->EscalaAbateEcotraceMETODO(&escala, &notas));
}

TEST_F(EcoTraceClient, scaleSendFailureStartsWithTheScaleSentence)
{
    // Every scale attempt gets 500 with an "error" member, so the send returns false after three
    // rows.
    falhas({falha("/Ecotrace/EscalaAbate", Falha::Modo::Status, 0, 500, R"({"error":"fora"})")});
    MemoryDataSet escala({{u"NR_LOTE_ABATE"_s, QMetaType(QMetaType::QString)}}, {{u"1-1"_s}});
    MemoryDataSet notas({{u"NR_NOTA"_s, QMetaType(QMetaType::LongLong)}}, {});
    EXPECT_FALSE(cliente->EscalaAbateEcotraceMETODO(&escala, &notas));
    const auto rows = log();
    ASSERT_EQ(rows.size(), 3u);
    // The scale message is kFalhaEscala, a carriage return, then the text read from the body.
    EXPECT_EQ(rows[0].mensagem, TFMXEcoTrace::kFalhaEscala + u"\rfora"_s);

    // No scale row: a body-building failure, no request.
    const std::size_t pedidos = requisicoes("/Ecotrace/EscalaAbate").size();
    // A scale dataset with no row fails while building the body: no request is made, and only the
    // log records the JSON-generation problem.
    MemoryDataSet vazia({{u"NR_LOTE_ABATE"_s, QMetaType(QMetaType::QString)}}, {});
    EXPECT_FALSE(cliente->EscalaAbateEcotraceMETODO(&vazia, &notas));
    EXPECT_EQ(requisicoes("/Ecotrace/EscalaAbate").size(), pedidos);
    EXPECT_EQ(log().back().envio, u"Problema com a geração do JSON em EscalaAbateEcotraceMETODO"_s);
}

TEST_F(EcoTraceClient, unregisteredCorrelationResourceIsLoggedNotRaised)
{
    // The correlation resource row is removed and a new client is built on the same connection, so
    // the send's resource lookup fails.
    run(u"DELETE FROM ZANTO_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'EnviaCorrelacionamentoAbate'"_s);
    cliente = novoCliente();
    MemoryDataSet linha = correlacao();
    // The missing resource comes back as false with one log row, not as an exception, and nothing
    // is sent.
    EXPECT_FALSE(cliente->EnviaCorrelacionamentoAbateEcotraceMETODO(&linha));
    const auto rows = log();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].envio, u"Problema com a geração do JSON em EnviaCorrelacionamentoAbateMETODO"_s);
    EXPECT_EQ(
        rows[0].retorno,
        uR"({"msg":"EnviaCorrelacionamentoAbate , Recurso não encontrado/não cadastrado","success":"false"})"_s);
    EXPECT_TRUE(requisicoes().empty());
}

TEST_F(EcoTraceClient, classificationGivesUpARowAndGoesOnWithTheNext)
{
    // The first row's three attempts fail; the second and third are accepted.
    falhas({falha("/Ecotrace/ClassificacaoAbate", Falha::Modo::Status, 3, 500)});
    MemoryDataSet linhas({{u"NR_LOTE_ABATE"_s, QMetaType(QMetaType::QString)},
                          {u"NR_SEQUENCIAL"_s, QMetaType(QMetaType::LongLong)}},
                         {{u"1-1"_s, 1}, {u"1-1"_s, 2}, {u"1-1"_s, 3}});
    EXPECT_TRUE(cliente->EnviaClassificaoAbateEcotraceMETODO(&linhas));
    // Three attempts for row 1 plus one each for rows 2 and 3 make five requests; giving up on one
    // row does not make the whole call return false.
    EXPECT_EQ(requisicoes("/Ecotrace/ClassificacaoAbate").size(), 5u);
    // The loop walks the dataset to its end even after a row fails.
    EXPECT_TRUE(linhas.eof());
    const auto rows = log();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3].situacao, u"Executada"_s);
    EXPECT_EQ(rows[4].situacao, u"Executada"_s);
}

TEST_F(EcoTraceClient, barcodeRequestGoesOnToTheNextRowAndStoresTheRecord)
{
    // The first row's three attempts fail; the second row's answer lacks
    // "pesoCarcaca".
    const std::string registro =
        R"({"cod_barra":"7890001","dt_abate":"2024-03-07T00:00:00","nr_sequencial":"12",)"
        R"("nr_lote_abate":"345-1","tipo_selo":"SISBOV","pesoVivo":"512.4","pesoPagadoria":"279","nr_lado":"2"})";
    // The record travels as JSON text inside msg, so the client has to parse msg a second time to
    // read it.
    nlohmann::json resposta = {{"msg", registro}, {"success", "true"}};
    falhas({falha("/Ecotrace/CodigoBarras", Falha::Modo::Status, 3, 500, R"({"error":"sem selo"})"),
            falha("/Ecotrace/CodigoBarras", Falha::Modo::Status, 1, 200, resposta.dump())});
    MemoryDataSet linhas({{u"DATA_ABATE"_s, QMetaType(QMetaType::QDateTime)},
                          {u"SEQUENCIA_ABATE"_s, QMetaType(QMetaType::LongLong)},
                          {u"NR_LOTE_ABATE"_s, QMetaType(QMetaType::QString)},
                          {u"NR_LADO"_s, QMetaType(QMetaType::LongLong)},
                          {u"ID_CARCACA_PESAGEM"_s, QMetaType(QMetaType::LongLong)}},
                         {{QDateTime(QDate(2024, 3, 7), QTime(0, 0)), 11, u"345-1"_s, 1, 501},
                          {QDateTime(QDate(2024, 3, 7), QTime(0, 0)), 12, u"345-1"_s, 2, 502}});
    EXPECT_TRUE(cliente->SolicitaCodigoBarrasEcotraceMETODO(&linhas));
    const auto pedidos = requisicoes("/Ecotrace/CodigoBarras");
    // Three attempts for the first row and one for the second.
    ASSERT_EQ(pedidos.size(), 4u);

    const auto gravados =
        queryRows(connection, u"SELECT ID_CARCACA_PESAGEM, TO_CHAR(DATA_ABATE, 'DD/MM/YYYY'), "
                              u"PESO_CARCACA, CODIGO_BARRA "
                              u"FROM ZANTO_PEC.CARCACA_PESAGEM_ECOTRACE"_s);
    ASSERT_EQ(gravados.size(), 1);
    // Only the second row (ID 502) is stored; its answer has no pesoCarcaca, which is stored as 0.
    EXPECT_EQ(gravados[0][0].toLongLong(), 502);
    EXPECT_EQ(gravados[0][1].toString(), u"07/03/2024"_s);
    EXPECT_EQ(gravados[0][2].toDouble(), 0.0);
    EXPECT_EQ(gravados[0][3].toString(), u"7890001"_s);

    const auto rows = log();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.back().situacao, u"Executada"_s);
    EXPECT_EQ(rows.back().mensagem, u"Código Solicitado com Sucesso"_s);
    EXPECT_TRUE(rows.back().identificador.startsWith(u"Sequência: "_s))
        << rows.back().identificador.toStdString();
    // This request is logged as a query string rather than as JSON.
    EXPECT_TRUE(rows.back().envio.startsWith(u"in_dt_abate="_s)) << rows.back().envio.toStdString();
}

TEST_F(EcoTraceClient, sequenceQueryUsesTheRestPathWithBearerToken)
{
    QString retorno;
    EXPECT_TRUE(cliente->ConsultaSequencialMETODO_IA(QDateTime(QDate(2024, 3, 7), QTime(10, 0)), u"15"_s, 2,
                                                     retorno));
    const auto pedidos = requisicoes("/ia/consulta-sequencial");
    ASSERT_EQ(pedidos.size(), 1u);
    // nlohmann::json keeps object members sorted by name, so this text does not show the order
    // they were sent in. slaughterDt holds only the date (the 10:00 is dropped), and sideNr 2
    // arrives as text.
    EXPECT_EQ(pedidos[0]["query"].dump(), R"({"sequenceNr":"15","sideNr":"2","slaughterDt":"2024-03-07"})");
    EXPECT_EQ(pedidos[0]["headers"]["Authorization"], "(omitido)");
    EXPECT_TRUE(retorno.contains(u"Sequencial localizado"_s));

    // A 201 is no success on this path.
    falhas({falha("/ia/consulta-sequencial", Falha::Modo::Status, 0, 201, R"({"message":"criado"})")});
    // On failure the call returns false, clears retorno and logs the path, the status and the
    // body's "message".
    EXPECT_FALSE(cliente->ConsultaSequencialMETODO_IA(QDateTime(QDate(2024, 3, 7), QTime(10, 0)), u"15"_s, 2,
                                                      retorno));
    EXPECT_TRUE(retorno.isEmpty());
    EXPECT_EQ(log().back().mensagem,
              u"O Serviço (/ia/consulta-sequencial) falhou. Código: 201 Mensagem: criado"_s);
}

} // namespace
} // namespace pcr1::test
