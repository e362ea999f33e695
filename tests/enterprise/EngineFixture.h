#pragma once

#include "enterprise/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zanto::engine::test {

// A fresh database file with a test user and role, and a connection to it.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("test.db"));
        Database::create(path);
        Database::addUser(path, QStringLiteral("tester"), QStringLiteral("secret"));
        Database::addRole(path, QStringLiteral("ZANTO_USER"), QStringLiteral("role-secret"));
        db = connect();
        db->setClock([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 30, 15)); });
    }

    std::unique_ptr<Database> connect(std::shared_ptr<const RoutineCatalog> routines = standardCatalog())
    {
        return std::make_unique<Database>(path, QStringLiteral("tester"), QStringLiteral("secret"), std::move(routines));
    }

    // First column of the first row, or an invalid variant.
    QVariant scalar(const QString &sql, const QVariantMap &binds = {}, Database *on = nullptr)
    {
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
        while (c->next()) {
            QVariantList row;
            for (int i = 0; i < c->columnCount(); ++i)
                row << c->value(i);
            out << row;
        }
        return out;
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;
};

} // namespace zanto::engine::test
