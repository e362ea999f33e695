// Preparing a statement (the rewrite to SQLite text) against its length, for
// the shapes that once cost more than linear time: many binds, nested
// subqueries, long arithmetic and calls nested in their first argument.
// Each size is 1x, 4x and 16x of the first.

#include "enterprise/Database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using zanto::engine::Database;

namespace
{

// Times the engine's prepare, which rewrites statement text into SQLite text, on generated
// statements whose size grows by factors of four. rewriteFixture builds one shared database with a
// two-column table on first use. Each generator builds one statement shape from a count.
// prepareEach prepares that statement once per iteration with a unique trailing comment, so no
// earlier result can be reused, and records the statement's length in characters as a bytes
// counter. BM_RunManyBinds also binds and runs its statement, so its time includes execution.
struct RewriteFixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;

    RewriteFixture()
    {
        const QString path = dir.filePath(QStringLiteral("rewrite.db"));
        Database::create(path);
        Database::addUser(path, QStringLiteral("bench"), QStringLiteral("bench"));
        db = std::make_unique<Database>(path, QStringLiteral("bench"), QStringLiteral("bench"));
        db->execute(QStringLiteral("CREATE TABLE ZANTO_PEC.ITEM (N NUMBER(9), V VARCHAR2(40))"));
    }
};

RewriteFixture &rewriteFixture()
{
    static RewriteFixture f;
    return f;
}

// A new text each time, so that the rewrite cache never answers.
void prepareEach(benchmark::State &state, const QString &sql)
{
    Database &db = *rewriteFixture().db;
    qint64 run = 0;
    for (auto _ : state) {
        // The run number goes into a trailing SQL comment, so the text changes on each iteration
        // while the statement stays the same. Iteration 1, for example, ends in " -- 1".
        auto cursor = db.prepare(sql + QStringLiteral(" -- %1").arg(++run));
        benchmark::DoNotOptimize(cursor);
    }
    // Measured on sql without the suffix, so the reported size is the same for every iteration.
    state.counters["bytes"] = double(sql.size());
}

// Builds an IN list of numbered binds; count 3 gives "N IN (:B0, :B1, :B2)".
QString manyBinds(int count)
{
    QStringList binds;
    for (int i = 0; i < count; ++i)
        binds << QStringLiteral(":B%1").arg(i);
    return QStringLiteral("SELECT N FROM ZANTO_PEC.ITEM WHERE N IN (%1)")
        .arg(binds.join(QLatin1String(", ")));
}

// Each step wraps the previous text as the IN list of a new SELECT. Depth 2 gives SELECT N ... IN
// (SELECT N ... IN (SELECT N FROM ZANTO_PEC.ITEM)).
QString nestedSubqueries(int depth)
{
    QString sql = QStringLiteral("SELECT N FROM ZANTO_PEC.ITEM");
    for (int i = 0; i < depth; ++i)
        sql = QStringLiteral("SELECT N FROM ZANTO_PEC.ITEM WHERE N IN (%1)").arg(sql);
    return sql;
}

// Appends " * N - i" for even i and " + i" for odd i. Terms 3 gives SELECT N * N - 0 + 1 * N - 2.
QString longArithmetic(int terms)
{
    QString sql = QStringLiteral("SELECT N");
    for (int i = 0; i < terms; ++i)
        sql += i % 2 ? QStringLiteral(" + %1").arg(i) : QStringLiteral(" * N - %1").arg(i);
    return sql + QStringLiteral(" FROM ZANTO_PEC.ITEM");
}

// Wraps N in NVL and ROUND by turns, innermost first, always in the first argument. Depth 2 gives
// ROUND(NVL(N, 0), 2).
QString nestedCalls(int depth)
{
    QString inner = QStringLiteral("N");
    for (int i = 0; i < depth; ++i)
        inner = (i % 2 ? QStringLiteral("ROUND(%1, 2)") : QStringLiteral("NVL(%1, 0)")).arg(inner);
    return QStringLiteral("SELECT %1 X FROM ZANTO_PEC.ITEM").arg(inner);
}

// Pairs column Ci with bind :Bi; count 2 gives (C0, C1) VALUES (:B0, :B1).
QString insertManyBinds(int count)
{
    QStringList columns;
    QStringList binds;
    for (int i = 0; i < count; ++i) {
        columns << QStringLiteral("C%1").arg(i);
        binds << QStringLiteral(":B%1").arg(i);
    }
    return QStringLiteral("INSERT INTO ZANTO_PEC.ITEM (%1) VALUES (%2)")
        .arg(columns.join(QLatin1String(", ")), binds.join(QLatin1String(", ")));
}

void BM_PrepareInsertManyBinds(benchmark::State &state)
{
    prepareEach(state, insertManyBinds(int(state.range(0))));
}
BENCHMARK(BM_PrepareInsertManyBinds)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_PrepareManyBinds(benchmark::State &state)
{
    prepareEach(state, manyBinds(int(state.range(0))));
}
BENCHMARK(BM_PrepareManyBinds)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

// The whole path of such a statement: prepare, bind every name, run.
void BM_RunManyBinds(benchmark::State &state)
{
    Database &db = *rewriteFixture().db;
    const int count = int(state.range(0));
    const QString sql = manyBinds(count);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("B%1").arg(i);
    qint64 run = 0;
    for (auto _ : state) {
        auto cursor = db.prepare(sql + QStringLiteral(" -- %1").arg(++run));
        for (int i = 0; i < count; ++i)
            cursor->bind(names[i], i);
        cursor->execute();
        benchmark::DoNotOptimize(cursor->next());
    }
    state.counters["bytes"] = double(sql.size());
}
BENCHMARK(BM_RunManyBinds)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

void BM_PrepareNestedSubqueries(benchmark::State &state)
{
    prepareEach(state, nestedSubqueries(int(state.range(0))));
}
BENCHMARK(BM_PrepareNestedSubqueries)->Arg(12)->Arg(48)->Arg(192)->Unit(benchmark::kMillisecond);

void BM_PrepareLongArithmetic(benchmark::State &state)
{
    prepareEach(state, longArithmetic(int(state.range(0))));
}
BENCHMARK(BM_PrepareLongArithmetic)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_PrepareNestedCalls(benchmark::State &state)
{
    prepareEach(state, nestedCalls(int(state.range(0))));
}
BENCHMARK(BM_PrepareNestedCalls)->Arg(12)->Arg(48)->Arg(192)->Unit(benchmark::kMillisecond);

} // namespace
