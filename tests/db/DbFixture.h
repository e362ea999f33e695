#pragma once

#include "db/Connection.h"
#include "db/Statement.h"
#include "enterprise/Database.h"

#include <QTemporaryDir>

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

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("zanto.db"));
        engine::Database::create(m_path);
        engine::Database::addUser(m_path, QLatin1String(kUser), QLatin1String(kPassword));
    }

    const QString &path() const { return m_path; }

    // A connection set up to log in, not yet open.
    std::unique_ptr<Connection> makeConnection() const
    {
        auto c = std::make_unique<Connection>();
        c->setDatabase(m_path);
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
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace zanto::db::testing
