#pragma once

#include "enterprise/Database.h"
#include "enterprise/Schema.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace pcr1::test
{

// A fresh enterprise database file in a folder of its own, removed with
// it: the login the test connects with, the role the module sets when
// asked for, and the enterprise schema when asked for. Other files a
// test needs (a configuration, a second database) go in the same folder.
class TestDatabaseFile
{
public:
    struct Options {
        QString user;
        QString password;
        QString role; // none when empty
        QString rolePassword;
        bool enterpriseSchema = false;
        QString fileName = QStringLiteral("zanto.db");
    };

    explicit TestDatabaseFile(const Options &options)
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder for the test database: " +
                                     m_dir.errorString().toStdString());
        m_path = m_dir.filePath(options.fileName);
        zanto::engine::Database::create(m_path);
        zanto::engine::Database::addUser(m_path, options.user, options.password);
        if (!options.role.isEmpty())
            zanto::engine::Database::addRole(m_path, options.role, options.rolePassword);
        if (options.enterpriseSchema)
            zanto::engine::createEnterpriseSchema(*openAsOwner());
        m_user = options.user;
        m_password = options.password;
    }

    TestDatabaseFile(const TestDatabaseFile &) = delete;
    TestDatabaseFile &operator=(const TestDatabaseFile &) = delete;

    const QString &path() const { return m_path; }
    const QTemporaryDir &dir() const { return m_dir; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Logged in as the test's user.
    std::unique_ptr<zanto::engine::Database> connect(std::shared_ptr<const zanto::engine::RoutineCatalog>
                                                         routines = zanto::engine::standardCatalog()) const
    {
        return std::make_unique<zanto::engine::Database>(m_path, m_user, m_password, std::move(routines));
    }

    std::unique_ptr<zanto::engine::Database> openAsOwner() const
    {
        return zanto::engine::Database::openAsOwner(m_path);
    }

    // The server's clock in every database test: mid-morning of a working
    // day, so that the day's lots and records are "today".
    static QDateTime clock() { return QDateTime(QDate(2026, 12, 15), QTime(10, 30, 15)); }
    static void runOnTestClock(zanto::engine::Database &db) { db.setClock(&TestDatabaseFile::clock); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_user;
    QString m_password;
};

} // namespace pcr1::test
