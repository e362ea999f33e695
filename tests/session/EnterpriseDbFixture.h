#pragma once

#include "db/Connection.h"
#include "db/EmbeddedBackend.h"
#include "db/Statement.h"
#include "enterprise/Database.h"
#include "enterprise/Schema.h"

#include <QTemporaryDir>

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
    static inline const QDateTime kServerClock{QDate(2026, 12, 15), QTime(10, 30, 15)};

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("zanto.db"));
        zanto::engine::Database::create(path);
        zanto::engine::Database::addUser(path, QStringLiteral("ESTACAO"), QStringLiteral("senha"));
        zanto::engine::Database::addRole(path, QStringLiteral("ZANTO_USER"), QStringLiteral("senha-papel"));
        zanto::engine::createEnterpriseSchema(*zanto::engine::Database::openAsOwner(path));

        connection.setDatabase(path);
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
        embedded->database().setClock([] { return kServerClock; });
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

    QTemporaryDir m_dir; // outlives the connection to the file in it
    zanto::db::Connection connection;
};

} // namespace pcr1::test
