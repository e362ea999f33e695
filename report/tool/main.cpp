// pcr1-report: the lot reconciliation and day summary of the first
// control point, for a database, a company and a date, written as CSV and
// as PDF. It connects as the module does (role and national-language
// settings from the module's configuration).
//
//   pcr1-report --server FILE --user NAME --company N --date YYYY-MM-DD
//               [--lot NUMBER] [--csv FILE] [--pdf FILE]
//
// The password comes from ZANTO_PASSWORD; the module's configuration from
// PCR1_CONFIG, as for the module.

#include "report/RelatorioArquivos.h"
#include "report/RelatorioDia.h"
#include "session/U_Global_Library.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

namespace
{

int falha(const QString &texto)
{
    std::fprintf(stderr, "pcr1-report: %s\n", qPrintable(texto));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // The PDF needs fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Lot reconciliation and day summary of the control point."));
    cli.addHelpOption();
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("The database file."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("The database user."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("The company."),
                                     QStringLiteral("N"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("The slaughter date."),
                                  QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption lot(QStringLiteral("lot"), QStringLiteral("Only this lot number."),
                                 QStringLiteral("NUMBER"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("Write the CSV here."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Write the PDF here."),
                                 QStringLiteral("FILE"));
    cli.addOptions({server, user, company, date, lot, csv, pdf});
    cli.process(app);

    if (!cli.isSet(server) || !cli.isSet(user) || !cli.isSet(company) || !cli.isSet(date))
        return falha(QStringLiteral("--server, --user, --company and --date are required."));
    if (!cli.isSet(csv) && !cli.isSet(pdf))
        return falha(QStringLiteral("nothing to write: give --csv, --pdf or both."));
    pcr1::relatorio::Filtro filtro;
    bool ok = false;
    filtro.empresa = cli.value(company).toDouble(&ok);
    if (!ok)
        return falha(QStringLiteral("--company is not a number."));
    filtro.data = QDate::fromString(cli.value(date), Qt::ISODate);
    if (!filtro.data.isValid())
        return falha(QStringLiteral("--date is not a date (YYYY-MM-DD)."));
    if (cli.isSet(lot)) {
        filtro.numeroLote = cli.value(lot).toLongLong(&ok);
        if (!ok)
            return falha(QStringLiteral("--lot is not a number."));
    }

    try {
        // The data module, as the module makes it when the host loads it.
        pcr1::setGlobalLibrary(std::make_unique<pcr1::TGlobal_Library>());
        pcr1::globalLibrary().abreParaFerramenta(cli.value(server), cli.value(user), cli.value(company));
        zanto::db::Connection &c = pcr1::globalLibrary().DBXConnection;
        const pcr1::relatorio::RelatorioDia relatorio = pcr1::relatorio::carregaRelatorioDia(c, filtro);
        if (cli.isSet(csv))
            pcr1::relatorio::gravaCsv(relatorio, cli.value(csv));
        if (cli.isSet(pdf))
            pcr1::relatorio::gravaPdf(relatorio, cli.value(pdf));
        pcr1::setGlobalLibrary(nullptr);
    } catch (const std::exception &e) {
        pcr1::setGlobalLibrary(nullptr);
        return falha(QString::fromUtf8(e.what()));
    }
    return 0;
}
