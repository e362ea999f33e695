#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

// The module's entry logic: what the four exports do, and the load and
// unload of the library. Everything runs on the host's user-interface thread.
namespace pcr1
{

// Load: creates the data module Global_Library with its connection closed.
void loadModule();
// Unload: destroys what the module still owns (its hidden main window with
// any modeless station left open, the data module, the application object
// it created), before the library's code goes away.
void unloadModule();

// Connects the main connection with the host's parameter text (lines of
// "SERVER NAME=", "USER NAME=", "PASSWORD=", "DEFAULT COMPANY="), running
// the after-connect sequence. Errors propagate.
void dbSyncXE(const char *text);
// Selects the company on the main connection.
void setEmpresa(double codigoEmpresa);
// Opens the station: modeless (returns at once) or modal (after checking
// the server's clock against the local one).
void exFPontoControleRastreabilidade1(bool modal);
// Destroys the data module; its connection closes.
void libExit();

// The station form of the last opening; null once a modal one is gone.
QDialog *F_PontoControleRastreabilidade1();
// Owner of the module's forms; never shown. Null until an entry point needs it.
QWidget *moduleMainWindow();

// The server's clock and the local one may be at most 3 hours apart;
// exactly 3 hours still agrees.
bool clocksAgree(const QDateTime &server, const QDateTime &local);
QString clockDisagreementText();

// Test hooks. The factory must give the form the owner as its parent.
// An empty function restores the default.
using StationFactory = std::function<std::unique_ptr<QDialog>(QWidget *owner)>;
void setStationFactory(StationFactory factory);
using LocalClock = std::function<QDateTime()>;
void setLocalClock(LocalClock clock);

} // namespace pcr1
