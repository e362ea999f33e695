/*
 * Loads the built module as a shared library the way the host does and checks its exported
 * interface. The four entry points must resolve by name, the module's C++ symbols must stay
 * hidden, errors must reach the caller as exceptions, and unloading must destroy the module's
 * windows. The last test runs the host program as a separate process, with the password in its
 * environment and Qt's offscreen platform. It expects a nonzero exit code, the expected text in
 * the output, and no trace of the password there.
 */
#include "ModuleFixture.h"

#include "module/Exports.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QWidget>

#include <dlfcn.h>

namespace pcr1::test
{
namespace
{

// Finds the station among visible top-level windows by its title; returns null if there is none.
QWidget *visibleStation()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Ponto de Controle da Rastreabilidade #1"))
            return w;
    return nullptr;
}

using LibraryTest = ModuleFixture;

// As the host does it: load by path, find the exports by name, call them in
// order, unload.
TEST_F(LibraryTest, ExportsCalledInTheHostsOrder)
{
    // RTLD_NOW resolves every symbol at load time, so a missing dependency fails here and dlerror
    // explains why; RTLD_LOCAL keeps the module's symbols out of the global namespace.
    void *library = dlopen(PCR1_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto dbSyncXE = reinterpret_cast<DBSyncXEProc>(dlsym(library, "DBSyncXE"));
    const auto setEmpresa = reinterpret_cast<SetEmpresaProc>(dlsym(library, "SetEmpresa"));
    const auto exF = reinterpret_cast<Ex_F_PontoControleRastreabilidade1Proc>(
        dlsym(library, "Ex_F_PontoControleRastreabilidade1"));
    const auto libExit = reinterpret_cast<LibExitProc>(dlsym(library, "LibExit"));
    ASSERT_NE(dbSyncXE, nullptr);
    ASSERT_NE(setEmpresa, nullptr);
    ASSERT_NE(exF, nullptr);
    ASSERT_NE(libExit, nullptr);
    // The module's own code stays inside it (pcr1::Global_Library()).
    EXPECT_EQ(dlsym(library, "_ZN4pcr114Global_LibraryEv"), nullptr);

    const QByteArray text = connectionText(QStringLiteral("1"));
    // The host signature has two leading arguments before the text; both are passed as zero.
    dbSyncXE(0, 0, text.constData());
    setEmpresa(5);
    // false opens the station modeless, so the call returns with the window still shown.
    exF(0, false);
    const QPointer<QWidget> station = visibleStation();
    ASSERT_FALSE(station.isNull());
    libExit();
    EXPECT_TRUE(station->isVisible()) << "LibExit leaves an open station alone";

    // dlclose returns 0 on success.
    ASSERT_EQ(dlclose(library), 0) << dlerror();
    EXPECT_TRUE(station.isNull()) << "unloading takes the module's windows with it";
}

TEST_F(LibraryTest, ErrorsReachTheHostAsExceptions)
{
    void *library = dlopen(PCR1_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto dbSyncXE = reinterpret_cast<DBSyncXEProc>(dlsym(library, "DBSyncXE"));
    const auto libExit = reinterpret_cast<LibExitProc>(dlsym(library, "LibExit"));
    const QByteArray text = connectionText(QStringLiteral("1"), QStringLiteral("senha-errada"));
    // The exception crosses the library boundary and reaches the caller.
    EXPECT_THROW(dbSyncXE(0, 0, text.constData()), std::exception);
    libExit();
    EXPECT_EQ(dlclose(library), 0);
}

TEST_F(LibraryTest, HostReportsFailuresWithoutThePassword)
{
    struct Case {
        const char *what;
        QStringList extraArguments;
        QString expectedInMessage;
    };
    // A distinctive password, so finding it in the output cannot be a chance match with other
    // text.
    const QString password = QStringLiteral("senha-errada-7f3k");
    const Case cases[] = {
        {"wrong password, module found next to the host", {}, QStringLiteral("ORA-01017")},
        {"missing library",
         {QStringLiteral("--library"), databasePath() + QStringLiteral(".missing.so")},
         databasePath() + QStringLiteral(".missing.so")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QProcess host;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZANTO_PASSWORD"), password);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        host.setProcessEnvironment(environment);
        host.start(QStringLiteral(ZANTO_HOST_PATH),
                   QStringList{QStringLiteral("--server"), databasePath(), QStringLiteral("--user"),
                               QLatin1String(kUser), QStringLiteral("--company"), QStringLiteral("1")} +
                       c.extraArguments);
        // Allows up to 120 seconds; if the host hangs past that, the case fails here.
        ASSERT_TRUE(host.waitForFinished(120000));
        // Joins standard error and standard output, so the text is found in either one.
        const QString output =
            QString::fromLocal8Bit(host.readAllStandardError() + host.readAllStandardOutput());
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(host.exitCode(), 0);
        EXPECT_TRUE(output.contains(c.expectedInMessage)) << output.toStdString();
        EXPECT_FALSE(output.contains(password)) << output.toStdString();
    }
}

} // namespace
} // namespace pcr1::test
