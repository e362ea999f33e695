#pragma once

#include "PrintQString.h"
#include "db/Statement.h"
#include "integration/ErroIntegracao.h"
#include "support/ModuleConnection.h"

#include <gtest/gtest.h>

namespace pcr1::test
{

// Runs f; the integration error's text, or "(sem erro)".
template <typename F> QString erro(F &&f)
{
    try {
        f();
    } catch (const ErroIntegracao &e) {
        return e.message();
    }
    return QStringLiteral("(sem erro)");
}

// An enterprise database with two outside services and a company, and a
// connection to it made as the module's main connection is.
//   ECOTRACE (key 1): its resources, one address with blanks around it and
//                     one empty;
//   OUTRA (key 7):    the same correlation resource at another address.
class IntegrationDbFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        connectAsModule(connection, file.path(), QStringLiteral("ESTACAO"), QStringLiteral("senha"), 1);
        run(QStringLiteral("INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) "
                           "VALUES (1, 'Frigorífico', '12.345.678/0001-90')"));
        run(QStringLiteral(
            "INSERT INTO ZANTO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, USUARIO, SENHA, URL) "
            "VALUES (1, 'ECOTRACE', 'abate@frigo.demo', 'segredo', 'https://h1:8443')"));
        run(QStringLiteral(
            "INSERT INTO ZANTO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, USUARIO, SENHA, URL) "
            "VALUES (7, 'OUTRA', 'outra@frigo.demo', 'outro', 'http://h7')"));
        addResource(11, 1, QStringLiteral("EnviaCorrelacionamentoAbate"),
                    QStringLiteral("  /Ecotrace/Correlacionamento  "));
        addResource(12, 1, QStringLiteral("EscalaAbate"), QStringLiteral("   "));
        addResource(71, 7, QStringLiteral("EnviaCorrelacionamentoAbate"),
                    QStringLiteral("/outra/correlacao"));
    }

    void run(const QString &sql)
    {
        zanto::db::Statement s(connection, sql);
        s.execute();
    }

    void addResource(int id, int api, const QString &name, const QString &address)
    {
        zanto::db::Statement s(
            connection, QStringLiteral("INSERT INTO ZANTO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, "
                                       "ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) "
                                       "VALUES (:ID, :API, :NOME, :ENDERECO)"));
        s.bindInteger(QStringLiteral("ID"), id);
        s.bindInteger(QStringLiteral("API"), api);
        s.bindText(QStringLiteral("NOME"), name);
        s.bindText(QStringLiteral("ENDERECO"), address);
        s.execute();
    }

    TestDatabaseFile file{{.user = QStringLiteral("ESTACAO"),
                           .password = QStringLiteral("senha"),
                           .role = QStringLiteral("ZANTO_USER"),
                           .rolePassword = QStringLiteral("senha-papel"),
                           .enterpriseSchema = true}};
    zanto::db::Connection connection;
};

} // namespace pcr1::test
