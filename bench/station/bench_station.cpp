// Showing the station and choosing a lot on a demo plant with 30 and with
// 365 days of slaughter history. Offscreen; every query of the show handler
// and of the lot choice runs on the embedded enterprise database.
//
//   build/bin/bench_station [--benchmark_min_time=0.5]

#include "db/EmbeddedBackend.h"
#include "enterprise/Database.h"
#include "session/U_Global_Library.h"
#include "station/U_PontoControlePesquisaLote.h"
#include "station/U_PontoControleRastreabilidade1.h"

#include <QApplication>
#include <QLocale>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace
{

using namespace pcr1;

const QDate kHoje{2026, 12, 15};

// One demo database per history length, made once by the demo generator.
QString demo(int dias)
{
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    if (auto it = files.find(dias); it != files.end())
        return it->second;
    const QString path = dir.filePath(QStringLiteral("demo%1.db").arg(dias));
    QProcess gen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZANTO_DEMO_PASSWORD"), QStringLiteral("demo"));
    env.insert(QStringLiteral("ZANTO_DEMO_ROLE_PASSWORD"), QStringLiteral("demo-role"));
    env.insert(QStringLiteral("ZANTO_DEMO_SERVICE_PASSWORD"), QStringLiteral("demo-service"));
    gen.setProcessEnvironment(env);
    gen.start(QStringLiteral(ZANTO_DB_PATH),
              {QStringLiteral("demo"), path, QStringLiteral("--date"), kHoje.toString(Qt::ISODate),
               QStringLiteral("--history-days"), QString::number(dias), QStringLiteral("--workstation"),
               QStringLiteral("ABATE01")});
    if (!gen.waitForFinished(600000) || gen.exitCode() != 0)
        qFatal("The demo database could not be made: %s", gen.readAllStandardError().constData());
    files[dias] = path;
    return path;
}

// The data module connected to the demo plant as the given company.
void conecta(const QString &path, int empresa)
{
    auto library = std::make_unique<TGlobal_Library>();
    library->setConfigSource([] {
        ModuleConfig config;
        config.rolePassword = QStringLiteral("demo-role");
        return config;
    });
    setGlobalLibrary(std::move(library));
    zanto::db::Connection &c = globalLibrary().DBXConnection;
    c.setDatabase(path);
    c.setUserName(QStringLiteral("ZANTO"));
    c.setPassword(QStringLiteral("demo"));
    c.setParam(QStringLiteral("DEFAULT COMPANY"), QString::number(empresa));
    c.open();
    auto *embedded = dynamic_cast<zanto::db::EmbeddedConnection *>(c.backendConnection());
    embedded->database().setClock([] { return QDateTime(kHoje, QTime(10, 0)); });
}

// Show handler: every query of FormShow. Company 2 chooses its lots in the
// dialog, so showing runs no lot routine.
void BM_MostraEstacao(benchmark::State &state)
{
    conecta(demo(int(state.range(0))), 2);
    for (auto _ : state) {
        TF_PontoControleRastreabilidade1 f(globalLibrary().DBXConnection);
        f.show();
        benchmark::DoNotOptimize(f.height());
        state.PauseTiming();
        f.hide();
        state.ResumeTiming();
    }
    setGlobalLibrary(nullptr);
}

// F3: the dialog's query, the transit counts, the sigla loader, the anomaly
// validation, the gender list and the grid refresh; the dialog is answered
// with Enter as soon as it shows.
void BM_EscolheLote(benchmark::State &state)
{
    conecta(demo(int(state.range(0))), 2);
    TF_PontoControleRastreabilidade1 f(globalLibrary().DBXConnection);
    f.show();
    QTimer resposta;
    QObject::connect(&resposta, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TF_PontoControlePesquisaLote *>(w); d && d->isVisible())
                QTest::keyClick(d->gridLotes, Qt::Key_Return);
    });
    resposta.start(0);
    for (auto _ : state) {
        QTest::keyClick(&f, Qt::Key_F3);
        benchmark::DoNotOptimize(f.RegistroAbate.idLoteAbate);
    }
    setGlobalLibrary(nullptr);
}

BENCHMARK(BM_MostraEstacao)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscolheLote)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ClientName", "ABATE01");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
