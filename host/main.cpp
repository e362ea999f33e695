// zanto-host: stands in for the enterprise system's host application. It
// loads the module by path, hands it the connection text and the company,
// opens the station, and releases the module, in the order the module's
// entry points expect.

#include "host/ModuleLibrary.h"
#include "host/ModulePath.h"
#include "host/Secret.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace
{

using namespace zanto::host;

// The parsed command line. selectCompany is set only by --select-company, and modal stays true
// unless --modeless is given.
struct Options {
    QString library;
    QString server;
    QString user;
    QString company;
    std::optional<double> selectCompany;
    bool modal = true;
};

// Thrown for bad command lines only. main reports it with a hint and exits with status 2, while
// other failures give status 1.
class UsageError : public std::runtime_error
{
    using std::runtime_error::runtime_error;
};

void report(const char *what)
{
    std::cerr << "zanto-host: " << what << std::endl;
}

// Parsed before the application object exists, so --help and mistakes need
// no display.
std::optional<Options> parseOptions(QCommandLineParser &parser, const QStringList &arguments)
{
    parser.setApplicationDescription(QStringLiteral(
        "Loads the module PontoControleRastreabilidade1 and opens its station.\n"
        "The password is read from ZANTO_PASSWORD or, when it is not set, asked on the terminal."));
    // Help is an ordinary option, so finding it ends parsing with nullopt before any other check,
    // even when --server or --user is missing.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption library(
        QStringLiteral("library"),
        QStringLiteral("The module to load (default: libPontoControleRastreabilidade1.so in the "
                       "installed library folder, or in ../lib next to this program)."),
        QStringLiteral("path"));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("The database file to connect to."), QStringLiteral("db"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("The database user."),
                                  QStringLiteral("name"));
    const QCommandLineOption company(QStringLiteral("company"),
                                     QStringLiteral("The company selected on connecting (DEFAULT COMPANY)."),
                                     QStringLiteral("n"));
    const QCommandLineOption selectCompany(
        QStringLiteral("select-company"),
        QStringLiteral("Selects this company after connecting (SetEmpresa)."), QStringLiteral("n"));
    const QCommandLineOption modal(
        QStringLiteral("modal"), QStringLiteral("Opens the station modal, after the clock check (default)."));
    const QCommandLineOption modeless(
        QStringLiteral("modeless"),
        QStringLiteral("Opens the station modeless and runs until its window closes."));
    parser.addOptions({help, library, server, user, company, selectCompany, modal, modeless});

    // arguments begins with the program name, which parse() skips.
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText().toStdString());
    if (parser.isSet(help))
        return std::nullopt;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError("unexpected argument: " + parser.positionalArguments().constFirst().toStdString());
    if (parser.isSet(modal) && parser.isSet(modeless))
        throw UsageError("--modal and --modeless exclude each other");
    Options options;
    options.library = parser.value(library);
    options.server = parser.value(server);
    options.user = parser.value(user);
    options.company = parser.value(company);
    // With neither flag given the station stays modal; both flags together were rejected above.
    options.modal = !parser.isSet(modeless);
    if (options.server.isEmpty() || options.user.isEmpty())
        throw UsageError("--server and --user are required");
    if (parser.isSet(selectCompany)) {
        bool ok = false;
        // An empty value or anything that is not a number sets ok to false.
        options.selectCompany = parser.value(selectCompany).toDouble(&ok);
        if (!ok)
            throw UsageError("--select-company needs a number");
    }
    return options;
}

// "SERVER NAME=...\r\nUSER NAME=...\r\nPASSWORD=...\r\nDEFAULT COMPANY=...", in
// the locale's encoding. Built in one buffer of its final size, so no
// stray copy of the password is left behind by a reallocation.
QByteArray connectionText(const Options &options, const QByteArray &password)
{
    const QByteArray server = options.server.toLocal8Bit();
    const QByteArray user = options.user.toLocal8Bit();
    const QByteArray company = options.company.toLocal8Bit();
    QByteArray text;
    // The 64 spare bytes cover the four labels and their separators, 53 bytes in all (12 + 12 + 11
    // + 18), so no append reallocates.
    text.reserve(server.size() + user.size() + password.size() + company.size() + 64);
    text.append("SERVER NAME=").append(server);
    text.append("\r\nUSER NAME=").append(user);
    text.append("\r\nPASSWORD=").append(password);
    text.append("\r\nDEFAULT COMPANY=").append(company);
    return text;
}

// Wipes a secret when it goes out of scope, whatever the path.
class SecretScope
{
public:
    // Holds only a reference: the array must outlive the scope, and it is wiped in place with
    // whatever it holds at that moment.
    explicit SecretScope(QByteArray &secret) : m_secret(secret) {}
    ~SecretScope() { wipe(m_secret); }
    SecretScope(const SecretScope &) = delete;
    SecretScope &operator=(const SecretScope &) = delete;

private:
    QByteArray &m_secret;
};

bool anyWindowVisible()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Checks every top-level widget of the application, so windows the module creates count too.
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *w) { return w->isVisible(); });
}

// Ends the event loop once no window is visible. The module's windows belong
// to its hidden main window, so Qt's own last-window rule never sees them
// close.
class QuitWhenNoWindowVisible : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the hiding of a window counts; hides of child widgets are ignored.
        if (event->type() == QEvent::Hide && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            // Checked once the hide has settled, so a window that replaces
            // another keeps the loop running.
            QTimer::singleShot(0, this, [] {
                if (!anyWindowVisible())
                    QCoreApplication::quit();
            });
        }
        // The event is never consumed, so every object still receives its hide.
        return false;
    }
};

int runModule(QApplication &app, const Options &options, QByteArray &password)
{
    // An empty --library means the default location, worked out from this program's own folder.
    const QString path = options.library.isEmpty() ? defaultModulePath(QCoreApplication::applicationDirPath())
                                                   : options.library;
    // Loaded outside the try: a library that fails to load skips libExit and reaches main's
    // handler with status 1.
    const ModuleLibrary module(path);
    int status = 0;
    try {
        QByteArray text = connectionText(options, password);
        // The password is wiped as soon as its copy is in the connection text, and that text is
        // wiped right after dbSyncXE returns.
        wipe(password);
        {
            const SecretScope textScope(text);
            module.dbSyncXE(0, 0, text.constData());
        }
        if (options.selectCompany)
            module.setEmpresa(*options.selectCompany);
        // Called whether or not SetEmpresa ran. In a modal run, control goes straight on to
        // libExit when this returns.
        module.exFPontoControleRastreabilidade1(0, options.modal);
        // A modeless station that left nothing visible gets no event loop. Otherwise the loop runs
        // until the filter sees the last window hide.
        if (!options.modal && anyWindowVisible()) {
            QuitWhenNoWindowVisible quitWhenDone;
            // Installed on the application object, so it sees the hide events of every widget.
            app.installEventFilter(&quitWhenDone);
            app.exec();
        }
    } catch (const std::exception &e) {
        report(e.what());
        status = 1;
    } catch (...) {
        report("the module raised an unknown error");
        status = 1;
    }
    // The module is released before it is unloaded, also after a failure.
    try {
        module.libExit();
    } catch (const std::exception &e) {
        report(e.what());
        status = 1;
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    // Built from argv with the locale's encoding, because no QApplication exists yet to provide
    // arguments().
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    std::optional<Options> options;
    try {
        options = parseOptions(parser, arguments);
    } catch (const UsageError &e) {
        report(e.what());
        std::cerr << "Try 'zanto-host --help'." << std::endl;
        return 2;
    }
    if (!options) {
        // Replaces the parser's placeholder for the program name in the help text.
        std::cout << parser.helpText()
                         .replace(QStringLiteral("<executable_name>"), QStringLiteral("zanto-host"))
                         .toStdString();
        return 0;
    }

    QByteArray password;
    // Declared before the read, so the password is wiped on every later return, including a
    // failure inside runModule.
    const SecretScope passwordScope(password);
    try {
        password = readPassword();
    } catch (const std::exception &e) {
        report(e.what());
        return 1;
    }

    // Created after the password prompt, so the prompt runs on the terminal before any display is
    // opened.
    QApplication app(argc, argv);
    // This try catches a failure to load the module, which runModule lets pass.
    try {
        return runModule(app, *options, password);
    } catch (const std::exception &e) {
        report(e.what());
        return 1;
    }
}
