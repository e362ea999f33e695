// pcr1-turno: a scripted shift at the real station. It connects as the
// host's DBSyncXE does, opens the station (offscreen when there is no
// display), feeds reader codes through the barcode reader's path and
// prints what the shift registered.
//
//   pcr1-turno --server FILE --user NAME [--company N] (--codes FILE | --animals N [--share K/N])
//
// The password comes from ZANTO_PASSWORD; the module's configuration from
// PCR1_CONFIG, as for the module.

#include "db/Statement.h"
#include "session/U_Global_Library.h"
#include "station/U_PontoControleRastreabilidade1.h"
#include "station/turno/Turno.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>
#include <algorithm>

#include <cstdio>
#include <memory>

namespace
{

using namespace pcr1;

// Draws the progress bar on stderr; executa calls it after each animal's verdict with (animals
// done, total).
void barra(int feitos, int total)
{
    constexpr int largura = 40;
    // Scales done to the 40-character width: 10 of 40 animals fills 10 cells, 3 of 7 fills 17
    // (integer division); a total of 0 shows the bar full.
    const int cheio = total > 0 ? feitos * largura / total : largura;
    // Redrawn when the bar grows, and at the end.
    static int desenhado = -1;
    if (cheio == desenhado && feitos != total)
        return;
    desenhado = cheio;
    // The leading carriage return redraws the bar over itself on the same line.
    std::fprintf(stderr, "\r[%s%s] %d/%d", QByteArray(cheio, '#').constData(),
                 QByteArray(largura - cheio, ' ').constData(), feitos, total);
    // The final call ends the line so the report starts on a fresh one.
    if (feitos == total)
        std::fputc('\n', stderr);
}

// Reports what the shift did: database rows added since the id snapshot taken before the shift,
// then the timings and refusals the TTurno recorded.
void relata(zanto::db::Connection &c, qint64 ultimoAntes, const TTurno &turno)
{
    QTextStream out(stdout);
    // Runs a two-column query bound to :ULTIMO and prints each row as "first: second".
    const auto consulta = [&](const QString &sql) {
        zanto::db::Statement q(c, sql);
        q.bindInteger(QStringLiteral("ULTIMO"), ultimoAntes);
        q.open();
        for (; !q.eof(); q.next())
            out << "  " << Valor::texto(q.field(0)) << ": " << Valor::texto(q.field(1)) << "\n";
    };
    out << "Records written by classification:\n";
    consulta(
        QStringLiteral("SELECT NVL(RESULTADO_CLASSIFICACAO, '-'), COUNT(*) FROM ZANTO_PEC.REGISTRO_ABATE "
                       "WHERE ID_REGISTRO_ABATE > :ULTIMO GROUP BY RESULTADO_CLASSIFICACAO ORDER BY 1"));
    // Anomalies are filtered by their record id, so only those tied to records written in this
    // shift are counted.
    out << "Anomalies by motive (control point):\n";
    consulta(QStringLiteral("SELECT H.MOTIVO_DESCLASSIFICACAO || ' (' || H.PONTO_CONTROLE || ')', COUNT(*) "
                            "FROM ZANTO_PEC.HISTORICO_ANOMALIA H WHERE H.ID_REGISTRO_ABATE > :ULTIMO "
                            "GROUP BY H.MOTIVO_DESCLASSIFICACAO, H.PONTO_CONTROLE ORDER BY 1"));
    // Timings are split by verdict: percentiles cover confirmed animals only, while refused ones
    // are counted per station message.
    std::vector<double> ms;
    std::vector<double> confirmacoes;
    int recusados = 0;
    QMap<QString, int> motivos;
    for (const TTurno::Animal &a : turno.animais()) {
        if (a.confirmado) {
            ms.push_back(a.ms);
            confirmacoes.push_back(a.msConfirmacao);
        } else {
            ++recusados;
            // The QMap groups identical messages and prints them in key order.
            ++motivos[a.mensagem];
        }
    }
    // percentis gives 0 and 0 when no animal was confirmed.
    const auto [p50, p99] = percentis(ms);
    out << "Animals confirmed: " << ms.size() << ", refused: " << recusados << "\n";
    for (auto it = motivos.cbegin(); it != motivos.cend(); ++it)
        out << "  refused with \"" << it.key() << "\": " << it.value() << "\n";
    out << QStringLiteral("Time per confirmed animal: p50 %1 ms, p99 %2 ms\n")
               .arg(p50, 0, 'f', 2)
               .arg(p99, 0, 'f', 2);
    const auto [c50, c99] = percentis(confirmacoes);
    out << QStringLiteral("Confirmation alone (\"900000\" to \"CONFIRMADO!\"): p50 %1 ms, p99 %2 ms\n")
               .arg(c50, 0, 'f', 2)
               .arg(c99, 0, 'f', 2);
    // Confirmed or refused: how long the operator waited at worst.
    double maisLento = 0;
    // Unlike the percentiles, this also scans refused animals.
    for (const TTurno::Animal &a : turno.animais())
        maisLento = std::max(maisLento, a.ms);
    out << QStringLiteral("Slowest animal: %1 ms\n").arg(maisLento, 0, 'f', 2);
}

} // namespace

// Parses the options, opens the database and the station, builds or reads the code list, runs the
// shift and reports. Usage errors exit with 2, runtime failures with 1.
int main(int argc, char **argv)
{
    // With no display server and no platform chosen, the offscreen platform lets QApplication
    // start and the station's widgets be shown headless.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("A scripted shift at the traceability station."));
    cli.addHelpOption();
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("The database file."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("The database user."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("The company (default 1)."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption codes(QStringLiteral("codes"), QStringLiteral("Reader codes, one per line."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption animals(
        QStringLiteral("animals"), QStringLiteral("Make the codes: the day's scheduled animals, at most N."),
        QStringLiteral("N"));
    const QCommandLineOption printCodes(QStringLiteral("print-codes"),
                                        QStringLiteral("Print the codes made by --animals and stop."));
    const QCommandLineOption device(
        QStringLiteral("device"),
        QStringLiteral("Send the codes through the far end of the barcode reader's serial "
                       "line (for example the device side of a socat pair) instead of "
                       "straight into the station."),
        QStringLiteral("PATH"));
    const QCommandLineOption confirmAgain(
        QStringLiteral("confirm-again"),
        QStringLiteral("When the traceability service could not be reached, confirm the same animal "
                       "again up to N times, half a second apart, as an operator would."),
        QStringLiteral("N"));
    const QCommandLineOption share(
        QStringLiteral("share"),
        QStringLiteral("With N stations on the same line, this one is station K (1 to N): it takes "
                       "every N-th animal of each lot, starting at its K-th."),
        QStringLiteral("K/N"));
    cli.addOptions({server, user, company, codes, animals, printCodes, device, confirmAgain, share});
    cli.process(app);
    // Exactly one of --codes and --animals is required: equal isSet values mean both or neither
    // were given.
    if (!cli.isSet(server) || !cli.isSet(user) || cli.isSet(codes) == cli.isSet(animals)) {
        std::fprintf(stderr, "pcr1-turno: --server, --user and one of --codes or --animals are needed.\n");
        return 2;
    }
    // K is 1-based on the command line and reaches geraCodigos as parte - 1. With --share 2/3 this
    // station takes the line's 2nd, 5th, 8th animal and so on.
    int parte = 1, partes = 1;
    if (cli.isSet(share)) {
        // A value without exactly one '/' leaves both ok flags false, so the check below rejects
        // it, as it does non-numbers.
        const QStringList k = cli.value(share).split(QLatin1Char('/'));
        bool ok1 = false, ok2 = false;
        if (k.size() == 2) {
            parte = k[0].toInt(&ok1);
            partes = k[1].toInt(&ok2);
        }
        if (!ok1 || !ok2 || partes < 1 || parte < 1 || parte > partes) {
            std::fprintf(stderr, "pcr1-turno: --share is K/N, with K from 1 to N.\n");
            return 2;
        }
    }

    try {
        // The data module, as the module makes it when the host loads it.
        setGlobalLibrary(std::make_unique<TGlobal_Library>());
        // The company option defaults to "1" when not given.
        globalLibrary().abreParaFerramenta(cli.value(server), cli.value(user), cli.value(company));
        zanto::db::Connection &c = globalLibrary().DBXConnection;

        auto estacao = std::make_unique<TF_PontoControleRastreabilidade1>(c);
        estacao->setMapaPortas(globalLibrary().configuracao().printerPorts);
        // processEvents lets the show take effect before any code is fed.
        estacao->show();
        QCoreApplication::processEvents();

        QStringList lista;
        if (cli.isSet(codes)) {
            QFile arquivo(cli.value(codes));
            if (!arquivo.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "pcr1-turno: %s cannot be read.\n", qPrintable(cli.value(codes)));
                return 1;
            }
            lista = TTurno::leCodigos(QString::fromUtf8(arquivo.readAll()));
        } else {
            // The station supplies its parameters and slaughter date. A non-numeric --animals
            // gives 0, which yields an empty list.
            lista = geraCodigos(c, *estacao, cli.value(animals).toInt(), parte - 1, partes);
            // Stops before the id snapshot and the shift, so nothing is written to the database.
            if (cli.isSet(printCodes)) {
                QTextStream(stdout) << lista.join(QLatin1Char('\n')) << "\n";
                return 0;
            }
        }

        // Highest record id before the shift; NVL turns an empty table into 0, and relata counts
        // only rows above it.
        zanto::db::Statement ultimo(c, QStringLiteral("SELECT NVL(MAX(ID_REGISTRO_ABATE), 0) "
                                                      "FROM ZANTO_PEC.REGISTRO_ABATE"));
        ultimo.open();
        const qint64 antes = Valor::inteiro(ultimo.field(0));
        ultimo.close();

        TTurno turno(*estacao);
        // Without --confirm-again the value is empty and toInt gives 0, so no animal is read
        // again.
        turno.confirmaDeNovo(cli.value(confirmAgain).toInt());
        if (cli.isSet(device) && !turno.usaDispositivo(cli.value(device))) {
            std::fprintf(stderr, "pcr1-turno: %s cannot be opened.\n", qPrintable(cli.value(device)));
            return 1;
        }
        // barra is passed as the progress callback.
        turno.executa(lista, barra);
        relata(c, antes, turno);
        // The station, built on c, is destroyed before c is closed, and the global library that
        // holds c is dropped last.
        estacao.reset();
        c.close();
        setGlobalLibrary(nullptr);
    } catch (const std::exception &e) {
        // Errors from the login, the queries or the station end the run here with their message.
        std::fprintf(stderr, "pcr1-turno: %s\n", e.what());
        return 1;
    }
    return 0;
}
