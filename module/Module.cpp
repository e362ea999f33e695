#include "module/Module.h"

#include "forms/MessageBox.h"
#include "module/ConnectionText.h"
#include "session/ModuleError.h"
#include "session/U_Global_Library.h"
#include "session/U_ZANTO7.h"
#include "station/U_PontoControleRastreabilidade1.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace pcr1
{

namespace
{

// The application object the module creates when the host has none. Qt
// keeps references to argc and argv, so they live beside it.
struct OwnApplication {
    int argc = 1;
    char name[32] = "PontoControleRastreabilidade1";
    char *argv[2] = {name, nullptr};
    QApplication application{argc, argv};
};

struct ModuleState {
    std::unique_ptr<OwnApplication> application;
    std::unique_ptr<QWidget> mainWindow;
    QPointer<QDialog> stationForm;
    StationFactory stationFactory;
    LocalClock localClock;
};

ModuleState &state()
{
    static ModuleState s;
    return s;
}

// Widgets must go before the application object does; Qt calls this from
// the application object's destructor when the host's goes first.
void destroyMainWindow()
{
    state().mainWindow.reset();
}

QWidget &ensureMainWindow()
{
    ModuleState &s = state();
    QCoreApplication *existing = QCoreApplication::instance();
    if (!existing)
        s.application = std::make_unique<OwnApplication>();
    else if (!qobject_cast<QApplication *>(existing))
        throw ModuleError(QStringLiteral(
            "O aplicativo hospedeiro não oferece interface gráfica (QApplication) ao módulo."));
    if (!s.mainWindow) {
        s.mainWindow = std::make_unique<QWidget>();
        s.mainWindow->setObjectName(QStringLiteral("PontoControleRastreabilidade1"));
        s.mainWindow->setWindowTitle(QStringLiteral("Ponto de Controle da Rastreabilidade #1"));
        qAddPostRoutine(&destroyMainWindow);
    }
    return *s.mainWindow;
}

std::unique_ptr<QDialog> createStationForm(QWidget &owner)
{
    const ModuleState &s = state();
    if (s.stationFactory)
        return s.stationFactory(&owner);
    auto estacao = std::make_unique<TF_PontoControleRastreabilidade1>(globalLibrary().DBXConnection, &owner);
    estacao->setMapaPortas(globalLibrary().configuracao().printerPorts);
    return estacao;
}

QDateTime localNow()
{
    const ModuleState &s = state();
    return s.localClock ? s.localClock() : QDateTime::currentDateTime();
}

} // namespace

void loadModule()
{
    // Made now, so the module's state outlives whatever unloads it.
    state();
    setGlobalLibrary(std::make_unique<TGlobal_Library>());
}

void unloadModule()
{
    ModuleState &s = state();
    setGlobalLibrary(nullptr);
    qRemovePostRoutine(&destroyMainWindow);
    destroyMainWindow();
    s.application.reset();
    s.stationFactory = {};
    s.localClock = {};
}

void dbSyncXE(const char *text)
{
    ensureMainWindow();
    const ConnectionText params = ConnectionText::fromLocal8Bit(text);
    zanto::db::Connection &connection = globalLibrary().DBXConnection;
    connection.setDatabase(params.value(QStringLiteral("SERVER NAME")));
    connection.setUserName(params.value(QStringLiteral("USER NAME")));
    connection.setPassword(params.value(QStringLiteral("PASSWORD")));
    const QString company = params.value(QStringLiteral("DEFAULT COMPANY"));
    // An empty value removes the parameter. The company is the only extra
    // parameter the module puts on the connection.
    if (company.isEmpty())
        connection.clearParams();
    else
        connection.setParam(QStringLiteral("DEFAULT COMPANY"), company);
    // Runs the after-connect sequence; a second call reconnects.
    connection.open();
}

void setEmpresa(double codigoEmpresa)
{
    globalLibrary().SetEmpresa(codigoEmpresa);
}

void exFPontoControleRastreabilidade1(bool modal)
{
    QWidget &owner = ensureMainWindow();
    std::unique_ptr<QDialog> form = createStationForm(owner);
    state().stationForm = form.get();
    if (!modal) {
        // Owned by the main window from here on; closing only hides it.
        QDialog *shown = form.release();
        shown->show();
        return;
    }
    const QDateTime server = U_ZANTO7::dataHoraServidor(globalLibrary().DBXConnection);
    const QDateTime local = localNow();
    if (clocksAgree(server, local))
        form->exec();
    else
        MessageBox::warning(&owner, QStringLiteral("Aviso"), clockDisagreementText(), QMessageBox::Ok);
}

void libExit()
{
    setGlobalLibrary(nullptr);
}

QDialog *F_PontoControleRastreabilidade1()
{
    return state().stationForm;
}

QWidget *moduleMainWindow()
{
    return state().mainWindow.get();
}

bool clocksAgree(const QDateTime &server, const QDateTime &local)
{
    constexpr qint64 limit = 3 * 60 * 60;
    return !(server.addSecs(-limit) > local || server.addSecs(limit) < local);
}

QString clockDisagreementText()
{
    return QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
}

void setStationFactory(StationFactory factory)
{
    state().stationFactory = std::move(factory);
}

void setLocalClock(LocalClock clock)
{
    state().localClock = std::move(clock);
}

} // namespace pcr1
