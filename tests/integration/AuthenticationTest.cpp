/*
 * Tests TFMXAutenticacao: its static helpers that split a base address into host and port and
 * strip CNPJ punctuation, then its reading of the integration settings for a company, bound either
 * to an open connection or to a database name with an opener that makes connections. The fixture
 * supplies the connection, the database file, run and connectAsModule, and seeds the rows these
 * cases read.
 */
#include "IntegrationDbFixture.h"

#include "integration/ErroIntegracao.h"
#include "integration/UFMXAutenticacao.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace pcr1::test
{
namespace
{

TEST(AuthenticationSplit, hostAndPortOfTheBaseAddress)
{
    struct Case {
        QString url, host, port;
    };
    // After "://" the host runs to the next ':' and the port is the rest cut to 10 characters, so
    // "8443/api/v1/longo" gives "8443/api/v"; a '/' before the ':' stays in the host, and with no
    // scheme the whole address is split.
    const Case cases[] = {
        {u"https://h1:8443"_s, u"h1"_s, u"8443"_s},
        {u"https://h1"_s, u"h1"_s, u""_s},
        {u"https://h1:8443/api"_s, u"h1"_s, u"8443/api"_s},
        {u"https://h1:8443/api/v1/longo"_s, u"h1"_s, u"8443/api/v"_s}, // at most 10 characters
        {u"https://h1/api:x"_s, u"h1/api"_s, u"x"_s},
        {u"h1:80"_s, u"h1"_s, u"80"_s}, // no scheme: the whole address
        {u""_s, u""_s, u""_s},
    };
    for (const Case &c : cases) {
        QString host, port;
        TFMXAutenticacao::separaHostPorta(c.url, host, port);
        EXPECT_EQ(host, c.host) << c.url.toStdString();
        EXPECT_EQ(port, c.port) << c.url.toStdString();
    }
}

TEST(AuthenticationCnpj, digitsAloneInTheirOrder)
{
    EXPECT_EQ(TFMXAutenticacao::cnpjSemPontuacao(u"12.345.678/0001-90"_s), u"12345678000190"_s);
    // Only punctuation goes: spaces and letters stay, so this is no digit filter.
    EXPECT_EQ(TFMXAutenticacao::cnpjSemPontuacao(u" 12 345x"_s), u" 12 345x"_s); // nothing else is removed
}

class Authentication : public IntegrationDbFixture
{
};

TEST_F(Authentication, readsTheSettingsOfTheChosenIntegrationAndCompany)
{
    // With key 0 the settings come from the named integration's row; a key of 7 reads another row,
    // whose address has no port.
    const TFMXAutenticacao byName(connection, 1, u"ECOTRACE"_s, 0);
    EXPECT_EQ(byName.CNPJ(), u"12345678000190"_s);
    EXPECT_EQ(byName.EMAIL(), u"abate@frigo.demo"_s);
    EXPECT_EQ(byName.SENHA(), u"segredo"_s);
    EXPECT_EQ(byName.BASEURL(), u"https://h1:8443"_s);
    EXPECT_EQ(byName.HOST(), u"h1"_s);
    EXPECT_EQ(byName.PORTA(), u"8443"_s);
    EXPECT_TRUE(byName.IsDBX());
    // Bound to a connection: IsDBX is true, the connection is the one given, and there is no
    // database name.
    EXPECT_EQ(byName.SQLCONNECTION(), &connection);
    EXPECT_EQ(byName.DBNAME(), QString());

    const TFMXAutenticacao byKey(connection, 1, u"ECOTRACE"_s, 7);
    EXPECT_EQ(byKey.EMAIL(), u"outra@frigo.demo"_s);
    EXPECT_EQ(byKey.HOST(), u"h7"_s);
    EXPECT_EQ(byKey.PORTA(), QString());
}

TEST_F(Authentication, missingRowsGiveEmptySettingsOnAConnection)
{
    // An unknown company and integration throw nothing on a connection; every setting reads as
    // empty.
    const TFMXAutenticacao settings(connection, 99, u"NENHUMA"_s, 0);
    EXPECT_EQ(settings.CNPJ(), QString());
    EXPECT_EQ(settings.EMAIL(), QString());
    EXPECT_EQ(settings.BASEURL(), QString());
    EXPECT_EQ(settings.HOST(), QString());
}

TEST_F(Authentication, theBindingByNameRequiresAnAddress)
{
    // Whatever name it is given, the opener connects a new module connection to the fixture's
    // database file.
    const auto opener = [this](const QString &) {
        auto c = std::make_unique<zanto::db::Connection>();
        connectAsModule(*c, file.path(), u"ESTACAO"_s, u"senha"_s, 1);
        return c;
    };
    const TFMXAutenticacao settings(u"BASE"_s, 1, u"ECOTRACE"_s, 0, opener);
    EXPECT_FALSE(settings.IsDBX());
    EXPECT_EQ(settings.DBNAME(), u"BASE"_s);
    EXPECT_EQ(settings.HOST(), u"h1"_s);

    // An address of blanks only counts as missing for the binding by name.
    run(u"UPDATE ZANTO_MAT.INTEGRACAO_API SET URL = '  ' WHERE ID_INTEGRACAO_API = 1"_s);
    try {
        TFMXAutenticacao(u"BASE"_s, 1, u"ECOTRACE"_s, 0, opener);
        FAIL() << "no error";
    } catch (const ErroIntegracao &e) {
        EXPECT_EQ(e.message(), u"Atenção! URL não informada na API ECOTRACE"_s);
    }
    // The binding by connection makes no such check.
    EXPECT_NO_THROW(TFMXAutenticacao(connection, 1, u"ECOTRACE"_s, 0));
}

TEST_F(Authentication, switchingTheBinding)
{
    TFMXAutenticacao settings(connection, 1, u"ECOTRACE"_s, 0);
    // Binding by name drops the connection; binding a connection again clears the name.
    settings.setDBNAME(u"BASE"_s);
    EXPECT_FALSE(settings.IsDBX());
    EXPECT_EQ(settings.SQLCONNECTION(), nullptr);
    settings.setSQLCONNECTION(&connection);
    EXPECT_TRUE(settings.IsDBX());
    EXPECT_EQ(settings.DBNAME(), QString());
    // The same connection again changes nothing else.
    settings.setIsDBX(false);
    // Setting the connection it already holds leaves IsDBX as setIsDBX left it.
    settings.setSQLCONNECTION(&connection);
    EXPECT_FALSE(settings.IsDBX());
}

} // namespace
} // namespace pcr1::test
