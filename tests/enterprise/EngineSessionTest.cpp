// Logins, roles, transactions, blocks and stored routines.

#include "EngineFixture.h"

#include <QFile>

#include <thread>

namespace zanto::engine::test
{

namespace
{

// SET_VALOR and GET_VALOR store and read a package value under the key valor. GRAVA inserts its
// argument into ZANTO.LOG through the caller's session. FALHA always throws ORA-20001.
std::shared_ptr<const RoutineCatalog> testCatalog()
{
    auto catalog = std::make_shared<RoutineCatalog>();
    catalog->add(
        {QStringLiteral("ZANTO.PKG_TESTE.SET_VALOR"), 1, 1, [](Session &s, const QVariantList &args) {
             // State set on the Session belongs to that connection, which the per-connection test
             // relies on.
             s.setPackageState(QStringLiteral("valor"), args[0]);
             return QVariant();
         }});
    catalog->add({QStringLiteral("ZANTO.PKG_TESTE.GET_VALOR"), 0, 0,
                  [](Session &s, const QVariantList &) { return s.packageState(QStringLiteral("valor")); }});
    catalog->add({QStringLiteral("ZANTO.PKG_TESTE.GRAVA"), 1, 1, [](Session &s, const QVariantList &args) {
                      // Runs in the calling block's session, so this insert is part of the block's
                      // work and is undone with it.
                      s.execute(QStringLiteral("INSERT INTO ZANTO.LOG (TEXTO) VALUES (:t)"),
                                {{QStringLiteral("t"), args[0]}});
                      return QVariant();
                  }});
    // The explicit QVariant return type lets a lambda that only throws have the same signature as
    // the others.
    catalog->add({QStringLiteral("ZANTO.FALHA"), 0, 0, [](Session &, const QVariantList &) -> QVariant {
                      throw EngineError(QStringLiteral("ORA-20001: falha proposital"));
                  }});
    return catalog;
}

class EngineSession : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // db is replaced with a connection that knows testCatalog's routines; the connection
        // opened by the base SetUp is released.
        db = connect(testCatalog());
        // ZANTO.LOG exists only for these tests; GRAVA and logCount both use it.
        db->execute(QStringLiteral("CREATE TABLE ZANTO.LOG (TEXTO VARCHAR2(100))"));
    }
    int logCount(Database *on = nullptr)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ZANTO.LOG"), {}, on).toInt();
    }
};

} // namespace

TEST_F(EngineSession, LoginsAreChecked)
{
    // The user name is matched without case: TESTER logs in as tester.
    EXPECT_NO_THROW(Database(path, QStringLiteral("TESTER"), QStringLiteral("secret")));
    // A wrong password, an unknown user and empty credentials all give ORA-01017, and no message
    // contains secret.
    for (const auto &[user, password] :
         {std::pair{"tester", "wrong"}, std::pair{"nobody", "secret"}, std::pair{"", ""}}) {
        try {
            Database(path, QString::fromLatin1(user), QString::fromLatin1(password));
            ADD_FAILURE() << user;
        } catch (const EngineError &e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-01017"))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QLatin1String("secret")));
        }
    }
}

TEST_F(EngineSession, RolePasswordIsChecked)
{
    // The quoted password matches role-secret; an unquoted wrong one gives ORA-01979 without
    // echoing it, and an unknown role fails as well.
    EXPECT_NO_THROW(db->execute(QStringLiteral("SET ROLE ZANTO_USER IDENTIFIED BY \"role-secret\"")));
    try {
        db->execute(QStringLiteral("SET ROLE ZANTO_USER IDENTIFIED BY wrong"));
        ADD_FAILURE();
    } catch (const EngineError &e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-01979")));
        EXPECT_FALSE(e.message().contains(QLatin1String("wrong")));
    }
    EXPECT_THROW(db->execute(QStringLiteral("SET ROLE OUTRO IDENTIFIED BY x")), EngineError);
}

TEST_F(EngineSession, FilesThatAreNotOursAreRefused)
{
    // The file is 8192 bytes of x, so it has a size but no valid header.
    const QString foreign = dir.filePath(QStringLiteral("foreign.db"));
    {
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    EXPECT_THROW(Database(foreign, QStringLiteral("tester"), QStringLiteral("secret")), EngineError);
    EXPECT_THROW(
        Database(dir.filePath(QStringLiteral("missing.db")), QStringLiteral("t"), QStringLiteral("s")),
        EngineError);
    // create refuses a path that already exists instead of overwriting it.
    EXPECT_THROW(Database::create(path), EngineError); // exists already
    // A damaged header: the file is refused, nothing is written to it.
    db.reset();
    {
        // db was closed first, so the next open sees only the overwritten header.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(0);
        f.write("garbage garbage garbage");
    }
    EXPECT_THROW(Database(path, QStringLiteral("tester"), QStringLiteral("secret")), EngineError);
}

TEST_F(EngineSession, TransactionsCommitAllOrNothing)
{
    // The insert is made inside an explicit transaction, so rollback removes it and the count
    // stays 0.
    db->begin();
    EXPECT_TRUE(db->inTransaction());
    db->execute(QStringLiteral("INSERT INTO ZANTO.LOG (TEXTO) VALUES ('a')"));
    db->rollback();
    EXPECT_EQ(logCount(), 0);
    db->begin();
    db->execute(QStringLiteral("INSERT INTO ZANTO.LOG (TEXTO) VALUES ('a')"));
    db->execute(QStringLiteral("INSERT INTO ZANTO.LOG (TEXTO) VALUES ('b')"));
    db->commit();
    EXPECT_FALSE(db->inTransaction());
    // A separate connection sees both rows, which shows the commit reached the file.
    auto other = connect(testCatalog());
    EXPECT_EQ(logCount(other.get()), 2);
}

TEST_F(EngineSession, BlocksAreAtomic)
{
    // Outside a transaction, a failing block undoes its own insert and leaves LOG empty.
    EXPECT_THROW(
        db->execute(QStringLiteral("BEGIN INSERT INTO ZANTO.LOG (TEXTO) VALUES ('a'); ZANTO.FALHA; END;")),
        EngineError);
    EXPECT_EQ(logCount(), 0);
    // Inside a caller's transaction, only the block's own work is undone.
    db->begin();
    db->execute(QStringLiteral("INSERT INTO ZANTO.LOG (TEXTO) VALUES ('antes')"));
    // Only GRAVA's x is undone; antes, written before the block, stays, and the caller's
    // transaction is still open.
    EXPECT_THROW(db->execute(QStringLiteral("BEGIN ZANTO.PKG_TESTE.GRAVA('x'); ZANTO.FALHA; END;")),
                 EngineError);
    EXPECT_TRUE(db->inTransaction());
    db->commit();
    EXPECT_EQ(logCount(), 1);
    // COMMIT inside a block makes everything before it permanent.
    db->begin();
    db->execute(QStringLiteral("INSERT INTO ZANTO.LOG (TEXTO) VALUES ('c')"));
    // The COMMIT inside the block makes c and d permanent; y is undone by the failure, and the
    // later rollback has nothing left to undo. That leaves 3 rows: antes, c and d.
    EXPECT_THROW(
        db->execute(QStringLiteral("BEGIN ZANTO.PKG_TESTE.GRAVA(:t); COMMIT; ZANTO.PKG_TESTE.GRAVA('y'); "
                                   "ZANTO.FALHA; END;"),
                    {{QStringLiteral("T"), QStringLiteral("d")}}),
        EngineError);
    db->rollback();
    EXPECT_EQ(logCount(), 3);
}

TEST_F(EngineSession, RoutinesKeepPackageStatePerConnection)
{
    // The bind name is matched without case, so :empresa takes EMPRESA.
    db->execute(QStringLiteral("BEGIN ZANTO.PKG_TESTE.SET_VALOR(:empresa); END;"),
                {{QStringLiteral("EMPRESA"), 12.0}});
    // Mixed case without parentheses and upper case with empty parentheses both call the function
    // and return 12.
    EXPECT_EQ(scalar(QStringLiteral("select ZANTO.PKG_TESTE.Get_Valor EMPRESA from dual")).toInt(), 12);
    EXPECT_EQ(scalar(QStringLiteral("select ZANTO.PKG_TESTE.GET_VALOR() from dual")).toInt(), 12);
    auto other = connect(testCatalog());
    // A new connection has no package state, so the read gives null.
    EXPECT_TRUE(
        scalar(QStringLiteral("select ZANTO.PKG_TESTE.Get_Valor from dual"), {}, other.get()).isNull());
    // SET_VALOR called with two arguments raises EngineError.
    EXPECT_THROW(db->execute(QStringLiteral("BEGIN ZANTO.PKG_TESTE.SET_VALOR(1, 2); END;")), EngineError);
}

TEST_F(EngineSession, TransactionTakesTheWriteLockAtItsStart)
{
    auto other = connect(testCatalog());
    // begin alone takes the write lock before db has written anything, so other's insert has to
    // wait.
    db->begin();
    std::atomic<bool> wrote{false};
    std::thread writer([&] {
        other->execute(QStringLiteral("INSERT INTO ZANTO.LOG (TEXTO) VALUES ('other')"));
        wrote = true;
    });
    // The pause gives the writer thread time to reach its insert and wait on the lock; the checks
    // below rely on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // A reader is not held up by the open transaction.
    auto reader = connect(testCatalog());
    // Nothing is committed yet, so the reader sees 0 rows.
    EXPECT_EQ(logCount(reader.get()), 0);
    // The writer is still waiting after 200 ms.
    EXPECT_FALSE(wrote.load());
    db->execute(QStringLiteral("INSERT INTO ZANTO.LOG (TEXTO) VALUES ('mine')"));
    // commit releases the lock and join waits for the writer's insert, so both rows are counted.
    db->commit();
    writer.join();
    EXPECT_TRUE(wrote.load());
    EXPECT_EQ(logCount(), 2);
}

} // namespace zanto::engine::test
