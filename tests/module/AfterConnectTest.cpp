/*
 * Checks which statements the module prepares on its main connection while it connects, and in
 * what order. RecordingBackend wraps the embedded engine and appends the text of each prepared
 * statement to one list shared by all the connections it makes. The test reads that list after
 * dbSyncXE returns. Before each test the fixture loads the module and installs a global library
 * built on that backend, and afterwards it unloads them in reverse order. A good connection should
 * prepare three statements: role, language settings, then company. A wrong role password should
 * stop after the role statement and leave the connection closed.
 */
#include "ModuleFixture.h"

#include "db/EmbeddedBackend.h"
#include "module/Module.h"
#include "session/U_Global_Library.h"

#include <memory>

namespace pcr1::test
{
namespace
{

// The embedded engine, noting the text of every statement prepared on its
// connections.
class RecordingBackend : public zanto::db::Backend
{
public:
    std::unique_ptr<zanto::db::BackendConnection>
    connect(const zanto::db::ConnectionParams &params) const override
    {
        // Wraps the engine's connection and hands it the shared list, so statements from every
        // connection made through this backend collect in one place, in the order they were
        // prepared.
        return std::make_unique<Connection>(m_inner.connect(params), m_statements);
    }
    QString name() const override { return m_inner.name(); }

    // Returns a copy, so statements prepared later do not change a list a test has already taken.
    QStringList statements() const { return *m_statements; }

private:
    class Connection : public zanto::db::BackendConnection
    {
    public:
        Connection(std::unique_ptr<zanto::db::BackendConnection> inner,
                   std::shared_ptr<QStringList> statements)
            : m_inner(std::move(inner)), m_statements(std::move(statements))
        {
        }
        // Records the text before delegating, so a statement whose preparation throws still shows
        // up in the list.
        std::unique_ptr<zanto::db::BackendStatement> prepare(const QString &sql) override
        {
            *m_statements << sql;
            return m_inner->prepare(sql);
        }
        // Transaction calls pass straight through and are not recorded; only prepared statement
        // texts reach the list.
        void begin() override { m_inner->begin(); }
        void commit() override { m_inner->commit(); }
        void rollback() override { m_inner->rollback(); }
        bool inTransaction() const override { return m_inner->inTransaction(); }

    private:
        std::unique_ptr<zanto::db::BackendConnection> m_inner;
        std::shared_ptr<QStringList> m_statements;
    };

    zanto::db::EmbeddedBackend m_inner;
    // Shared with each Connection, so the list lives as long as the backend or any connection made
    // from it.
    std::shared_ptr<QStringList> m_statements = std::make_shared<QStringList>();
};

class AfterConnectTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        loadModule();
        // The module is loaded first; m_backend is passed as a shared pointer so the test keeps
        // its own handle for reading the statements.
        setGlobalLibrary(std::make_unique<TGlobal_Library>(m_backend));
    }
    void TearDown() override
    {
        // Unloads before the base TearDown unsets PCR1_CONFIG, which reverses the order used in
        // SetUp.
        unloadModule();
        ModuleFixture::TearDown();
    }

    std::shared_ptr<RecordingBackend> m_backend = std::make_shared<RecordingBackend>();
};

TEST_F(AfterConnectTest, RoleThenLanguageSettingsThenCompany)
{
    const QByteArray text = connectionText(QStringLiteral("12"));
    dbSyncXE(text.constData());

    const QStringList statements = m_backend->statements();
    // On failure, prints every recorded statement, one per line.
    ASSERT_EQ(statements.size(), 3) << statements.join(QLatin1Char('\n')).toStdString();
    // Checks only the prefix, because the rest of this statement carries the role password.
    EXPECT_TRUE(statements[0].startsWith(QStringLiteral("SET ROLE ZANTO_USER IDENTIFIED BY ")));
    EXPECT_EQ(statements[1], QStringLiteral("BEGIN ZANTO.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(statements[2], QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"));
    EXPECT_TRUE(globalLibrary().DBXConnection.isOpen());
}

TEST_F(AfterConnectTest, WrongRolePasswordStopsBeforeTheCompany)
{
    // Keeps owner-only permissions, so the permission check passes and the failure has to come
    // from the database rejecting the role.
    writeConfig(QStringLiteral("papel-errado"), QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray text = connectionText(QStringLiteral("12"));
    try {
        dbSyncXE(text.constData());
        FAIL() << "connected with a wrong role password";
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.startsWith(QStringLiteral("ORA-01979"))) << e.what();
        // The error text must not repeat the role password.
        EXPECT_FALSE(message.contains(QStringLiteral("papel-errado")));
    }
    const QStringList statements = m_backend->statements();
    // Exactly one statement means nothing was prepared after the failed role statement.
    ASSERT_EQ(statements.size(), 1);
    EXPECT_TRUE(statements[0].startsWith(QStringLiteral("SET ROLE ZANTO_USER IDENTIFIED BY ")));
    EXPECT_FALSE(globalLibrary().DBXConnection.isOpen());
}

} // namespace
} // namespace pcr1::test
