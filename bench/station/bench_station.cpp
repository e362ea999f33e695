// Showing the station, choosing a lot, reading an ear tag and entering an
// attribute on a demo plant with 30 and with 365 days of slaughter history. Offscreen; every query of the
// show handler and of the lot choice runs on the embedded enterprise database.
//
//   build/bin/bench_station [--benchmark_min_time=0.5]

#include "bench/support/PlantaDemo.h"
#include "db/Statement.h"
#include "session/ComDataPacket.h"
#include "session/ComPort.h"
#include "session/U_Global_Library.h"
#include "station/U_PontoControlePesquisaLote.h"
#include "station/U_PontoControleRastreabilidade1.h"
#include "station/turno/Turno.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using namespace pcr1;

using namespace bancada;

// The data module connected to the demo plant as the given company.
void conecta(const QString &path, int empresa)
{
    bancada::conecta(path, empresa);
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

// While the timer runs, the lot dialog is answered with Enter (its first
// row) as soon as it shows.
void respondeLoteComEnter(QTimer &resposta)
{
    QObject::connect(&resposta, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TF_PontoControlePesquisaLote *>(w); d && d->isVisible())
                QTest::keyClick(d->gridLotes, Qt::Key_Return);
    });
    resposta.start(0);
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
    respondeLoteComEnter(resposta);
    for (auto _ : state) {
        QTest::keyClick(&f, Qt::Key_F3);
        benchmark::DoNotOptimize(f.RegistroAbate.idLoteAbate);
    }
    setGlobalLibrary(nullptr);
}

// The station shown with the first lot of the dialog chosen.
struct EstacaoComLote {
    explicit EstacaoComLote(int dias) : f((conecta(demo(dias), 2), globalLibrary().DBXConnection))
    {
        f.show();
        QTimer resposta;
        respondeLoteComEnter(resposta);
        QTest::keyClick(&f, Qt::Key_F3);
        // The lot's documents not slaughtered yet: what its reader will read.
        zanto::db::Statement q(globalLibrary().DBXConnection,
                               QStringLiteral("SELECT D.NUMERO_DIA FROM ZANTO_PEC.DIA D "
                                              "JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA "
                                              "WHERE G.ID_RECEBIMENTO_GADO IN (SELECT I.ID_RECEBIMENTO_GADO "
                                              "FROM ZANTO_PEC.LOTE_ABATE_CURRAL C "
                                              "JOIN ZANTO_PEC.ITEM_RECEBIMENTO_GADO I "
                                              "ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO "
                                              "WHERE C.ID_LOTE_ABATE = :LOTE) AND NOT EXISTS (SELECT 1 FROM "
                                              "ZANTO_PEC.REGISTRO_ABATE RA WHERE RA.ID_DIA = D.ID_DIA) "
                                              "ORDER BY D.ID_DIA"));
        q.bind(QStringLiteral("LOTE"), zanto::db::ParamType::Float, f.RegistroAbate.idLoteAbate);
        q.open();
        for (; !q.eof(); q.next())
            brincos << q.field(0).toString().toUtf8();
        if (brincos.isEmpty())
            qFatal("The demo lot has no documents.");
        f.ComDataPacket->setStartString(QString());
        f.ComDataPacket->setStopString(QStringLiteral("\r"));
    }
    ~EstacaoComLote() { setGlobalLibrary(nullptr); }

    // One packet of the barcode reader, handled to its verdict; its time
    // in milliseconds.
    double le(const QByteArray &codigo)
    {
        QElapsedTimer t;
        t.start();
        f.ComDataPacket->feed(codigo + '\r');
        return double(t.nsecsElapsed()) / 1e6;
    }

    TF_PontoControleRastreabilidade1 f;
    QList<QByteArray> brincos;
};

// Per-read times as counters: the median and the 99th percentile.
void percentis(benchmark::State &state, const std::vector<double> &ms)
{
    const auto [p50, p99] = pcr1::percentis(ms);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
}

// An ear tag read by the serial reader in the ear-tag state: the lot's
// document, its repeats, its pre-slaughter anomalies, its age band and
// allowed genders, the pen registration, the sex check and the line.
void BM_LeituraBrinco(benchmark::State &state)
{
    EstacaoComLote e(int(state.range(0)));
    std::vector<double> ms;
    qsizetype i = 0;
    for (auto _ : state) {
        e.f.operacaoTela.atalhoAcionado = Atalho::F2;
        const QByteArray &brinco = e.brincos[i++ % e.brincos.size()];
        ms.push_back(e.le(brinco));
        if (!e.f.operacaoTela.leuBrinco) {
            state.SkipWithError(
                ("the ear tag was not accepted: " + e.f.lblMensagem->text()).toStdString().c_str());
            break;
        }
    }
    percentis(state, ms);
}

// An attribute entered by a printed code once the ear tag is read: the sex
// (state, value and check; "S1" and "S2" in turn) or the age band (state,
// lookup, allowed genders, check; "I03" and "I04" in turn).
void BM_Atributo(benchmark::State &state)
{
    EstacaoComLote e(int(state.range(0)));
    e.f.operacaoTela.atalhoAcionado = Atalho::F2;
    e.le(e.brincos.front());
    const QList<QByteArray> codigos =
        state.range(1) == 0 ? QList<QByteArray>{"S1", "S2"} : QList<QByteArray>{"I03", "I04"};
    std::vector<double> ms;
    qsizetype i = 0;
    for (auto _ : state) {
        ms.push_back(e.le(codigos[i++ % codigos.size()]));
    }
    percentis(state, ms);
}

BENCHMARK(BM_MostraEstacao)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscolheLote)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeituraBrinco)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Atributo)
    ->ArgsProduct({{30, 365}, {0, 1}})
    ->ArgNames({"dias", "idade"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A workstation without a device row: no serial port is opened.
    qputenv("ClientName", "BANCADA01");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
