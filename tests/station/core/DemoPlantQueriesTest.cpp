// The station's statements on the demo plant, logged in as the demo's
// station with its role.

#include "QueriesFixture.h"

#include "enterprise/demo/DemoPlant.h"
#include "station/core/ListaQueries.h"
#include "station/core/ParametrosQueries.h"

#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace pcr1::test
{

namespace
{

using namespace pcr1::consultas;

// Builds a demo database in a temporary directory with a fixed seed and the test clock's date. It
// logs in as the demo user and activates the role, then runs the service and age band statements.
TEST(DemoPlantQueries, ServiceAndAgeBandsAreFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"demo.db"_s);
    zanto::engine::demo::DemoOptions options;
    options.date = TestDatabaseFile::clock().date();
    options.seed = 11;
    options.workstation = u"ABATE-PC01"_s;
    zanto::engine::demo::DemoLogins logins;
    logins.user = u"OPERADOR"_s;
    logins.password = u"operator-secret"_s;
    logins.rolePassword = u"RoleSecret1"_s;
    zanto::engine::demo::createDemoDatabase(path, options, logins);

    zanto::db::Connection connection;
    connection.setDatabase(path);
    connection.setUserName(logins.user);
    connection.setPassword(logins.password);
    connection.open();
    // The password in this SQL must match logins.rolePassword above, so the two change together.
    zanto::db::Statement s(connection, u"SET ROLE ZANTO_USER IDENTIFIED BY RoleSecret1"_s);
    s.execute();

    s.setSql(Q_TestaMetodo);
    QVariantList servicos;
    for (s.open(); !s.eof(); s.next())
        servicos << s.field(u"ID_INTEGRACAO_API"_s);
    // The demo plant has exactly one service, with integration id 1.
    EXPECT_EQ(servicos, QVariantList{qlonglong(1)});

    s.setSql(Q_LegendaIdade);
    QStringList legendas;
    for (s.open(); !s.eof(); s.next())
        legendas << s.field(u"LEGENDA"_s).toString();
    // The demo defines five age bands, the first being 0 to 4 months.
    EXPECT_EQ(legendas.size(), 5);
    EXPECT_EQ(legendas.value(0), u"1 - 0 a 4 meses"_s);
}

} // namespace

} // namespace pcr1::test
