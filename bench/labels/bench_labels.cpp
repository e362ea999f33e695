// One identification label (the demo's ZPL template, layout 1) and one
// leather label (its column layout, layout 2) built from the database and
// written to a file port, usage stamp included, on a demo plant with 365
// days of slaughter history. Medians over repetitions.
//
//   build/bin/bench_labels [--benchmark_repetitions=10]

#include "db/EmbeddedBackend.h"
#include "db/Statement.h"
#include "labels/EtiquetaColunas.h"
#include "labels/U_EtiquetaZPLD7.h"
#include "session/U_Global_Library.h"
#include "session/U_ZANTO7.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

using namespace pcr1;

const QDate kHoje{2026, 12, 15};
constexpr int kDias = 365;

QTemporaryDir &pasta()
{
    static QTemporaryDir dir;
    return dir;
}

// The demo database, made once by the demo generator.
QString demo()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    path = pasta().filePath(QStringLiteral("demo%1.db").arg(kDias));
    QProcess gen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZANTO_DEMO_PASSWORD"), QStringLiteral("demo"));
    env.insert(QStringLiteral("ZANTO_DEMO_ROLE_PASSWORD"), QStringLiteral("demo-role"));
    env.insert(QStringLiteral("ZANTO_DEMO_SERVICE_PASSWORD"), QStringLiteral("demo-service"));
    gen.setProcessEnvironment(env);
    gen.start(QStringLiteral(ZANTO_DB_PATH),
              {QStringLiteral("demo"), path, QStringLiteral("--date"), kHoje.toString(Qt::ISODate),
               QStringLiteral("--history-days"), QString::number(kDias), QStringLiteral("--workstation"),
               QStringLiteral("ABATE01")});
    if (!gen.waitForFinished(600000) || gen.exitCode() != 0)
        qFatal("The demo database could not be made: %s", gen.readAllStandardError().constData());
    return path;
}

// The data module connected to the demo plant as company 1.
zanto::db::Connection &conecta()
{
    auto library = std::make_unique<TGlobal_Library>();
    library->setConfigSource([] {
        ModuleConfig config;
        config.rolePassword = QStringLiteral("demo-role");
        return config;
    });
    setGlobalLibrary(std::move(library));
    zanto::db::Connection &c = globalLibrary().DBXConnection;
    c.setDatabase(demo());
    c.setUserName(QStringLiteral("ZANTO"));
    c.setPassword(QStringLiteral("demo"));
    c.setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
    c.open();
    auto *embedded = dynamic_cast<zanto::db::EmbeddedConnection *>(c.backendConnection());
    embedded->database().setClock([] { return QDateTime(kHoje, QTime(10, 0)); });
    return c;
}

QVariant primeiroValor(zanto::db::Connection &c, const QString &sql)
{
    zanto::db::Statement s(c, sql);
    s.open();
    return s.field(0);
}

struct Etiqueta {
    zanto::db::Connection &conexao = conecta();
    labels::ContextoEtiqueta contexto{
        .portas = {{QStringLiteral("LPT1"), pasta().filePath(QStringLiteral("lpt1"))}},
        .estacao = QStringLiteral("ABATE01"),
        .registraUsoLayout = &U_ZANTO7::registraUsoLayout,
        .decodificaHex = &U_ZANTO7::decodificaHexUnicode};
    // The last record of the history, as a reprint would ask for it.
    labels::ValoresEtiqueta valores{
        .idRegistroAbate = primeiroValor(conexao, QStringLiteral("SELECT MAX(ID_REGISTRO_ABATE) FROM "
                                                                 "ZANTO_PEC.REGISTRO_ABATE")),
        .cracha = QVariant(),
        .dataAbate = QDateTime(kHoje, QTime(0, 0)),
        .empresa = 1};

    QString sql(qint64 layout)
    {
        return primeiroValor(conexao,
                             QStringLiteral("SELECT SQL FROM ZANTO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = %1")
                                 .arg(layout))
            .toString();
    }
    ~Etiqueta() { setGlobalLibrary(nullptr); }
};

void BM_EtiquetaModelo(benchmark::State &state)
{
    Etiqueta e;
    const QString sql = e.sql(1);
    for (auto _ : state)
        labels::imprimeEtiquetaModelo(e.conexao, sql, e.valores, QStringLiteral("LPT1"), 1, e.contexto);
}

void BM_EtiquetaColunas(benchmark::State &state)
{
    Etiqueta e;
    const QString sql = e.sql(2);
    for (auto _ : state)
        labels::imprimeEtiquetaColunas(e.conexao, 2, sql, e.valores, QStringLiteral("LPT1"), e.contexto);
}

BENCHMARK(BM_EtiquetaModelo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EtiquetaColunas)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
