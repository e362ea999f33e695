/*
 * Gives each test a temporary database file from TestDatabaseFile with user tester, password
 * secret and role ZANTO_USER, then opens db on it in SetUp and puts that connection on the test
 * clock. connect opens further connections to the same file, so tests can compare what separate
 * sessions see. scalar and rows prepare a statement, bind every map entry by name, execute it and
 * read the cursor.
 */
#pragma once

#include "enterprise/Database.h"
#include "support/TestDatabaseFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zanto::engine::test
{

// A fresh database file with a test user and role, and a connection to it
// on the test clock.
class EngineFixture : public ::testing::Test
{
protected:
    EngineFixture() : EngineFixture(false) {}
    explicit EngineFixture(bool enterpriseSchema)
        : file({.user = QStringLiteral("tester"),
                .password = QStringLiteral("secret"),
                .role = QStringLiteral("ZANTO_USER"),
                .rolePassword = QStringLiteral("role-secret"),
                .enterpriseSchema = enterpriseSchema,
                .fileName = QStringLiteral("test.db")})
    {
    }

    void SetUp() override
    {
        db = connect();
        // Tests that read SYSDATE through db expect 2026-12-15 10:30:15 from this clock.
        pcr1::test::TestDatabaseFile::runOnTestClock(*db);
    }

    // Each call opens a new connection with its own session; tests pass another catalog to call
    // their own routines.
    std::unique_ptr<Database> connect(std::shared_ptr<const RoutineCatalog> routines = standardCatalog())
    {
        return file.connect(std::move(routines));
    }

    // First column of the first row, or an invalid variant.
    QVariant scalar(const QString &sql, const QVariantMap &binds = {}, Database *on = nullptr)
    {
        // Runs on db unless another connection is given, which lets a test read through a second
        // session.
        auto c = (on ? on : db.get())->prepare(sql);
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            c->bind(it.key(), it.value());
        c->execute();
        return c->next() ? c->value(0) : QVariant();
    }

    QList<QVariantList> rows(const QString &sql, const QVariantMap &binds = {})
    {
        auto c = db->prepare(sql);
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            c->bind(it.key(), it.value());
        c->execute();
        QList<QVariantList> out;
        // Every column of every row is read, so a query with no rows yields an empty list.
        while (c->next()) {
            QVariantList row;
            for (int i = 0; i < c->columnCount(); ++i)
                row << c->value(i);
            out << row;
        }
        return out;
    }

    pcr1::test::TestDatabaseFile file;
    // dir and path are taken from file, which is declared first and so is built before them.
    const QTemporaryDir &dir = file.dir();
    QString path = file.path();
    std::unique_ptr<Database> db;
};

} // namespace zanto::engine::test
