#pragma once

#include "db/Connection.h"
#include "db/EmbeddedBackend.h"
#include "db/Statement.h"
#include "support/TestDatabaseFile.h"

#include <gtest/gtest.h>

namespace pcr1::test
{

// A fresh enterprise database file per test with the module's tables, and a
// connection to it set up as the module's main connection is (national-
// language settings and company on every open).
class EnterpriseDbFixture : public ::testing::Test
{
protected:
    static constexpr double kCompany = 12;
    static inline const QDateTime kServerClock = TestDatabaseFile::clock();

    void SetUp() override
    {
        connection.setDatabase(m_file.path());
        connection.setUserName(QStringLiteral("ESTACAO"));
        connection.setPassword(QStringLiteral("senha"));
        connection.setAfterConnect([](zanto::db::Connection &c) {
            zanto::db::Statement s(c, QStringLiteral("BEGIN ZANTO.SET_NLS_PARAMETERS; END;"));
            s.execute();
            s.setSql(QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"));
            s.bindFloat(QStringLiteral("empresa"), kCompany);
            s.execute();
        });
        connection.open();
        auto *embedded = dynamic_cast<zanto::db::EmbeddedConnection *>(connection.backendConnection());
        ASSERT_NE(embedded, nullptr);
        TestDatabaseFile::runOnTestClock(embedded->database());
    }

    void run(const QString &sql)
    {
        zanto::db::Statement s(connection, sql);
        s.execute();
    }

    // Every row of a query, fields as the module reads them.
    QList<QVariantList> rows(const QString &sql)
    {
        zanto::db::Statement s(connection, sql);
        s.open();
        QList<QVariantList> out;
        for (; !s.eof(); s.next()) {
            QVariantList row;
            for (int i = 0; i < s.fieldCount(); ++i)
                row << s.field(i);
            out << row;
        }
        return out;
    }

    TestDatabaseFile m_file{{.user = QStringLiteral("ESTACAO"),
                             .password = QStringLiteral("senha"),
                             .role = QStringLiteral("ZANTO_USER"),
                             .rolePassword = QStringLiteral("senha-papel"),
                             .enterpriseSchema = true}}; // outlives the connection to it
    zanto::db::Connection connection;
};

} // namespace pcr1::test
