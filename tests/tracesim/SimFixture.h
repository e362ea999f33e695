#pragma once

#include "tracesim/Senha.h"
#include "tracesim/Servidor.h"

#include <QTemporaryDir>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace pcr1::test
{

// The stand-in service on 127.0.0.1 (a free port), with its certificates
// and request log in a folder of the test's own, and a client that trusts
// only the stand-in's authority and checks the server's name.
class SimFixture : public ::testing::Test
{
public:
    static constexpr const char *kCnpj = "12345678000190";
    static constexpr const char *kEmail = "abate@frigo.demo";
    static constexpr const char *kSenha = "senha de teste";

protected:
    ecotrace::Configuracao configuracao()
    {
        ecotrace::Configuracao c;
        c.porta = 0;
        c.pastaCertificados = dir.filePath(QStringLiteral("ca")).toStdString();
        c.arquivoLog = logPath();
        c.cnpj = kCnpj;
        c.email = kEmail;
        // Few rounds: the tests log in often.
        c.hashSenha = ecotrace::geraHashSenha(kSenha, 1000);
        return c;
    }

    void inicia(ecotrace::Configuracao c)
    {
        servidor = std::make_unique<ecotrace::Servidor>(std::move(c));
        porta = servidor->inicia();
    }

    void SetUp() override { inicia(configuracao()); }

    std::unique_ptr<httplib::SSLClient> cliente(bool confia = true)
    {
        auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", porta);
        if (confia)
            c->set_ca_cert_path(servidor->certificados().ca.c_str());
        c->enable_server_certificate_verification(true);
        c->set_connection_timeout(std::chrono::seconds(2));
        c->set_read_timeout(std::chrono::seconds(2));
        return c;
    }

    std::string logPath() const { return dir.filePath(QStringLiteral("requisicoes.jsonl")).toStdString(); }

    std::string token(httplib::SSLClient &c)
    {
        const nlohmann::json body = {{"cnpj", kCnpj}, {"email", kEmail}, {"password", kSenha}};
        const auto res = c.Post("/Ecotrace/Autenticacao", body.dump(), "application/json");
        if (!res || res->status != 200)
            return {};
        return nlohmann::json::parse(res->body).at("token").get<std::string>();
    }

    QTemporaryDir dir;
    std::unique_ptr<ecotrace::Servidor> servidor;
    int porta = 0;
};

} // namespace pcr1::test
