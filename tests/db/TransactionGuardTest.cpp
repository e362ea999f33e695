/*
 * Tests TransactionGuard on a connection with an ABATE table. Constructing a guard starts a
 * transaction, commit keeps the rows, and leaving the scope without commit rolls back, whether by
 * normal exit or by an exception. storedRows opens a second connection, so it counts only rows
 * that were committed.
 */
#include "DbFixture.h"

#include "db/DbError.h"
#include "db/TransactionGuard.h"

#include <stdexcept>

namespace zanto::db::testing
{
namespace
{

class TransactionGuardTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        conn = openConnection();
        run(*conn, QStringLiteral("CREATE TABLE ABATE (ID NUMBER(9))"));
    }

    void insert(int id)
    {
        Statement s(*conn, QStringLiteral("INSERT INTO ABATE (ID) VALUES (:ID)"));
        s.bindInteger(QStringLiteral("ID"), id);
        s.execute();
    }

    // Read from another connection: what is really in the file.
    int storedRows()
    {
        // A fresh connection on each call, so rows still uncommitted on conn are not counted.
        auto reader = openConnection();
        return scalar(*reader, QStringLiteral("SELECT COUNT(*) FROM ABATE")).toInt();
    }

    std::unique_ptr<Connection> conn;
};

TEST_F(TransactionGuardTest, KeepsAllWhenCommittedAndNothingOtherwise)
{
    // The rollback pass runs first. Each pass empties the table outside any transaction before its
    // guard starts.
    for (const bool commit : {false, true}) {
        run(*conn, QStringLiteral("DELETE FROM ABATE"));
        {
            TransactionGuard guard(*conn);
            EXPECT_TRUE(conn->inTransaction());
            insert(1);
            insert(2);
            if (commit)
                guard.commit();
            EXPECT_EQ(guard.committed(), commit);
        }
        EXPECT_FALSE(conn->inTransaction()) << "commit " << commit;
        EXPECT_EQ(storedRows(), commit ? 2 : 0) << "commit " << commit;
    }
}

TEST_F(TransactionGuardTest, ErrorLeavingTheScopeUndoesEverything)
{
    try {
        TransactionGuard guard(*conn);
        insert(1);
        insert(2);
        throw std::runtime_error("falha na pesagem");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(storedRows(), 0);
}

TEST_F(TransactionGuardTest, FailedStartIsReportedAndLeavesTheOpenTransactionAlone)
{
    conn->startTransaction();
    insert(1);
    // A guard over a connection already in a transaction throws DbError and leaves that
    // transaction alone, so row 1 survives the later commit.
    EXPECT_THROW(TransactionGuard{*conn}, DbError);
    EXPECT_TRUE(conn->inTransaction());
    conn->commit();
    EXPECT_EQ(storedRows(), 1);
}

} // namespace
} // namespace zanto::db::testing
