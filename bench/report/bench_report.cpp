// The day report (every table, every lot of the day) on a demo plant with
// 365 days of slaughter history and of integration log, for the day before the demo's date (a
// whole day slaughtered) and for the demo's date.
//
//   build/bin/bench_report [--benchmark_min_time=0.5]

#include "bench/support/PlantaDemo.h"
#include "db/Statement.h"
#include "report/RelatorioArquivos.h"
#include "report/RelatorioDia.h"
#include "session/ModuleConfig.h"
#include "session/U_Global_Library.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

using namespace pcr1;

using namespace bancada;

zanto::db::Connection &conecta(int empresa)
{
    return bancada::conecta(demo(365), empresa);
}

// The demo writes no integration log; a year of it is written here once,
// through the service client's own routine: kPorDia attempts a day under
// identifiers of no lot, and for the day before the demo's date one
// attempt per record of its first lot, every tenth of them failed.
constexpr int kPorDia = 100;

void preencheLog(zanto::db::Connection &c)
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    const auto grava = [&c](const QDateTime &quando, const QString &identificador, bool falhou) {
        zanto::db::Statement s(c, QStringLiteral("begin zanto_mat.pkg_integracao_log.inserir_log_ecotrace("
                                                 ":recurso, :datahora, :identificador, :chave, :situacao, "
                                                 ":envio, :retorno, :mensagem); end;"));
        s.bindInteger(QStringLiteral("recurso"), 1);
        s.bindText(QStringLiteral("datahora"), quando.toString(QStringLiteral("dd/MM/yyyy  hh:mm:ss")));
        s.bindText(QStringLiteral("identificador"), identificador);
        s.bindInteger(QStringLiteral("chave"), 1);
        s.bindText(QStringLiteral("situacao"),
                   falhou ? QStringLiteral("Falha na Execução") : QStringLiteral("Executada"));
        s.bindText(QStringLiteral("envio"), QStringLiteral("{}"));
        s.bindText(QStringLiteral("retorno"), QStringLiteral("{}"));
        s.bindText(QStringLiteral("mensagem"), QString());
        s.execute();
    };
    for (int dia = 365; dia >= 1; --dia)
        for (int i = 0; i < kPorDia; ++i)
            grava(QDateTime(kHoje.addDays(-dia), QTime(6, 0).addSecs(i * 60)),
                  QStringLiteral("Lote %1-1 - Sequêncial %2").arg(900000 + dia).arg(i + 1), i % 20 == 0);
    zanto::db::Statement lote(
        c, QStringLiteral(
               "SELECT L.ID_ORDEM_COMPRA_GADO, L.SEQUENCIA, R.SEQUENCIA_ABATE FROM ZANTO_PEC.LOTE_ABATE L "
               "JOIN ZANTO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
               "WHERE L.DATA = :DATA AND L.SEQUENCIA = (SELECT MIN(L2.SEQUENCIA) FROM "
               "ZANTO_PEC.LOTE_ABATE L2 WHERE L2.DATA = :DATA)"));
    lote.bindDateTime(QStringLiteral("DATA"), kHoje.addDays(-1).startOfDay());
    lote.open();
    for (int i = 0; !lote.eof(); lote.next(), ++i)
        grava(QDateTime(kHoje.addDays(-1), QTime(8, 0)),
              QStringLiteral("Lote %1-%2 - Sequêncial %3")
                  .arg(lote.field(0).toLongLong())
                  .arg(lote.field(1).toLongLong())
                  .arg(lote.field(2).toLongLong()),
              i % 10 == 0);
}

// range(0): days before the demo's date; range(1): the company.
void BM_RelatorioDia(benchmark::State &state)
{
    const relatorio::Filtro filtro{double(state.range(1)), kHoje.addDays(-state.range(0)), {}};
    zanto::db::Connection &c = conecta(int(state.range(1)));
    preencheLog(c);
    relatorio::RelatorioDia r;
    for (auto _ : state) {
        r = relatorio::carregaRelatorioDia(c, filtro);
        benchmark::DoNotOptimize(r.tabelas.size());
    }
    const relatorio::Tabela *total = r.tabela(relatorio::titulos::Total);
    if (total && !total->linhas.isEmpty()) {
        state.counters["lotes"] = total->linhas[0].value(0).toDouble();
        state.counters["registrados"] = total->linhas[0].value(2).toDouble();
        state.counters["falhas_servico"] = total->linhas[0].value(11).toDouble();
    }
    setGlobalLibrary(nullptr);
}
BENCHMARK(BM_RelatorioDia)->Args({1, 1})->Args({0, 1})->Args({1, 2})->Unit(benchmark::kMillisecond);

// The same with the PDF written, as the command-line tool does.
void BM_RelatorioDiaPdf(benchmark::State &state)
{
    const relatorio::Filtro filtro{1, kHoje.addDays(-1), {}};
    zanto::db::Connection &c = conecta(1);
    QTemporaryDir dir;
    for (auto _ : state) {
        const relatorio::RelatorioDia r = relatorio::carregaRelatorioDia(c, filtro);
        relatorio::gravaPdf(r, dir.filePath(QStringLiteral("r.pdf")));
        relatorio::gravaCsv(r, dir.filePath(QStringLiteral("r.csv")));
    }
    setGlobalLibrary(nullptr);
}
BENCHMARK(BM_RelatorioDiaPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
