// Each confirmed animal reported to the traceability service inside the
// confirmation's transaction: an undelivered report cancels it.

#include "LeituraFixture.h"

#include "support/EnvironmentGuard.h"
#include "tracesim/Senha.h"
#include "tracesim/Servidor.h"

#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <fstream>

namespace pcr1::test
{
namespace
{

using ecotrace::Falha;

// Starts an HTTPS service per test, records its address and credentials in the integration tables,
// and points PCR1_CONFIG at a configuration naming its CA, so confirmations report to it.
class IntegracaoEstacao : public LeituraFixture
{
protected:
    static constexpr const char *kEmail = "abate@frigo.demo";
    static constexpr const char *kSenha = "senha do serviço";

    void SetUp() override
    {
        LeituraFixture::SetUp();
        parametro(u"INFORMA_GENERO_PRIMEIRO_PONTO"_s, 0);
        parametro(u"INFORMAR_VEICULO_PONTO1"_s, 0);
        // The company's CGC without punctuation equals the cnpj the service is configured with.
        sql(u"INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) "
            u"VALUES (12, 'Frigorífico', '12.345.678/0001-90')"_s);

        // Port 0 lets inicia choose a free port, which it returns for the URL below.
        servidor = std::make_unique<ecotrace::Servidor>(configuracaoServico(0));
        porta = servidor->inicia();
        registraServico(u"https://127.0.0.1:%1"_s.arg(porta));

        // The module's configuration names the stand-in's authority.
        const QString config = dir.filePath(u"pcr1.conf"_s);
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[database]\nrole_password=senha-papel\n[service]\nca_file=" +
                QByteArray::fromStdString(servidor->certificados().ca) + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The guard keeps PCR1_CONFIG on this file for the test.
        configuracao.set(config);
    }

    // The folder, log file and credentials stay the same on every call, so a service restarted on
    // the old port keeps the same log and accepts the same login.
    ecotrace::Configuracao configuracaoServico(int numeroPorta)
    {
        ecotrace::Configuracao c;
        c.porta = numeroPorta;
        c.pastaCertificados = dir.filePath(u"ca"_s).toStdString();
        c.arquivoLog = dir.filePath(u"requisicoes.jsonl"_s).toStdString();
        c.cnpj = "12345678000190";
        c.email = kEmail;
        // The hash is made from the same kSenha that registraServico stores in the database, so
        // the station's login matches.
        c.hashSenha = ecotrace::geraHashSenha(kSenha, 1000);
        return c;
    }

    // Registers the API with the credentials and URL, and resource 11 mapping
    // EnviaCorrelacionamentoAbate to the path that correlacoes filters on.
    void registraServico(const QString &url)
    {
        sql(u"INSERT INTO ZANTO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, USUARIO, SENHA, URL) "
            u"VALUES (1, 'ECOTRACE', :U, :S, :URL)"_s,
            {{u"U"_s, QString::fromLatin1(kEmail)}, {u"S"_s, QString::fromUtf8(kSenha)}, {u"URL"_s, url}});
        sql(u"INSERT INTO ZANTO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
            u"NOME_RECURSO, STORED_PROCEDURE) VALUES (11, 1, 'EnviaCorrelacionamentoAbate', "
            u"'/Ecotrace/Correlacionamento')"_s);
    }

    // Reads the animal's ear tag and badge and confirms it.
    void confirma(TF_PontoControleRastreabilidade1 &f, const QString &brinco, const QString &cracha)
    {
        // Each read must succeed before the next; the F2 step prints the station's message if it
        // fails.
        tecla(Qt::Key_F2);
        le(brinco);
        ASSERT_TRUE(f.operacaoTela.leuBrinco) << f.lblMensagem->text().toStdString();
        le(cracha);
        ASSERT_TRUE(f.operacaoTela.leuCracha);
        le(u"S1"_s);
        // The gender is not asked here: the record has none.
        tecla(Qt::Key_F12);
    }

    // The committed records' sequences; empty when every confirmation was rolled back.
    QList<QVariantList> registros()
    {
        return linhas(u"SELECT SEQUENCIA_ABATE FROM ZANTO_PEC.REGISTRO_ABATE"_s);
    }
    // Ordered by id, so rows follow the order of the attempts.
    QList<QVariantList> logs()
    {
        return linhas(u"SELECT SITUACAO, IDENTIFICADOR, JSON_ENVIO FROM ZANTO_MAT.INTEGRACAO_LOG "
                      u"ORDER BY ID_INTEGRACAO_LOG"_s);
    }

    // Reads the service's request log, one JSON object per line, and keeps only the correlation
    // requests.
    std::vector<nlohmann::json> correlacoes()
    {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir.filePath(u"requisicoes.jsonl"_s).toStdString());
        std::string line;
        while (std::getline(in, line)) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (j["path"] == "/Ecotrace/Correlacionamento")
                out.push_back(std::move(j));
        }
        return out;
    }

    QTemporaryDir dir;
    EnvironmentGuard configuracao{"PCR1_CONFIG"};
    std::unique_ptr<ecotrace::Servidor> servidor;
    int porta = 0;
};

// Without a farm, the first report goes out with empty fields. The second, after a farm is linked
// to the lot's purchase order, carries its CNPJ, the date and the sequence range.
TEST_F(IntegracaoEstacao, EachConfirmationIsReportedWithTheLotsSequenceRange)
{
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    // The lot's purchase has no farm yet: no correlation row, the report
    // still goes out with empty texts, zeros and no date.
    confirma(f, u"105350012345678"_s, u"C-77"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"CONFIRMADO!"_s) << f.lblMensagemTecnica->text().toStdString();

    // Adds a farm and links the lot's purchase order to it, so the second confirmation has a
    // correlation row.
    sql(u"INSERT INTO ZANTO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, "
        u"CNPJ_PROPRIEDADE, INSCRICAO_PRODUTOR) VALUES (9, 'Fazenda', 1, '11222333000144', 'IE-9')"_s);
    sql(u"UPDATE ZANTO_PEC.ORDEM_COMPRA_GADO SET ID_PROPRIEDADE_RURAL = 9 WHERE ID_ORDEM_COMPRA_GADO = "
        u"(SELECT ID_ORDEM_COMPRA_GADO FROM ZANTO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 501)"_s);
    confirma(f, u"105350012345679"_s, u"C-78"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"CONFIRMADO!"_s) << f.lblMensagemTecnica->text().toStdString();

    const auto enviadas = correlacoes();
    ASSERT_EQ(enviadas.size(), 2u);
    EXPECT_TRUE(enviadas[0]["body"]["v_dt_abate"].is_null());
    EXPECT_EQ(enviadas[0]["body"]["v_nr_sequencial"], 0);
    EXPECT_EQ(enviadas[0]["body"]["v_forn_cpf_cnpj"], "");

    // The last sequence counts from the lot's first record.
    const qint64 cabecas = valor(u"SELECT SUM(QUANTIDADE) FROM ZANTO_PEC.LOTE_ABATE_CURRAL "
                                 u"WHERE ID_LOTE_ABATE = 501"_s)
                               .toLongLong();
    const auto &corpo = enviadas[1]["body"];
    EXPECT_EQ(corpo["v_nr_sequencial"], 2);
    // The range ends at the first sequence, 1, plus the lot's pen head count, minus 1.
    EXPECT_EQ(corpo["v_nr_sequencial_final"], 1 + cabecas - 1);
    EXPECT_EQ(corpo["v_forn_cpf_cnpj"], "11222333000144");
    EXPECT_EQ(corpo["v_dt_abate"], kHoje.toString(u"yyyy-MM-dd"_s).toStdString());

    const auto rows = logs();
    ASSERT_EQ(rows.size(), 2);
    // The first row's lot text is empty because there was no correlation row.
    EXPECT_EQ(rows[0][1].toString(), u"Lote  - Sequêncial 0"_s);
    const QString ordem = valor(u"SELECT ID_ORDEM_COMPRA_GADO || '-' || SEQUENCIA FROM ZANTO_PEC.LOTE_ABATE "
                                u"WHERE ID_LOTE_ABATE = 501"_s)
                              .toString();
    EXPECT_EQ(rows[1][1].toString(), u"Lote %1 - Sequêncial 2"_s.arg(ordem));
    EXPECT_EQ(rows[1][0].toString(), u"Executada"_s);
}

// With the service stopped, the confirmation is rolled back entirely. Three failed attempts are
// logged. After a restart, the same animal takes sequence 1 and the next takes 2.
TEST_F(IntegracaoEstacao, UndeliveredReportCancelsTheConfirmationAndKeepsTheFailures)
{
    servidor->para();
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    confirma(f, u"105350012345678"_s, u"C-77"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"Falha na Integração Ecotrace - Correlacionamento"_s);
    EXPECT_EQ(f.lblMensagemTecnica->text(),
              u"Mensagem Técnica: Autenticação falhou: Socket Error - Servidor não Localizado"_s);
    // The state stays at F12, so the same confirmation can be repeated.
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F12);
    EXPECT_TRUE(registros().isEmpty());
    EXPECT_TRUE(linhas(u"SELECT * FROM ZANTO_PEC.HISTORICO_ANOMALIA"_s).isEmpty());
    // The three failed attempts stay on record for the traceability office.
    const auto rows = logs();
    ASSERT_EQ(rows.size(), 3);
    for (const QVariantList &r : rows)
        EXPECT_EQ(r[0].toString(), u"Falha na Execução"_s);

    // The service back: the same animal is confirmed again, with the
    // sequence the failed attempt would have had, and so is the next one.
    servidor = std::make_unique<ecotrace::Servidor>(configuracaoServico(porta));
    servidor->inicia();
    confirma(f, u"105350012345678"_s, u"C-77"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"CONFIRMADO!"_s) << f.lblMensagemTecnica->text().toStdString();
    confirma(f, u"105350012345679"_s, u"C-78"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"CONFIRMADO!"_s) << f.lblMensagemTecnica->text().toStdString();
    const auto sequencias = linhas(u"SELECT SEQUENCIA_ABATE FROM ZANTO_PEC.REGISTRO_ABATE ORDER BY 1"_s);
    ASSERT_EQ(sequencias.size(), 2);
    // The rolled-back attempt used no sequence, so the retry gets 1.
    EXPECT_EQ(sequencias[0][0].toInt(), 1);
    EXPECT_EQ(sequencias[1][0].toInt(), 2);
}

TEST_F(IntegracaoEstacao, RejectedOnceThenAcceptedCommitsOneRecord)
{
    // One forced failure on the correlation path: the retry succeeds within the same confirmation,
    // leaving one record and two log rows.
    Falha uma;
    uma.caminho = "/Ecotrace/Correlacionamento";
    uma.vezes = 1;
    servidor->defineFalhas({uma});
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    confirma(f, u"105350012345678"_s, u"C-77"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"CONFIRMADO!"_s);
    EXPECT_EQ(registros().size(), 1);
    const auto rows = logs();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toString(), u"Falha na Execução"_s);
    EXPECT_EQ(rows[1][0].toString(), u"Executada"_s);
}

TEST_F(IntegracaoEstacao, AddressWithoutPortFailsEveryConfirmation)
{
    // A URL with no port produces the integer-conversion message, and no request reaches the
    // service.
    sql(u"UPDATE ZANTO_MAT.INTEGRACAO_API SET URL = 'https://127.0.0.1' WHERE ID_INTEGRACAO_API = 1"_s);
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    confirma(f, u"105350012345678"_s, u"C-77"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"Falha na Integração Ecotrace - Correlacionamento"_s);
    EXPECT_EQ(f.lblMensagemTecnica->text(), u"Mensagem Técnica: '' is not a valid integer value"_s);
    EXPECT_TRUE(registros().isEmpty());
    EXPECT_TRUE(correlacoes().empty());
}

} // namespace
} // namespace pcr1::test
