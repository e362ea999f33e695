#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

namespace zanto::engine
{
class Database;
}

namespace zanto::engine::demo
{

// What the demo plant is built from. The same options give the same rows.
struct DemoOptions {
    QDate date; // the working slaughter day ("today")
    std::uint32_t seed = 1;
    int historyDays = 0; // past working days (Monday to Saturday) of slaughter
    // Company 1's heads on the working day; 0 keeps the plan's (about 900).
    // Long shifts and the reliability tools need more than the plan holds.
    int dayHeads = 0;
    QString workstation; // keys the workstation's device parameters
    QString serviceUrl = defaultServiceUrl();
    QString serviceUser; // the traceability service's login, stored in the registry
    QString servicePassword;

    static QString defaultServiceUrl() { return QStringLiteral("https://127.0.0.1:8443"); }
    static constexpr int kMaxHistoryDays = 2000;
    static constexpr int kMinDayHeads = 100;
    static constexpr int kMaxDayHeads = 2500;
};

// The database logins the demo is opened with.
struct DemoLogins {
    QString user;
    QString password;
    QString role = QStringLiteral("ZANTO_USER");
    QString rolePassword;
};

struct DemoSummary {
    int lotsToday = 0;
    int animalsToday = 0;
    int slaughteredToday = 0;
    int historyDays = 0;
    qint64 slaughterRecords = 0;
};

// Throws EngineError, with a message for the user, when the options make
// no sense (an invalid date, a history size out of range, no workstation,
// a service address that is not http or https).
void validate(const DemoOptions &options);

// Writes the demo plant into a database that has the enterprise schema and
// no plant yet: one transaction for the plant's registries, one per working
// day.
DemoSummary writeDemoPlant(Database &db, const DemoOptions &options);

// Creates a new database file with the enterprise schema, the logins and
// the demo plant. Refuses an existing file and bad options before writing
// anything; a file it began is removed again when a later step fails.
DemoSummary createDemoDatabase(const QString &path, const DemoOptions &options, const DemoLogins &logins);

// The name the station keys its device parameters by on this computer: the
// remote-desktop client's name when it is usable, else the computer's name
// cut to 15 characters, upper-cased.
QString stationWorkstationName();

} // namespace zanto::engine::demo
