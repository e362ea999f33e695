/*
 * Tests of TFMXRecursosAPI, which looks up a resource address by integration name and key, through
 * either a given connection or a database alias in the module's configuration file. Each resource
 * function returns its address, or throws ErroIntegracao with "<function> , Recurso não
 * encontrado/não cadastrado". ULTIMOIDINTEGRACAO reports the ID of the row the last lookup found,
 * or 0 when none matched. The lookup uses the name and key given at construction, not later
 * setters, and it reads the connection's open transaction.
 */
#include "IntegrationDbFixture.h"

#include "enterprise/demo/DemoModel.h"
#include "enterprise/demo/DemoPlant.h"
#include "integration/ErroIntegracao.h"
#include "integration/UFMXRecursosAPI.h"
#include "session/ModuleConfig.h"
#include "support/EnvironmentGuard.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace pcr1::test
{
namespace
{

class Registry : public IntegrationDbFixture
{
};

// With key 0 the row is chosen by the name, upper-cased. Any other key chooses the row by key
// alone, even if the name would match another row; key 1 reaches the same row (ID 11) as the name
// does.
TEST_F(Registry, keyZeroSelectsByNameAnyOtherKeyByKey)
{
    struct Case {
        QString name;
        int key;
        QString address; // empty: not found
        qint32 lastId;
    };
    const Case cases[] = {
        {u"ECOTRACE"_s, 0, u"/Ecotrace/Correlacionamento"_s, 11},
        {u"ecotrace"_s, 0, u"/Ecotrace/Correlacionamento"_s, 11}, // the name is compared upper-cased
        {u"ECOTRACE"_s, 7, u"/outra/correlacao"_s, 71},           // the key wins over the name
        {u"ECOTRACE"_s, 1, u"/Ecotrace/Correlacionamento"_s, 11},
        {u"ECOTRACE"_s, 99, {}, 0}, // a key that matches nothing
        {u"NENHUMA"_s, 0, {}, 0},
    };
    for (const Case &c : cases) {
        // Each failure is labelled with the case's name and key, because the loop runs every case
        // in one test.
        SCOPED_TRACE(c.name.toStdString() + " " + std::to_string(c.key));
        TFMXRecursosAPI registry(connection, c.name, c.key);
        if (c.address.isEmpty())
            EXPECT_EQ(erro([&] { registry.EnviaCorrelacionamentoAbate(); }),
                      u"EnviaCorrelacionamentoAbate , Recurso não encontrado/não cadastrado"_s);
        else
            EXPECT_EQ(registry.EnviaCorrelacionamentoAbate(), c.address);
        // The ID is checked after failed lookups too: a key or name that matches nothing leaves 0.
        EXPECT_EQ(registry.ULTIMOIDINTEGRACAO(), c.lastId);
    }
}

// EscalaAbate has a row with an empty address, so it is reported as not found but its ID 12 is
// kept. AtualizaPeso has no row at all, so the ID falls to 0.
TEST_F(Registry, anEmptyAddressIsNotFoundButItsKeyIsKept)
{
    TFMXRecursosAPI registry(connection, u"ECOTRACE"_s, 0);
    EXPECT_EQ(erro([&] { registry.EscalaAbate(); }),
              u"EscalaAbate , Recurso não encontrado/não cadastrado"_s);
    EXPECT_EQ(registry.ULTIMOIDINTEGRACAO(), 12);
    EXPECT_EQ(erro([&] { registry.AtualizaPeso(); }),
              u"AtualizaPeso , Recurso não encontrado/não cadastrado"_s);
    EXPECT_EQ(registry.ULTIMOIDINTEGRACAO(), 0);
}

TEST_F(Registry, theIntegrationIsFixedAtConstruction)
{
    TFMXRecursosAPI registry(connection, u"ECOTRACE"_s, 0);
    // The name can be changed and read back, yet lookups still use the integration given to the
    // constructor.
    registry.setNOMEAPI(u"OUTRA"_s);
    EXPECT_EQ(registry.NOMEAPI(), u"OUTRA"_s);
    EXPECT_EQ(registry.EnviaCorrelacionamentoAbate(), u"/Ecotrace/Correlacionamento"_s);
    // Built on a connection, the registry reports IsDBX and hands back that same connection.
    EXPECT_TRUE(registry.IsDBX());
    EXPECT_EQ(registry.SQLConnection(), &connection);
}

TEST_F(Registry, readsInsideTheConnectionsOpenTransaction)
{
    TFMXRecursosAPI registry(connection, u"ECOTRACE"_s, 0);
    connection.startTransaction();
    // The row is added inside the transaction and not committed; the registry still finds it, and
    // after the rollback the same lookup throws.
    addResource(13, 1, u"CancelaPeso"_s, u"/Ecotrace/CancelaPeso"_s);
    EXPECT_EQ(registry.CancelaPeso(), u"/Ecotrace/CancelaPeso"_s);
    connection.rollback();
    EXPECT_THROW(registry.CancelaPeso(), ErroIntegracao);
}

TEST_F(Registry, theNineResourcesAtTheDemosAddresses)
{
    // The table is emptied and then filled by the demo writer through the owner's connection. The
    // block closes that connection before the registry reads, so all nine rows come only from the
    // demo.
    run(u"DELETE FROM ZANTO_MAT.INTEGRACAO_API"_s);
    {
        auto owner = file.openAsOwner();
        zanto::engine::demo::DemoOptions options;
        zanto::engine::demo::writeIntegration(*owner, options);
    }
    TFMXRecursosAPI registry(connection, u"ECOTRACE"_s, 0);
    using F = QString (TFMXRecursosAPI::*)();
    const std::pair<F, QString> functions[] = {
        {&TFMXRecursosAPI::AtualizaPesoResgate, u"/Ecotrace/AtualizaPesoResgate"_s},
        {&TFMXRecursosAPI::AtualizaPeso, u"/Ecotrace/AtualizaPeso"_s},
        {&TFMXRecursosAPI::CancelaPeso, u"/Ecotrace/CancelaPeso"_s},
        {&TFMXRecursosAPI::CancelaPesoMorto, u"/Ecotrace/CancelaPesoMorto"_s},
        {&TFMXRecursosAPI::ConsultaSequencialIA, u"/ia/consulta-sequencial"_s},
        {&TFMXRecursosAPI::EnviaClassificacaoAbate, u"/Ecotrace/ClassificacaoAbate"_s},
        {&TFMXRecursosAPI::EnviaCorrelacionamentoAbate, u"/Ecotrace/Correlacionamento"_s},
        {&TFMXRecursosAPI::EscalaAbate, u"/Ecotrace/EscalaAbate"_s},
        {&TFMXRecursosAPI::SolicitaCodigoBarras, u"/Ecotrace/CodigoBarras"_s},
    };
    // previous starts at 0, so the first lookup must find a nonzero ID, and each later one an ID
    // different from the one before.
    qint32 previous = 0;
    for (const auto &[function, address] : functions) {
        EXPECT_EQ((registry.*function)(), address);
        EXPECT_NE(registry.ULTIMOIDINTEGRACAO(), previous) << address.toStdString();
        previous = registry.ULTIMOIDINTEGRACAO();
    }
}

// The binding by name: the alias in the module's configuration file names
// the database, its login and password.
class RegistryByName : public IntegrationDbFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first, since it creates the file directory that the
        // configuration is written into.
        IntegrationDbFixture::SetUp();
        const QString path = file.filePath(u"pcr1.conf"_s);
        QFile config(path);
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // The alias section names the scratch database's path with the module's login; the file is
        // made owner-only, and PCR1_CONFIG points the module at it.
        config.write(QStringLiteral("[database]\nrole=ZANTO_USER\nrole_password=senha-papel\n"
                                    "[alias_BASELOG]\nserver=%1\nuser=ESTACAO\npassword=senha\n")
                         .arg(file.path())
                         .toUtf8());
        config.close();
        config.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        environment.set(path);
    }

    EnvironmentGuard environment{"PCR1_CONFIG"};
};

TEST_F(RegistryByName, opensTheNamedDatabaseItself)
{
    // The alias is given in lower case and still finds [alias_BASELOG]. Without a given
    // connection, IsDBX is false and SQLConnection is null, yet the lookup reads the same row (ID
    // 11).
    TFMXRecursosAPI registry(u"baselog"_s, u"ECOTRACE"_s, 0);
    EXPECT_FALSE(registry.IsDBX());
    EXPECT_EQ(registry.SQLConnection(), nullptr);
    EXPECT_EQ(registry.EnviaCorrelacionamentoAbate(), u"/Ecotrace/Correlacionamento"_s);
    EXPECT_EQ(registry.ULTIMOIDINTEGRACAO(), 11);
    // A name changed later does not change the database read.
    registry.setDBNAME(u"OUTRO"_s);
    EXPECT_EQ(registry.EnviaCorrelacionamentoAbate(), u"/Ecotrace/Correlacionamento"_s);
}

TEST_F(RegistryByName, anUnknownNameSaysWhereToConfigureIt)
{
    TFMXRecursosAPI registry(u"NAOEXISTE"_s, u"ECOTRACE"_s, 0);
    // The error comes at the first lookup, not at construction, and it names the section
    // [alias_NAOEXISTE] that would configure the alias.
    EXPECT_TRUE(erro([&] { registry.EscalaAbate(); }).contains(u"[alias_NAOEXISTE]"_s));
}

} // namespace
} // namespace pcr1::test
