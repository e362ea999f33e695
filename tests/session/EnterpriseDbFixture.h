#pragma once

#include "db/Statement.h"
#include "support/ModuleConnection.h"
#include "support/QueryRows.h"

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
        connectAsModule(connection, m_file.path(), QStringLiteral("ESTACAO"), QStringLiteral("senha"),
                        kCompany);
    }

    void run(const QString &sql)
    {
        zanto::db::Statement s(connection, sql);
        s.execute();
    }

    // Every row of a query, fields as the module reads them.
    QList<QVariantList> rows(const QString &sql) { return queryRows(connection, sql); }

    TestDatabaseFile m_file{{.user = QStringLiteral("ESTACAO"),
                             .password = QStringLiteral("senha"),
                             .role = QStringLiteral("ZANTO_USER"),
                             .rolePassword = QStringLiteral("senha-papel"),
                             .enterpriseSchema = true}}; // outlives the connection to it
    zanto::db::Connection connection;
};

} // namespace pcr1::test
