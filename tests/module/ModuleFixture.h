/*
 * Base fixture for the module tests. Each test gets a new database file with the station login and
 * the module's role. It also gets a configuration file that names the role and role password,
 * readable only by its owner, and PCR1_CONFIG points to it. Subclasses call this SetUp first.
 * writeConfig overwrites the configuration with another password or other permissions, and
 * connectionText builds the text the host hands to DBSyncXE.
 */
#pragma once

#include "support/TestDatabaseFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace pcr1::test
{

// A fresh enterprise database file with the station's login and the
// module's role, and a module configuration file that only its owner can
// read, named by PCR1_CONFIG.
class ModuleFixture : public ::testing::Test
{
protected:
    static constexpr const char *kUser = "ZANTO";
    static constexpr const char *kPassword = "senha-da-estacao";
    // Must match the role password given to the database below, so the default configuration
    // connects.
    static constexpr const char *kRolePassword = "senha-do-papel";

    void SetUp() override
    {
        m_config = m_file.filePath(QStringLiteral("pcr1.conf"));
        // Subclasses call writeConfig again to replace this default.
        writeConfig(QLatin1String(kRolePassword), QFile::ReadOwner | QFile::WriteOwner);
        // encodeName converts the path to the file system's encoding for the environment variable.
        qputenv("PCR1_CONFIG", QFile::encodeName(m_config));
    }

    void TearDown() override { qunsetenv("PCR1_CONFIG"); }

    void writeConfig(const QString &rolePassword, QFile::Permissions permissions)
    {
        QFile file(m_config);
        // Truncate makes a second write replace the file instead of leaving old bytes behind.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(
            QStringLiteral("[database]\nrole=ZANTO_USER\nrole_password=%1\n").arg(rolePassword).toUtf8());
        file.close();
        // Permissions are set after writing; passing ReadOther makes the module refuse the file.
        ASSERT_TRUE(file.setPermissions(permissions));
    }

    // The text the host hands to DBSyncXE.
    QByteArray connectionText(const QString &company,
                              const QString &password = QLatin1String(kPassword)) const
    {
        // Lines are joined with CR LF and the last one has no line end. For example, company "12"
        // ends the text with "DEFAULT COMPANY=12", and an empty company leaves "DEFAULT COMPANY="
        // with an empty value.
        return QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4")
            .arg(databasePath(), QLatin1String(kUser), password, company)
            .toLocal8Bit();
    }

    const QString &databasePath() const { return m_file.path(); }
    const QString &configPath() const { return m_config; }

private:
    // Built when the fixture is constructed, so the database exists before SetUp derives the
    // config path from it.
    TestDatabaseFile m_file{{.user = QLatin1String(kUser),
                             .password = QLatin1String(kPassword),
                             .role = QStringLiteral("ZANTO_USER"),
                             .rolePassword = QLatin1String(kRolePassword),
                             .enterpriseSchema = true}};
    QString m_config;
};

} // namespace pcr1::test
