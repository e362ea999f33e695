// The demo plant with 30 and 365 working days of history: how long it takes
// to build, and the lookups the station makes for every animal on it. The
// lookups must not grow with the history: the indexes carry them.

#include "enterprise/Database.h"
#include "enterprise/demo/DemoPlant.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

using zanto::engine::Cursor;
using zanto::engine::Database;
namespace demo = zanto::engine::demo;

namespace
{

// Builds the demo plant's database once for each history size and times the lookups the station
// makes for each animal against it. Every benchmark gets its DemoFile from demoFile, which holds
// one function-local DemoFiles. On the first request for a size, DemoFiles creates the database,
// records the build time and slaughter record count, opens a Database on it and draws Samples of
// today's unslaughtered animals and lots. Each lookup benchmark then drives run, which prepares,
// binds, executes and drains a cursor on every iteration, cycling through the samples by iteration
// index. kToday is the plant day that every build, sample query and lookup binds, so they all
// agree on which lots are today's.
const QDate kToday(2026, 12, 15);

// Today's animals not yet slaughtered, with their lots; the lots begun.
struct Samples {
    // Pairs each animal's whole document number with the lot it sits in. The lookups bind both, so
    // the search is confined to that lot's transit documents.
    std::vector<std::pair<QString, qlonglong>> fullNumbers;
    // The same animals, in the same order, keyed by their short number instead, each with the same
    // lot.
    std::vector<std::pair<QString, qlonglong>> shortNumbers;
    // Ids of today's lots in ascending order, for counting the records made per lot.
    std::vector<qlonglong> lots;
};

struct DemoFile {
    QString path;
    // Wall time of createDemoDatabase alone, in seconds. Opening the database and sampling fall
    // outside the timer.
    double seconds = 0;
    // The slaughterRecords count reported by the build, which BM_DemoCreate shows as a counter.
    qint64 records = 0;
    // Null until get builds the file; get uses it as the built-or-not flag.
    std::unique_ptr<Database> db;
    Samples samples;
};

// Each history size is built once per run, in a temporary folder.
class DemoFiles
{
public:
    // operator[] default-constructs the entry for a new size, so a null db marks a size not yet
    // built. A second call for the same days returns the same entry without touching the disk.
    // References handed out stay valid because std::map never moves its nodes.
    DemoFile &get(int days)
    {
        DemoFile &f = m_files[days];
        if (!f.db) {
            // The file name carries the size, so the 30-day and 365-day builds sit side by side in
            // the one temporary folder.
            f.path = m_dir.filePath(QStringLiteral("demo-%1.db").arg(days));
            demo::DemoOptions options;
            options.date = kToday;
            options.seed = 2026;
            options.historyDays = days;
            options.workstation = QStringLiteral("BENCH");
            options.servicePassword = QStringLiteral("bench");
            // The user and password fields of these logins are the ones the Database below opens
            // with, so they are the same pair that was handed to the build.
            demo::DemoLogins logins{QStringLiteral("BENCH"), QStringLiteral("bench"),
                                    QStringLiteral("ZANTO_USER"), QStringLiteral("bench")};
            // Only the build is timed; the connection and the sample queries below are not.
            QElapsedTimer timer;
            timer.start();
            f.records = demo::createDemoDatabase(f.path, options, logins).slaughterRecords;
            f.seconds = timer.nsecsElapsed() / 1e9;
            f.db = std::make_unique<Database>(f.path, logins.user, logins.password);
            // Sampling runs once, right after the build, so the lookup benchmarks spend no
            // iteration time gathering their inputs.
            f.samples = samples(*f.db);
        }
        return f;
    }

private:
    // Collects the inputs the lookups cycle through. The first query takes animals on lots dated
    // kToday, restricts each receipt to its items with the lowest species id, and drops any animal
    // that already has a slaughter record. The second query lists today's lots.
    static Samples samples(Database &db)
    {
        Samples s;
        auto c = db.prepare(QStringLiteral(
            "SELECT D.NUMERO_DIA, D.SISBOV, C.ID_LOTE_ABATE FROM ZANTO_PEC.DIA D "
            "JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA "
            "JOIN ZANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO "
            "JOIN ZANTO_PEC.LOTE_ABATE_CURRAL C ON C.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO "
            "JOIN ZANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE "
            "WHERE L.DATA = :DATA AND I.ID_ESPECIE_GADO = (SELECT MIN(I2.ID_ESPECIE_GADO) "
            "FROM ZANTO_PEC.ITEM_RECEBIMENTO_GADO I2 WHERE I2.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO) "
            "AND NOT EXISTS (SELECT 1 FROM ZANTO_PEC.REGISTRO_ABATE R WHERE R.ID_DIA = D.ID_DIA)"));
        // Lot dates are bound as midnight of kToday, so the equality only matches lots whose date
        // is stored at that midnight.
        c->bind(QStringLiteral("DATA"), QDateTime(kToday, QTime(0, 0)));
        c->execute();
        while (c->next()) {
            // Column 2 is the lot id. Both the whole number and the short number of an animal are
            // paired with it, so the two vectors have equal length and the same order.
            const qlonglong lot = c->value(2).toLongLong();
            s.fullNumbers.emplace_back(c->value(0).toString(), lot);
            s.shortNumbers.emplace_back(c->value(1).toString(), lot);
        }
        // Lists every lot dated today, whether or not it has animals left, ordered by id so the
        // cycle visits them in a fixed order.
        auto lots = db.prepare(QStringLiteral("SELECT L.ID_LOTE_ABATE FROM ZANTO_PEC.LOTE_ABATE L "
                                              "WHERE L.DATA = :DATA ORDER BY L.ID_LOTE_ABATE"));
        lots->bind(QStringLiteral("DATA"), QDateTime(kToday, QTime(0, 0)));
        lots->execute();
        while (lots->next())
            s.lots.push_back(lots->value(0).toLongLong());
        return s;
    }

    // Declared before m_files, so it is destroyed after them: the open databases close before
    // their folder is removed.
    QTemporaryDir m_dir;
    // Keyed by history days; std::map keeps the references returned by get stable.
    std::map<int, DemoFile> m_files;
};

// The function-local static is built on the first call and shared by every benchmark in the run.
// Whichever benchmark first asks for a size pays for its build.
DemoFile &demoFile(int days)
{
    static DemoFiles files;
    return files.get(days);
}

// The animal's document among the lot's transit documents, by its whole
// number or by its short number.
const QString kEarTag = QStringLiteral(
    "SELECT D.ID_DIA, D.SEXO, NVL(D.IDADE_MESES, TRUNC(MONTHS_BETWEEN(SYSDATE, D.DATA_NASCIMENTO))) "
    "IDADE_MESES, "
    "D.ID_RACA, R.DESCRICAO DESCRICAO_RACA FROM ZANTO_PEC.DIA D "
    "JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA LEFT JOIN ZANTO_PEC.RACA R ON R.ID_RACA = D.ID_RACA "
    "WHERE (D.NUMERO_DIA = :DIA OR D.SISBOV = :DIA) AND G.ID_RECEBIMENTO_GADO IN (SELECT "
    "I.ID_RECEBIMENTO_GADO "
    "FROM ZANTO_PEC.LOTE_ABATE_CURRAL C JOIN ZANTO_PEC.ITEM_RECEBIMENTO_GADO I "
    "ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO WHERE C.ID_LOTE_ABATE = :LOTE)");

// A short number among every document not yet slaughtered, newest
// slaughter date first, as written with its 14- and 16-digit forms.
const QString kShortNumberAnywhere = QStringLiteral(
    "SELECT * FROM (SELECT D.NUMERO_DIA, O.DATA_ABATE, COUNT(*) OVER (PARTITION BY O.DATA_ABATE) qtde_data "
    "FROM ZANTO_PEC.DIA D JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA JOIN ZANTO_PEC.RECEBIMENTO_GADO R "
    "ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O "
    "ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO WHERE NOT EXISTS (SELECT 1 "
    "FROM ZANTO_PEC.REGISTRO_ABATE RA WHERE RA.ID_DIA = D.ID_DIA) AND ((LENGTH(D.NUMERO_DIA) = 14 "
    "AND SUBSTR(D.NUMERO_DIA, 8, 6) = :SISBOV) OR (LENGTH(D.NUMERO_DIA) = 16 "
    "AND SUBSTR(D.NUMERO_DIA, 10, 6) = :SISBOV) OR D.SISBOV = :SISBOV) ORDER BY O.DATA_ABATE DESC) "
    "WHERE ROWNUM = 1");

// The same on the indexed short number alone, which covers 15- and
// 16-digit numbers (characters 10 to 15 either way).
const QString kShortNumberIndexed = QStringLiteral(
    "SELECT * FROM (SELECT D.NUMERO_DIA, O.DATA_ABATE, COUNT(*) OVER (PARTITION BY O.DATA_ABATE) qtde_data "
    "FROM ZANTO_PEC.DIA D JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA JOIN ZANTO_PEC.RECEBIMENTO_GADO R "
    "ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O "
    "ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO WHERE NOT EXISTS (SELECT 1 "
    "FROM ZANTO_PEC.REGISTRO_ABATE RA WHERE RA.ID_DIA = D.ID_DIA) AND D.SISBOV = :SISBOV "
    "ORDER BY O.DATA_ABATE DESC) WHERE ROWNUM = 1");

// The highest slaughter sequence on a date, or 0 when there is none. Binding company code 0 widens
// the search to every company.
const QString kDaysHighestSequence = QStringLiteral(
    "SELECT NVL(MAX(RA.SEQUENCIA_ABATE),0) FROM ZANTO_PEC.REGISTRO_ABATE RA WHERE RA.DATA_ABATE = :DATA "
    "AND (RA.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)");

// Counts the records already made for a lot on a date. The lot id is bound on each iteration from
// Samples.lots.
const QString kLotSlaughtered =
    QStringLiteral("SELECT COUNT(*) FROM ZANTO_PEC.REGISTRO_ABATE RA WHERE RA.ID_LOTE_ABATE = :ID_LOTE_ABATE "
                   "AND RA.DATA_ABATE = :DATA_ABATE");

// Prepared, bound, run and read, as the station does for every lookup.
template <typename Bind> void run(benchmark::State &state, Database &db, const QString &sql, Bind bind)
{
    // i counts iterations and is handed to bind, which uses it to step round the samples. With 3
    // samples, iterations 0, 1, 2 and 3 bind samples 0, 1, 2 and 0.
    size_t i = 0;
    for (auto _ : state) {
        // Prepared inside the timed loop, so each iteration pays for the prepare as well as the
        // execute, as the station does.
        auto c = db.prepare(sql);
        bind(*c, i++);
        c->execute();
        // Every row is read so the fetch cost is included; DoNotOptimize keeps the value read from
        // being discarded.
        while (c->next())
            benchmark::DoNotOptimize(c->value(0));
    }
}

void BM_DemoCreate(benchmark::State &state)
{
    for (auto _ : state) {
        const DemoFile &f = demoFile(int(state.range(0)));
        // The benchmark runs one iteration on manual time, so it reports the build seconds
        // recorded by demoFile. The loop's own timing would only cover a map lookup once the size
        // is built.
        state.SetIterationTime(f.seconds);
        state.counters["records"] = double(f.records);
    }
}
BENCHMARK(BM_DemoCreate)->Arg(30)->Arg(365)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_EarTagByFullNumber(benchmark::State &state)
{
    DemoFile &f = demoFile(int(state.range(0)));
    const auto &tags = f.samples.fullNumbers;
    // Both binds use the same sample index, so each number stays paired with its own lot.
    run(state, *f.db, kEarTag, [&tags](Cursor &c, size_t i) {
        c.bind(QStringLiteral("DIA"), tags[i % tags.size()].first);
        c.bind(QStringLiteral("LOTE"), tags[i % tags.size()].second);
    });
}
BENCHMARK(BM_EarTagByFullNumber)->Arg(30)->Arg(365)->Unit(benchmark::kMicrosecond);

void BM_EarTagByShortNumber(benchmark::State &state)
{
    DemoFile &f = demoFile(int(state.range(0)));
    const auto &tags = f.samples.shortNumbers;
    // Same statement as the whole-number case. The short number bound to DIA is matched by the
    // query's SISBOV branch.
    run(state, *f.db, kEarTag, [&tags](Cursor &c, size_t i) {
        c.bind(QStringLiteral("DIA"), tags[i % tags.size()].first);
        c.bind(QStringLiteral("LOTE"), tags[i % tags.size()].second);
    });
}
BENCHMARK(BM_EarTagByShortNumber)->Arg(30)->Arg(365)->Unit(benchmark::kMicrosecond);

void BM_ShortNumberAmongAllUnslaughtered(benchmark::State &state)
{
    DemoFile &f = demoFile(int(state.range(0)));
    const auto &tags = f.samples.shortNumbers;
    // Only the short number is bound. No lot narrows this search, so it spans every unslaughtered
    // document in the whole history.
    run(state, *f.db, kShortNumberAnywhere,
        [&tags](Cursor &c, size_t i) { c.bind(QStringLiteral("SISBOV"), tags[i % tags.size()].first); });
}
BENCHMARK(BM_ShortNumberAmongAllUnslaughtered)->Arg(30)->Arg(365)->Unit(benchmark::kMicrosecond);

void BM_ShortNumberAmongAllUnslaughteredIndexed(benchmark::State &state)
{
    DemoFile &f = demoFile(int(state.range(0)));
    const auto &tags = f.samples.shortNumbers;
    // Binds the same short numbers as the benchmark above, so the two results compare the
    // substring match with the plain equality on SISBOV.
    run(state, *f.db, kShortNumberIndexed,
        [&tags](Cursor &c, size_t i) { c.bind(QStringLiteral("SISBOV"), tags[i % tags.size()].first); });
}
BENCHMARK(BM_ShortNumberAmongAllUnslaughteredIndexed)->Arg(30)->Arg(365)->Unit(benchmark::kMicrosecond);

void BM_DaysHighestSequence(benchmark::State &state)
{
    DemoFile &f = demoFile(int(state.range(0)));
    run(state, *f.db, kDaysHighestSequence, [](Cursor &c, size_t i) {
        c.bind(QStringLiteral("DATA"), QDateTime(kToday, QTime(0, 0)));
        // Alternates company codes by iteration: i = 0 binds 1, i = 1 binds 2, i = 2 binds 1
        // again.
        c.bind(QStringLiteral("CODIGO_EMPRESA"), int(i % 2) + 1);
    });
}
BENCHMARK(BM_DaysHighestSequence)->Arg(30)->Arg(365)->Unit(benchmark::kMicrosecond);

void BM_LotSlaughteredCount(benchmark::State &state)
{
    DemoFile &f = demoFile(int(state.range(0)));
    const auto &lots = f.samples.lots;
    run(state, *f.db, kLotSlaughtered, [&lots](Cursor &c, size_t i) {
        // Steps round today's lots in id order while the date stays fixed at today's midnight.
        c.bind(QStringLiteral("ID_LOTE_ABATE"), lots[i % lots.size()]);
        c.bind(QStringLiteral("DATA_ABATE"), QDateTime(kToday, QTime(0, 0)));
    });
}
BENCHMARK(BM_LotSlaughteredCount)->Arg(30)->Arg(365)->Unit(benchmark::kMicrosecond);

} // namespace
