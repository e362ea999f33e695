#pragma once

#include "db/Connection.h"
#include "db/Statement.h"
#include "support/TestDatabaseFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace zanto::db::testing
{

// A fresh database file per test, with one user to log in as.
class DbFixture : public ::testing::Test
{
protected:
    static constexpr const char *kUser = "ESTACAO";
    static constexpr const char *kPassword = "s3nha-de-teste";

    const QString &path() const { return m_file.path(); }

    // A connection set up to log in, not yet open.
    std::unique_ptr<Connection> makeConnection() const
    {
        auto c = std::make_unique<Connection>();
        c->setDatabase(path());
        c->setUserName(QLatin1String(kUser));
        c->setPassword(QLatin1String(kPassword));
        return c;
    }

    std::unique_ptr<Connection> openConnection() const
    {
        auto c = makeConnection();
        c->open();
        return c;
    }

    static void run(Connection &c, const QString &sql)
    {
        Statement s(c, sql);
        s.execute();
    }

    static QVariant scalar(Connection &c, const QString &sql)
    {
        Statement s(c, sql);
        s.open();
        return s.field(0);
    }

private:
    pcr1::test::TestDatabaseFile m_file{{.user = QLatin1String(kUser), .password = QLatin1String(kPassword)}};
};

} // namespace zanto::db::testing
