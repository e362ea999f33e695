// One identification label (the demo's ZPL template, layout 1) and one
// leather label (its column layout, layout 2) built from the database and
// written to a file port, usage stamp included, on a demo plant with 365
// days of slaughter history. Medians over repetitions.
//
//   build/bin/bench_labels [--benchmark_repetitions=10]

#include "bench/support/PlantaDemo.h"
#include "db/Statement.h"
#include "labels/EtiquetaColunas.h"
#include "labels/U_EtiquetaZPLD7.h"
#include "session/U_Global_Library.h"
#include "session/U_ZANTO7.h"

#include <QCoreApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

namespace
{

using namespace pcr1;

using namespace bancada;
constexpr int kDias = 365;

zanto::db::Connection &conecta()
{
    return bancada::conecta(demo(kDias), 1);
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
