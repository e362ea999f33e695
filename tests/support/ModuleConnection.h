#pragma once

// A connection to a test database file set up as the module's main
// connection is: national-language settings and the company on every
// open, and the database on the test clock.

#include "db/Connection.h"
#include "db/EmbeddedBackend.h"
#include "db/Statement.h"
#include "support/TestDatabaseFile.h"

#include <stdexcept>

namespace pcr1::test
{

inline void connectAsModule(zanto::db::Connection &connection, const QString &path, const QString &user,
                            const QString &password, double company)
{
    connection.setDatabase(path);
    connection.setUserName(user);
    connection.setPassword(password);
    connection.setAfterConnect([company](zanto::db::Connection &c) {
        zanto::db::Statement s(c, QStringLiteral("BEGIN ZANTO.SET_NLS_PARAMETERS; END;"));
        s.execute();
        s.setSql(QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"));
        s.bindFloat(QStringLiteral("empresa"), company);
        s.execute();
    });
    connection.open();
    auto *embedded = dynamic_cast<zanto::db::EmbeddedConnection *>(connection.backendConnection());
    if (!embedded)
        throw std::logic_error("the test connection is not on the embedded database");
    TestDatabaseFile::runOnTestClock(embedded->database());
}

} // namespace pcr1::test
