/*
 * Tests the database Connection against the fixture's database. Refused logins must surface the
 * engine's own message without the password. The after-connect hook must run on each open, and a
 * throwing hook must leave the connection closed with its work undone. Closing must roll back
 * uncommitted work, and a closed connection must refuse work. Parameter names must ignore case and
 * surrounding spaces, and logging must never carry the password.
 */
#include "DbFixture.h"

#include "db/DbError.h"
#include "enterprise/EngineError.h"

#include <QLoggingCategory>
#include <QStringList>

namespace zanto::db::testing
{
namespace
{

using ConnectionTest = DbFixture;

// What the engine itself says when asked to log in the same way.
QString engineRefusal(const QString &path, const QString &user, const QString &password)
{
    // Logs in with the engine directly. An empty result means the login worked, which the
    // ASSERT_FALSE below turns into a failed case.
    try {
        engine::Database db(path, user, password);
    } catch (const engine::EngineError &e) {
        return e.message();
    }
    return QString();
}

TEST_F(ConnectionTest, RefusedLoginGivesTheEngineMessage)
{
    struct Case {
        const char *what;
        QString database;
        QString user;
        QString password;
    };
    // Each case changes one credential from the fixture's working login.
    const Case cases[] = {
        {"wrong password", path(), QLatin1String(kUser), QStringLiteral("errada-123")},
        {"unknown user", path(), QStringLiteral("NINGUEM"), QLatin1String(kPassword)},
        {"missing file", path() + QStringLiteral(".nao-existe"), QLatin1String(kUser),
         QLatin1String(kPassword)},
    };
    for (const Case &c : cases) {
        const QString expected = engineRefusal(c.database, c.user, c.password);
        ASSERT_FALSE(expected.isEmpty()) << c.what;
        Connection conn;
        conn.setDatabase(c.database);
        conn.setUserName(c.user);
        conn.setPassword(c.password);
        try {
            conn.open();
            ADD_FAILURE() << c.what << ": the login was accepted";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), expected) << c.what;
            EXPECT_STREQ(e.what(), expected.toUtf8().constData()) << c.what;
            // The error text must not echo the password it was given.
            EXPECT_FALSE(e.message().contains(c.password)) << c.what;
        }
        EXPECT_FALSE(conn.isOpen()) << c.what;
    }
}

TEST_F(ConnectionTest, AfterConnectRunsLoggedInOnEveryOpen)
{
    auto conn = makeConnection();
    QStringList usersSeen;
    conn->setAfterConnect([&usersSeen](Connection &c) {
        // The hook queries through the connection, so it runs only once the login has succeeded.
        usersSeen << scalar(c, QStringLiteral("SELECT USER FROM DUAL")).toString();
    });

    conn->open();
    // Three entries are expected for three open calls, so this reopen must also run the hook.
    conn->open(); // reopening an open connection
    conn->close();
    conn->open();

    EXPECT_TRUE(conn->isOpen());
    EXPECT_EQ(usersSeen, QStringList(3, QLatin1String(kUser)));
}

TEST_F(ConnectionTest, ThrowingAfterConnectLeavesTheConnectionClosedAndUndone)
{
    // The table is made on a separate connection and closed, so only the hook's insert is at
    // stake.
    auto setup = openConnection();
    run(*setup, QStringLiteral("CREATE TABLE MARCA (ID NUMBER(9))"));
    setup->close();

    auto conn = makeConnection();
    bool wasOpenInHook = false;
    conn->setAfterConnect([&wasOpenInHook](Connection &c) {
        wasOpenInHook = c.isOpen();
        c.startTransaction();
        run(c, QStringLiteral("INSERT INTO MARCA (ID) VALUES (1)"));
        throw DbError(QStringLiteral("empresa padrão não encontrada"));
    });
    try {
        conn->open();
        ADD_FAILURE() << "open() succeeded";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("empresa padrão não encontrada"));
    }
    EXPECT_TRUE(wasOpenInHook);
    EXPECT_FALSE(conn->isOpen());

    // A fresh connection seeing zero rows shows the hook's insert was rolled back, not committed.
    auto check = openConnection();
    EXPECT_EQ(scalar(*check, QStringLiteral("SELECT COUNT(*) FROM MARCA")).toInt(), 0);
}

TEST_F(ConnectionTest, ClosingUndoesWhatIsNotCommitted)
{
    auto conn = openConnection();
    run(*conn, QStringLiteral("CREATE TABLE MARCA (ID NUMBER(9))"));
    conn->startTransaction();
    run(*conn, QStringLiteral("INSERT INTO MARCA (ID) VALUES (1)"));
    conn->close();

    conn->open();
    // A reopened connection starts outside any transaction.
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM MARCA")).toInt(), 0);
}

TEST_F(ConnectionTest, WorkOnAClosedConnectionIsAnError)
{
    // The connection is made but never opened.
    auto conn = makeConnection();
    Statement s(*conn, QStringLiteral("SELECT 1 FROM DUAL"));
    EXPECT_THROW(s.open(), DbError);
    EXPECT_THROW(s.execute(), DbError);
    EXPECT_THROW(conn->startTransaction(), DbError);
    EXPECT_THROW(conn->commit(), DbError);
    EXPECT_FALSE(conn->inTransaction());
}

TEST(ConnectionParams, NamesMatchWithoutRegardToCase)
{
    Connection conn;
    conn.setParam(QStringLiteral("Default Company"), QStringLiteral("3"));
    // The lookup ignores case and surrounding spaces.
    for (const char *name : {"DEFAULT COMPANY", "default company", "Default Company", " DEFAULT company "}) {
        EXPECT_TRUE(conn.hasParam(QLatin1String(name))) << name;
        EXPECT_EQ(conn.param(QLatin1String(name)), QStringLiteral("3")) << name;
    }
    // A name differing only in case replaces the same entry instead of adding one.
    conn.setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("7"));
    EXPECT_EQ(conn.param(QStringLiteral("default company")), QStringLiteral("7"));
    // A prefix of a name does not match, and a missing name reads as empty.
    EXPECT_FALSE(conn.hasParam(QStringLiteral("DEFAULT")));
    EXPECT_TRUE(conn.param(QStringLiteral("DEFAULT")).isEmpty());
}

// Collects every message logged while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        // The static pointer lets the plain-function handler reach the live capture; only one
        // capture can be active at a time.
        current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        // Restores the handler that was there before, then stops collecting.
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList messages;
    QStringList categories;

private:
    static LogCapture *&current()
    {
        static LogCapture *capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (LogCapture *c = current()) {
            c->messages << message;
            // context.category may be null; an empty string is stored then.
            c->categories << QString::fromLatin1(context.category ? context.category : "");
        }
    }
    QtMessageHandler m_previous = nullptr;
};

TEST_F(ConnectionTest, OpenAndCloseAreLoggedWithoutThePassword)
{
    // Enables info level for zanto.db so open and close messages reach the handler; the rules are
    // reset afterwards.
    QLoggingCategory::setFilterRules(QStringLiteral("zanto.db.info=true"));
    LogCapture log;
    {
        auto conn = openConnection();
        conn->close();
        conn->setPassword(QStringLiteral("errada-456"));
        // A failed open with another password must not log that password either.
        EXPECT_THROW(conn->open(), DbError);
    }
    QLoggingCategory::setFilterRules(QString());

    // At least two zanto.db messages are expected, and together they must name the database path.
    EXPECT_GE(log.categories.count(QStringLiteral("zanto.db")), 2);
    EXPECT_TRUE(log.messages.join(QLatin1Char('\n')).contains(path()));
    for (const QString &m : log.messages) {
        EXPECT_FALSE(m.contains(QLatin1String(kPassword))) << m.toStdString();
        EXPECT_FALSE(m.contains(QLatin1String("errada-456"))) << m.toStdString();
    }
}

} // namespace
} // namespace zanto::db::testing
