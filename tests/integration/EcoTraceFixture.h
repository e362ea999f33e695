/*
 * Builds, per test, a database with one company, one service row whose credentials and URL point
 * at the local HTTPS service, and nine resource rows, then creates a client on that database.
 * Tests script the service with falhas, call the client, then read the INTEGRACAO_LOG table
 * through log() and the service's request file through requisicoes(). SimFixture::SetUp runs first
 * because the URL uses porta and novoCliente reads servidor's certificates.
 */
#pragma once

// The stand-in service on 127.0.0.1 (a free port) and an enterprise
// database whose ECOTRACE registry points at it, with every operation
// registered but the ones a test removes, and a client bound to the
// database by connection that trusts only the stand-in's authority.

#include "IntegrationDbFixture.h"

#include "integration/UFMXEcoTrace.h"
#include "support/QueryRows.h"
#include "tracesim/SimFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace pcr1::test
{

class EcoTraceFixture : public SimFixture
{
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        // Logs in as the module does, for company 1, which the rows below also use.
        connectAsModule(connection, file.path(), QStringLiteral("ESTACAO"), QStringLiteral("senha"), 1);
        run(QStringLiteral("INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) "
                           "VALUES (1, 'Frigorífico', '12.345.678/0001-90')"));
        zanto::db::Statement api(
            connection, QStringLiteral("INSERT INTO ZANTO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, "
                                       "USUARIO, SENHA, URL) VALUES (1, 'ECOTRACE', :U, :S, :URL)"));
        api.bindText(QStringLiteral("U"), QString::fromLatin1(kEmail));
        api.bindText(QStringLiteral("S"), QString::fromUtf8(kSenha));
        // Only scheme, host and port are stored here; each resource row supplies its path.
        api.bindText(QStringLiteral("URL"), QStringLiteral("https://127.0.0.1:%1").arg(porta));
        api.execute();
        // Ids are given in this order starting from 1, so tests can rely on
        // EnviaCorrelacionamentoAbate being 7.
        const std::pair<const char *, const char *> recursos[] = {
            {"AtualizaPesoResgate", "/Ecotrace/AtualizaPesoResgate"},
            {"AtualizaPeso", "/Ecotrace/AtualizaPeso"},
            {"CancelaPeso", "/Ecotrace/CancelaPeso"},
            {"CancelaPesoMorto", "/Ecotrace/CancelaPesoMorto"},
            {"ConsultaSequencial", "/ia/consulta-sequencial"},
            {"EnviaClassificacaoAbate", "/Ecotrace/ClassificacaoAbate"},
            {"EnviaCorrelacionamentoAbate", "/Ecotrace/Correlacionamento"},
            {"EscalaAbate", "/Ecotrace/EscalaAbate"},
            {"SolicitaCodigoBarras", "/Ecotrace/CodigoBarras"},
        };
        int id = 1;
        for (const auto &[nome, caminho] : recursos) {
            zanto::db::Statement s(
                connection, QStringLiteral("INSERT INTO ZANTO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, "
                                           "ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) "
                                           "VALUES (:ID, 1, :NOME, :ENDERECO)"));
            s.bindInteger(QStringLiteral("ID"), id++);
            s.bindText(QStringLiteral("NOME"), QString::fromLatin1(nome));
            s.bindText(QStringLiteral("ENDERECO"), QString::fromLatin1(caminho));
            s.execute();
        }
        cliente = novoCliente();
    }

    // Each client trusts only the service's CA, authenticates as company 1 and keeps a pointer to
    // connection. cliente is declared after connection, so it is destroyed first and never
    // outlives the connection.
    std::unique_ptr<TFMXEcoTrace> novoCliente()
    {
        auto c = std::make_unique<TFMXEcoTrace>();
        c->setArquivoCa(QString::fromStdString(servidor->certificados().ca));
        c->SetCodigoEmpresaAutenticacao(1);
        c->SetSQLConexao(&connection);
        c->SetIdentificador(QStringLiteral("Lote 4711-2 - Sequêncial 37"));
        return c;
    }

    void run(const QString &sql)
    {
        zanto::db::Statement s(connection, sql);
        s.execute();
    }

    // Hands the list to the running service; each test calls it before the client call it should
    // affect.
    void falhas(std::vector<ecotrace::Falha> f) { servidor->defineFalhas(std::move(f)); }

    struct LinhaLog {
        QString situacao;
        QString identificador;
        QString envio;
        QString retorno;
        QString mensagem;
        qint64 recurso = 0;
    };
    // Reads the whole table on every call, ordered by its id, so index 0 is the oldest row and
    // back() the newest.
    std::vector<LinhaLog> log()
    {
        std::vector<LinhaLog> out;
        for (const QVariantList &r : queryRows(
                 connection, QStringLiteral("SELECT SITUACAO, IDENTIFICADOR, JSON_ENVIO, JSON_RETORNO, "
                                            "MENSAGEM_RETORNO, ID_INTEGRACAO_RECURSO "
                                            "FROM ZANTO_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG")))
            out.push_back({r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(),
                           r[4].toString(), r[5].toLongLong()});
        return out;
    }

    // The requests the stand-in received, as it logged them.
    std::vector<nlohmann::json> requisicoes(const std::string &caminho = {})
    {
        std::vector<nlohmann::json> out;
        // The file holds one JSON object per line. An empty caminho keeps every request, and a
        // line that is not JSON makes parse throw.
        std::ifstream in(logPath());
        std::string line;
        while (std::getline(in, line)) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (caminho.empty() || j["path"] == caminho)
                out.push_back(std::move(j));
        }
        return out;
    }

    // Database file with a user and a role, with the enterprise schema; SetUp connects with the
    // same user and password.
    TestDatabaseFile file{{.user = QStringLiteral("ESTACAO"),
                           .password = QStringLiteral("senha"),
                           .role = QStringLiteral("ZANTO_USER"),
                           .rolePassword = QStringLiteral("senha-papel"),
                           .enterpriseSchema = true}};
    zanto::db::Connection connection;
    std::unique_ptr<TFMXEcoTrace> cliente;
};

} // namespace pcr1::test
