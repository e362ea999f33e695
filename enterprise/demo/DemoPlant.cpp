/*
 * Builds the demo plant in stages: the options are checked, the registries are written in one
 * transaction, then each past working day in its own transaction, oldest first, and last the
 * working day together with the restart of the station's two key sequences. One Keys object is
 * shared by the registries and every day, so day keys continue after the registry keys and the
 * sequences start past the last key used. createDemoDatabase wraps this with a new file, its
 * logins and schema, and removes the file when any later step throws. stationWorkstationName picks
 * the name that the device parameters are keyed by.
 */
#include "enterprise/demo/DemoPlant.h"

#include "enterprise/Database.h"
#include "enterprise/EngineError.h"
#include "enterprise/Schema.h"
#include "enterprise/demo/DemoModel.h"

#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::demo
{

namespace
{

// The working days (Monday to Saturday) before the given day, oldest first.
std::vector<QDate> workingDaysBefore(const QDate &date, int count)
{
    // Walks back from the day before, skipping only Sundays, until count days are held, then
    // reverses the list. From a Monday with count 3, Saturday, Friday and Thursday are collected
    // and returned as Thursday, Friday, Saturday. A count of 0 gives none.
    std::vector<QDate> days;
    for (QDate d = date.addDays(-1); int(days.size()) < count; d = d.addDays(-1))
        if (d.dayOfWeek() != Qt::Sunday)
            days.push_back(d);
    return {days.rbegin(), days.rend()};
}

// The station draws record and history keys from sequences: they go on
// after the keys the plant used.
void restartSequence(Database &db, const QString &name, qint64 next)
{
    // The sequence is dropped and created again with START WITH next. With a last key of 5000, the
    // station's next record is 5001.
    db.execute(u"DROP SEQUENCE %1"_s.arg(name));
    db.execute(u"CREATE SEQUENCE %1 START WITH %2 INCREMENT BY 1 NOCACHE"_s.arg(name).arg(next));
}

} // namespace

void validate(const DemoOptions &options)
{
    if (!options.date.isValid() || options.date.year() < 2000 || options.date.year() > 2099)
        throw EngineError(
            u"demo: the slaughter date must be a valid day between 2000-01-01 and 2099-12-31"_s);
    if (options.historyDays < 0 || options.historyDays > DemoOptions::kMaxHistoryDays)
        throw EngineError(u"demo: the history must be between 0 and %1 working days, not %2"_s
                              .arg(DemoOptions::kMaxHistoryDays)
                              .arg(options.historyDays));
    // 0 is accepted outside the range because it keeps the plan's own count.
    if (options.dayHeads != 0 &&
        (options.dayHeads < DemoOptions::kMinDayHeads || options.dayHeads > DemoOptions::kMaxDayHeads))
        throw EngineError(u"demo: the working day's heads must be between %1 and %2, not %3"_s
                              .arg(DemoOptions::kMinDayHeads)
                              .arg(DemoOptions::kMaxDayHeads)
                              .arg(options.dayHeads));
    const QString station = options.workstation.trimmed();
    // The name is checked after trimming, so a name of blanks alone counts as empty.
    if (station.isEmpty() || station.size() > 50)
        throw EngineError(u"demo: the workstation name must have 1 to 50 characters"_s);
    const QUrl url(options.serviceUrl, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"https"_s && url.scheme() != u"http"_s) || url.host().isEmpty() ||
        options.serviceUrl.size() > 500)
        throw EngineError(u"demo: the service address must be an http or https address, such as %1"_s.arg(
            DemoOptions::defaultServiceUrl()));
    if (options.serviceUser.size() > 200 || options.servicePassword.size() > 200)
        throw EngineError(u"demo: the service login and password have at most 200 characters"_s);
}

DemoSummary writeDemoPlant(Database &db, const DemoOptions &options)
{
    validate(options);
    Keys keys;
    Plant plant;
    // The registries come first because the day generator is built from the plant they return.
    inTransaction(db, [&] { plant = writeRegistries(db, keys, options); });

    DemoSummary summary;
    DayGenerator days(db, keys, plant, options);
    for (const QDate &date : workingDaysBefore(options.date, options.historyDays)) {
        inTransaction(db, [&] { days.write(date, false); });
        ++summary.historyDays;
    }
    inTransaction(db, [&] {
        const DayTotals today = days.write(options.date, true);
        summary.lotsToday = today.lots;
        summary.animalsToday = today.animals;
        summary.slaughteredToday = today.slaughtered;
        // The sequences restart inside the working day's transaction and after its records, so
        // they start past every key the history and the working day used.
        restartSequence(db, u"ZANTO_PEC.SQ_REGISTRO_ABATE"_s, keys.last("REGISTRO_ABATE") + 1);
        restartSequence(db, u"ZANTO_PEC.SQ_HISTORICO_ANOMALIA"_s, keys.last("HISTORICO_ANOMALIA") + 1);
    });
    summary.slaughterRecords = keys.last("REGISTRO_ABATE");
    return summary;
}

DemoSummary createDemoDatabase(const QString &path, const DemoOptions &options, const DemoLogins &logins)
{
    validate(options);
    if (logins.user.trimmed().isEmpty() || logins.role.trimmed().isEmpty())
        throw EngineError(u"demo: the database user and role need names"_s);
    if (logins.password.isEmpty() || logins.rolePassword.isEmpty())
        throw EngineError(u"demo: the database user and role need passwords"_s);
    // A log left by a removed database is not taken over by the new one.
    for (const QString &file : {path, Database::logStorePath(path)})
        if (QFileInfo::exists(file))
            throw EngineError(
                u"demo: %1 exists already; the demo plant is created in a new file"_s.arg(file));
    // Nothing has been written before this point. From here on, any exception removes the file.
    Database::create(path);
    try {
        Database::addUser(path, logins.user, logins.password);
        Database::addRole(path, logins.role, logins.rolePassword);
        const auto db = Database::openAsOwner(path);
        createEnterpriseSchema(*db);
        return writeDemoPlant(*db, options);
    } catch (...) {
        try {
            Database::remove(path);
        } catch (const EngineError &) {
            // The first error is the one to report.
        }
        throw;
    }
}

QString stationWorkstationName()
{
    // A remote desktop's client name is read into 16 characters: a longer
    // name does not fit and counts as none.
    QString client = qEnvironmentVariable("ClientName");
    // The length is checked before trimming, so a 16-character name with a trailing blank is
    // dropped too.
    if (client.size() > 15)
        client.clear();
    const QString name = client.trimmed();
    // Console, MS Sans Serif (compared case-sensitively) and names under four characters fall back
    // to the host name. For example, lab-pc07 becomes LAB-PC07.
    const bool useClient =
        !name.isEmpty() && name != u"Console"_s && name != u"MS Sans Serif"_s && name.size() >= 4;
    return (useClient ? name : QSysInfo::machineHostName().left(15)).toUpper();
}

} // namespace zanto::engine::demo
