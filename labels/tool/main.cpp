// zanto-label: label tools of the plant, without a printer.
//
//   zanto-label preview --zpl FILE|- [--dpi 203|300|600] -o OUT.png
//                       [--server FILE --user NAME [--company N]]
//   zanto-label preview --layout N --record ID [--workstation NAME]
//                       [--dpi 203|300|600] -o OUT.png
//                       --server FILE --user NAME [--company N]
//
// With --server the graphics a label recalls come from the plant's
// printer graphics (ZANTO_PCP.ARQUIVOS_GRF). --layout fills the layout for
// one slaughter record as printing fills it. The password comes from
// ZANTO_PASSWORD and the module's configuration (role) from PCR1_CONFIG,
// as for the module; neither is ever taken on the command line.

#include "labels/TextosEtiqueta.h"
#include "labels/preview/ArquivosGrf.h"
#include "labels/tool/LabelPreviewCommand.h"
#include "session/Rotinas.h"
#include "session/U_Global_Library.h"
#include "session/U_ZANTO7.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace
{

using namespace pcr1;

// The label text of a file, or of standard input.
std::optional<QByteArray> labelText(const QString &path)
{
    QFile file;
    const bool opened = path == QStringLiteral("-")
                            ? file.open(stdin, QIODevice::ReadOnly)
                            : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened)
        return std::nullopt;
    return file.readAll();
}

// The label text of a layout filled for one slaughter record, built by the
// label library as printing builds it (nothing is printed, and the
// layout's use is not recorded). A template layout takes the code of the
// workstation's printer resolution.
QByteArray labelText(zanto::db::Connection &c, qint64 layout, qint64 record, const QString &workstation)
{
    const labels::LayoutExp l = labels::leLayoutExp(c, layout);
    labels::ContextoEtiqueta context;
    context.estacao = workstation;
    context.decodificaHex = &U_ZANTO7::decodificaHexUnicode;
    return labels::textosEtiqueta(c, layout, l.sql, l.modelo, labels::valoresDoRegistro(c, record), context)
        .join(QString())
        .toUtf8();
}

int previewCommand(const QStringList &arguments)
{
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Draws label text (ZPL) as the label printer prints it."));
    cli.addHelpOption();
    const QCommandLineOption zpl(QStringLiteral("zpl"),
                                 QStringLiteral("The label text, or - for standard input."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption dpi(QStringLiteral("dpi"),
                                 QStringLiteral("The printer's resolution: 203, 300 or 600."),
                                 QStringLiteral("N"), QStringLiteral("203"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The PNG; several labels go to OUT-1.png, OUT-2.png, ..."),
                                    QStringLiteral("OUT.png"));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("The database file holding the printer graphics."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("The database user."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("The company (default 1)."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption layout(QStringLiteral("layout"),
                                    QStringLiteral("A label layout (ID_LAYOUT_EXP) to fill for --record."),
                                    QStringLiteral("N"));
    const QCommandLineOption record(
        QStringLiteral("record"),
        QStringLiteral("The slaughter record (ID_REGISTRO_ABATE) the layout is for."), QStringLiteral("ID"));
    const QCommandLineOption workstation(
        QStringLiteral("workstation"),
        QStringLiteral(
            "The workstation whose printer resolution chooses a template's code (default: this one)."),
        QStringLiteral("NAME"));
    cli.addOptions({zpl, dpi, output, server, user, company, layout, record, workstation});
    cli.process(arguments);

    const int resolution = cli.value(dpi).toInt();
    const bool fromLayout = cli.isSet(layout) || cli.isSet(record);
    if (cli.isSet(zpl) == fromLayout || !cli.isSet(output)) {
        std::fprintf(stderr, "zanto-label: preview needs -o and either --zpl or --layout with --record.\n");
        return 2;
    }
    bool numbers = true;
    qint64 layoutId = 0;
    qint64 recordId = 0;
    if (fromLayout) {
        bool ok = false;
        layoutId = cli.value(layout).toLongLong(&ok);
        numbers = ok;
        recordId = cli.value(record).toLongLong(&ok);
        numbers = numbers && ok;
    }
    if (fromLayout && (!numbers || !cli.isSet(server))) {
        std::fprintf(stderr,
                     "zanto-label: --layout and --record take numbers and need --server and --user.\n");
        return 2;
    }
    if (resolution != 203 && resolution != 300 && resolution != 600) {
        std::fprintf(stderr, "zanto-label: --dpi must be 203, 300 or 600.\n");
        return 2;
    }
    if (cli.isSet(server) != cli.isSet(user)) {
        std::fprintf(stderr, "zanto-label: --server and --user go together.\n");
        return 2;
    }
    std::optional<QByteArray> text;
    if (!fromLayout) {
        text = labelText(cli.value(zpl));
        if (!text) {
            std::fprintf(stderr, "zanto-label: %s cannot be read.\n", qPrintable(cli.value(zpl)));
            return 1;
        }
    }

    labeltool::PreviewRequest request{text.value_or(QByteArray()), resolution, cli.value(output)};
    if (!cli.isSet(server))
        return labeltool::runPreview(request, {}, stderr);
    try {
        // Connected as the module connects: role, language settings, company.
        TGlobal_Library library;
        library.abreParaFerramenta(cli.value(server), cli.value(user), cli.value(company));
        zanto::db::Connection &c = library.DBXConnection;
        if (fromLayout)
            request.zpl = labelText(c, layoutId, recordId,
                                    cli.isSet(workstation) ? cli.value(workstation) : Rotinas::nomeEstacao());
        return labeltool::runPreview(request, preview::graphicsFromDatabase(c), stderr);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zanto-label: %s\n", e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2 || arguments.at(1) != QStringLiteral("preview")) {
        std::fprintf(stderr, "usage: zanto-label preview --zpl FILE|- [--dpi 203|300|600] -o OUT.png "
                             "[--server FILE --user NAME [--company N]]\n"
                             "       zanto-label preview --layout N --record ID [--workstation NAME] "
                             "[--dpi 203|300|600] -o OUT.png --server FILE --user NAME [--company N]\n");
        return 2;
    }
    arguments.removeAt(1);
    return previewCommand(arguments);
}
