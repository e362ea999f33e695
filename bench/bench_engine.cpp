// The embedded engine's cost over the same statement prepared directly on
// SQLite, and that a statement's cost does not grow with the statements run
// before it.

#include "enterprise/Database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using zanto::engine::Database;

namespace
{

// Measures what the engine's Database adds over SQLite for the same work on one table: a keyed
// lookup, a sequence step, inserts inside one transaction, and single inserts that each commit.
// fixture builds one shared database, fills kRows rows through the engine in a single transaction,
// then opens a second, raw sqlite3 handle on the same file. Each engine benchmark has a SQLite
// twin that prepares once outside its loop. The twins reach the table by its quoted name and the
// sequence through its ZANTO$SEQUENCES row. Insert benchmarks draw ids from ranges far above
// kRows, apart from each other. The last benchmark builds its own Fixture to time a lookup after
// many distinct statements.
constexpr int kRows = 10000;

// Owns the folder, the engine connection and the raw handle. The raw handle is opened only after
// the seed rows are committed.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;
    sqlite3 *raw = nullptr;

    Fixture()
    {
        path = dir.filePath(QStringLiteral("bench.db"));
        Database::create(path);
        Database::addUser(path, QStringLiteral("bench"), QStringLiteral("bench"));
        db = std::make_unique<Database>(path, QStringLiteral("bench"), QStringLiteral("bench"));
        db->execute(
            QStringLiteral("CREATE TABLE ZANTO_PEC.REGISTRO (ID NUMBER(9) PRIMARY KEY, NOME VARCHAR2(40), "
                           "VALOR NUMBER(10,2))"));
        db->execute(QStringLiteral("CREATE SEQUENCE ZANTO_PEC.SQ_REGISTRO"));
        // One transaction around all kRows inserts, so seeding pays for one commit rather than one
        // per row.
        db->begin();
        auto insert = db->prepare(
            QStringLiteral("INSERT INTO ZANTO_PEC.REGISTRO (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)"));
        for (int i = 1; i <= kRows; ++i) {
            insert->bind(QStringLiteral("ID"), i);
            insert->bind(QStringLiteral("NOME"), QStringLiteral("Animal %1").arg(i));
            // VALOR is i * 1.5; row 3, for example, holds 4.5.
            insert->bind(QStringLiteral("VALOR"), i * 1.5);
            insert->execute();
        }
        db->commit();
        // A second connection to the same file, with full syncing for the commit comparison and up
        // to 10 seconds of waiting on locks held by the engine connection.
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(raw, 10000);
    }
    // Closes only the raw handle; the Database is released through its unique_ptr.
    ~Fixture() { sqlite3_close_v2(raw); }
};

// Shared by every benchmark except BM_EngineLookupAfterStatements, which needs a fresh statement
// history.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Prepares the statement anew on every call, so the engine's prepare cost is part of each lookup.
// next is called once; callers pass ids in 1..kRows, which the seed filled.
void lookup(Database &db, int id)
{
    auto c = db.prepare(QStringLiteral("SELECT NOME, VALOR FROM ZANTO_PEC.REGISTRO WHERE ID = :ID"));
    c->bind(QStringLiteral("ID"), id);
    c->execute();
    c->next();
    benchmark::DoNotOptimize(c->value(0));
    benchmark::DoNotOptimize(c->value(1));
}

void BM_EngineLookup(benchmark::State &state)
{
    Fixture &f = fixture();
    int id = 0;
    // id++ % kRows + 1 cycles through 1..kRows: iteration 0 reads id 1, and iteration 10000 reads
    // id 1 again.
    for (auto _ : state)
        lookup(*f.db, id++ % kRows + 1);
}
BENCHMARK(BM_EngineLookup);

void BM_SqliteLookup(benchmark::State &state)
{
    Fixture &f = fixture();
    sqlite3_stmt *stmt = nullptr;
    // Prepared once, outside the loop, and reset after each step so the same statement is reused.
    sqlite3_prepare_v2(f.raw, "SELECT NOME, VALOR FROM \"ZANTO_PEC.REGISTRO\" WHERE ID = ?", -1, &stmt,
                       nullptr);
    int id = 0;
    for (auto _ : state) {
        sqlite3_bind_int(stmt, 1, id++ % kRows + 1);
        sqlite3_step(stmt);
        const auto *text = sqlite3_column_text(stmt, 0);
        // The text is turned into a QString, so the raw side also pays for building a Qt string
        // from the column.
        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char *>(text)));
        benchmark::DoNotOptimize(sqlite3_column_double(stmt, 1));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}
BENCHMARK(BM_SqliteLookup);

void BM_EngineNextval(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        auto c = f.db->prepare(QStringLiteral("SELECT ZANTO_PEC.SQ_REGISTRO.NEXTVAL SEQUENCIAL FROM DUAL"));
        c->execute();
        c->next();
        benchmark::DoNotOptimize(c->value(0));
    }
}
BENCHMARK(BM_EngineNextval);

void BM_SqliteNextval(benchmark::State &state)
{
    Fixture &f = fixture();
    sqlite3_stmt *stmt = nullptr;
    // Advances the sequence directly in its storage row and returns the new value, as the raw
    // counterpart of NEXTVAL.
    sqlite3_prepare_v2(
        f.raw,
        "UPDATE \"ZANTO$SEQUENCES\" SET VALUE = VALUE + INCREMENT WHERE NAME = 'ZANTO_PEC.SQ_REGISTRO' "
        "RETURNING VALUE",
        -1, &stmt, nullptr);
    for (auto _ : state) {
        sqlite3_step(stmt);
        benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
        // The second step runs the UPDATE ... RETURNING to completion after its single row, before
        // the reset.
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}
BENCHMARK(BM_SqliteNextval);

void BM_EngineInsertInTransaction(benchmark::State &state)
{
    Fixture &f = fixture();
    // Ids start at kRows * 10 plus one million per argument, which is 1,100,000 for Arg(1). This
    // keeps them clear of the seed rows and of the other insert benchmarks.
    int id = kRows * 10 + int(state.range(0)) * 1000000;
    f.db->begin();
    for (auto _ : state) {
        auto c = f.db->prepare(
            QStringLiteral("INSERT INTO ZANTO_PEC.REGISTRO (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)"));
        c->bind(QStringLiteral("ID"), ++id);
        c->bind(QStringLiteral("NOME"), QStringLiteral("Novo"));
        c->bind(QStringLiteral("VALOR"), 2.5);
        c->execute();
    }
    // Rolled back, so the shared fixture keeps only its seed rows for the benchmarks that follow.
    f.db->rollback();
}
BENCHMARK(BM_EngineInsertInTransaction)->Arg(1);

void BM_SqliteInsertInTransaction(benchmark::State &state)
{
    Fixture &f = fixture();
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(f.raw, "INSERT INTO \"ZANTO_PEC.REGISTRO\" (ID, NOME, VALOR) VALUES (?, ?, ?)", -1,
                       &stmt, nullptr);
    // Starts at 2,100,000, a range apart from the engine twin's.
    int id = kRows * 10 + 2000000;
    // BEGIN IMMEDIATE takes the write lock at the start and holds it for the whole loop.
    sqlite3_exec(f.raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        sqlite3_bind_int(stmt, 1, ++id);
        const QByteArray name = QStringLiteral("Novo").toUtf8();
        sqlite3_bind_text(stmt, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(stmt, 3, 2.5);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_exec(f.raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_finalize(stmt);
}
BENCHMARK(BM_SqliteInsertInTransaction);

// The durable commit is the floor a confirmation is measured against.
void BM_EngineInsertAndCommit(benchmark::State &state)
{
    Fixture &f = fixture();
    // Committed rows stay: a repetition goes on with new keys.
    static int id = kRows * 10 + 3000000;
    for (auto _ : state) {
        f.db->begin();
        auto c = f.db->prepare(
            QStringLiteral("INSERT INTO ZANTO_PEC.REGISTRO (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)"));
        c->bind(QStringLiteral("ID"), ++id);
        c->bind(QStringLiteral("NOME"), QStringLiteral("Novo"));
        c->bind(QStringLiteral("VALOR"), 2.5);
        c->execute();
        // Each iteration commits, so every insert pays for a durable commit.
        f.db->commit();
    }
}
BENCHMARK(BM_EngineInsertAndCommit)->Iterations(200);

void BM_SqliteInsertAndCommit(benchmark::State &state)
{
    Fixture &f = fixture();
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(f.raw, "INSERT INTO \"ZANTO_PEC.REGISTRO\" (ID, NOME, VALOR) VALUES (?, ?, ?)", -1,
                       &stmt, nullptr);
    // static like the engine's counter, starting at 4,100,000, because these committed rows also
    // remain.
    static int id = kRows * 10 + 4000000;
    for (auto _ : state) {
        sqlite3_exec(f.raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int(stmt, 1, ++id);
        // The literal lives for the whole program, so SQLite may use it without copying.
        sqlite3_bind_text(stmt, 2, "Novo", 4, SQLITE_STATIC);
        sqlite3_bind_double(stmt, 3, 2.5);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_exec(f.raw, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(stmt);
}
BENCHMARK(BM_SqliteInsertAndCommit)->Iterations(200);

// The same lookup after N other distinct statements have run.
void BM_EngineLookupAfterStatements(benchmark::State &state)
{
    // A fresh Fixture for each argument, so only this argument's statements count; each one
    // rebuilds and reseeds kRows rows.
    Fixture f;
    // Each UPDATE carries literal values rather than binds, so N iterations give N distinct
    // statement texts. For example, i = 10001 sets id 2 to 10001.
    for (int i = 0; i < state.range(0); ++i)
        f.db->execute(QStringLiteral("UPDATE ZANTO_PEC.REGISTRO SET VALOR = %1 WHERE ID = %2")
                          .arg(i)
                          .arg(i % kRows + 1));
    int id = 0;
    for (auto _ : state)
        lookup(*f.db, id++ % kRows + 1);
}
BENCHMARK(BM_EngineLookupAfterStatements)->Arg(0)->Arg(1000)->Arg(20000);

} // namespace

int main(int argc, char **argv)
{
    // The Qt application object exists for the whole run, before any fixture is built on first
    // use.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
