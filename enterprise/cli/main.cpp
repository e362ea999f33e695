// zanto-db: creates and inspects the embedded enterprise database and runs
// statements on it. It works as the file's owner: whoever can write the
// file administers it.

#include "enterprise/Database.h"
#include "enterprise/DateText.h"
#include "enterprise/Schema.h"
#include "enterprise/demo/DemoPlant.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <termios.h>
#include <unistd.h>

using zanto::engine::Database;
using zanto::engine::EngineError;

namespace
{

// Prints the command summary on stderr and returns exit status 2; main returns it for any command
// line it does not accept.
int usage()
{
    std::cerr
        << "usage:\n"
           "  zanto-db create FILE [--force]\n"
           "  zanto-db schema FILE             (adds the enterprise tables a file lacks)\n"
           "  zanto-db user add FILE NAME      (password on standard input)\n"
           "  zanto-db role add FILE NAME      (password on standard input)\n"
           "  zanto-db sql FILE STATEMENT [--param NAME=TYPE:VALUE ...]\n"
           "      TYPE: INTEGER, FLOAT, TEXT, DATE (dd/mm/yyyy [hh:mm:ss] or yyyy-mm-dd [hh:mm:ss]), NULL\n"
           "  zanto-db info FILE\n"
           "  zanto-db demo FILE [--date YYYY-MM-DD] [--seed N] [--history-days N] [--day-heads N] "
           "[--workstation NAME]\n"
           "                     [--service-url URL]\n"
           "      a new database with the enterprise schema, the demo logins and a demo plant; the logins\n"
           "      come from ZANTO_DEMO_USER (default ZANTO), ZANTO_DEMO_PASSWORD, ZANTO_DEMO_ROLE_PASSWORD,\n"
           "      ZANTO_DEMO_SERVICE_USER (default abate@frigovale.demo) and ZANTO_DEMO_SERVICE_PASSWORD;\n"
           "      a password that is not set is asked for\n";
    return 2;
}

// On a terminal it prompts on stderr and turns echo off while one line is read, then restores the
// saved settings. With piped input there is no prompt and the terminal is left alone.
QString readSecret(const QString &prompt)
{
    const bool tty = isatty(STDIN_FILENO);
    termios old{};
    if (tty) {
        std::cerr << prompt.toStdString() << std::flush;
        tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        quiet.c_lflag &= tcflag_t(~ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        // The user's Enter was not echoed, so a newline is printed to keep later output on its own
        // line.
        std::cerr << "\n";
    }
    // A trailing CR from CRLF input is dropped, so it does not become part of the secret.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

// The formats are tried in order and the first valid parse wins. For example, "05/03/2024 14:30"
// fails the first format and matches the second; a date with no time gives midnight.
QVariant parseDate(const QString &text)
{
    for (const char *format :
         {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(text.trimmed(), QString::fromLatin1(format));
        if (dt.isValid())
            return dt;
    }
    throw EngineError(QStringLiteral("not a date: %1").arg(text));
}

// NAME=TYPE:VALUE
std::pair<QString, QVariant> parseParam(const QString &spec)
{
    const int eq = int(spec.indexOf(QLatin1Char('=')));
    // -1 (no '=') and 0 (empty name) are both rejected.
    if (eq <= 0)
        throw EngineError(QStringLiteral("parameter must be NAME=TYPE:VALUE: %1").arg(spec));
    const QString name = spec.left(eq);
    const QString rest = spec.mid(eq + 1);
    const int colon = int(rest.indexOf(QLatin1Char(':')));
    // Without a colon the whole rest is the type and the value is empty: "X=NULL" works, "X=TEXT"
    // binds empty text, and "X=INTEGER" fails the number check. The type is case-insensitive.
    const QString type = (colon < 0 ? rest : rest.left(colon)).toUpper();
    const QString value = colon < 0 ? QString() : rest.mid(colon + 1);
    bool ok = true;
    QVariant v;
    if (type == QLatin1String("INTEGER"))
        v = value.toLongLong(&ok);
    else if (type == QLatin1String("FLOAT"))
        v = value.toDouble(&ok);
    else if (type == QLatin1String("TEXT"))
        v = value;
    else if (type == QLatin1String("DATE"))
        v = parseDate(value);
    else if (type == QLatin1String("NULL"))
        v = QVariant();
    else
        throw EngineError(
            QStringLiteral("unknown parameter type %1 (INTEGER, FLOAT, TEXT, DATE, NULL)").arg(type));
    // ok is set to false only by the INTEGER and FLOAT conversions, when the text is not a number.
    if (!ok)
        throw EngineError(QStringLiteral("bad %1 value for %2: %3").arg(type, name, value));
    return {name, v};
}

QString formatValue(const QVariant &v)
{
    // NULL prints as an empty field.
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double: {
        const double d = v.toDouble();
        // A whole-valued double below 1e15 prints with no fraction (42.0 gives "42"); other values
        // use up to 15 significant digits (0.1 gives "0.1").
        if (d == double(qint64(d)) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    default:
        return v.toString();
    }
}

// The file is opened as its owner, and each --param is bound under its name exactly as typed. A
// statement that is not a query prints its affected-row count; a query prints a tab-separated
// header and then one tab-separated line per row.
int runSql(const QString &file, const QString &statement, const QStringList &params)
{
    auto db = Database::openAsOwner(file);
    auto cursor = db->prepare(statement);
    for (const QString &p : params) {
        const auto [name, value] = parseParam(p);
        cursor->bind(name, value);
    }
    cursor->execute();
    QTextStream out(stdout);
    if (!cursor->isQuery()) {
        out << cursor->rowsAffected() << Qt::endl;
        return 0;
    }
    QStringList header;
    for (int i = 0; i < cursor->columnCount(); ++i)
        header << cursor->column(i).name;
    out << header.join(QLatin1Char('\t')) << '\n';
    while (cursor->next()) {
        QStringList row;
        for (int i = 0; i < cursor->columnCount(); ++i)
            row << formatValue(cursor->value(i));
        out << row.join(QLatin1Char('\t')) << '\n';
    }
    out.flush();
    return 0;
}

int info(const QString &file)
{
    auto db = Database::openAsOwner(file);
    QTextStream out(stdout);
    out << "Database " << file << '\n';
    out << "Integration log " << Database::logStorePath(file) << '\n';
    // Each listing prints every column of a row, two spaces apart, under its title.
    for (const auto &[title, sql] : std::initializer_list<std::pair<const char *, const char *>>{
             {"Users", "SELECT NAME FROM \"ZANTO$USERS\" ORDER BY NAME"},
             {"Roles", "SELECT NAME FROM \"ZANTO$ROLES\" ORDER BY NAME"},
             {"Sequences", "SELECT NAME, VALUE FROM \"ZANTO$SEQUENCES\" ORDER BY NAME"}}) {
        out << title << ":\n";
        auto c = db->prepare(QString::fromLatin1(sql));
        c->execute();
        while (c->next()) {
            QStringList row;
            for (int i = 0; i < c->columnCount(); ++i)
                row << formatValue(c->value(i));
            out << "  " << row.join(QLatin1String("  ")) << '\n';
        }
    }
    out << "Tables:\n";
    // The query lists only tables recorded in the database file's own schema whose names match
    // 'ZANTO%.%'.
    auto tables = db->prepare(QStringLiteral(
        "SELECT NAME FROM SQLITE_SCHEMA WHERE TYPE = 'table' AND NAME LIKE 'ZANTO%.%' ORDER BY NAME"));
    tables->execute();
    QStringList names;
    while (tables->next())
        names << tables->value(0).toString();
    // The log store's tables are not in that schema, so they are appended from logStoreTables
    // unless already listed.
    for (const QString &name : zanto::engine::logStoreTables())
        if (!names.contains(name))
            names << name;
    for (const QString &name : names) {
        auto count = db->prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name));
        count->execute();
        // COUNT(*) always yields one row, so the result of next() is not checked.
        count->next();
        out << "  " << name << "  " << formatValue(count->value(0)) << " rows\n";
    }
    return 0;
}

// A setting from the environment, or its default.
QString setting(const char *name, const QString &fallback)
{
    // An empty variable counts as unset and gives the default.
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// A secret from the environment, or asked for when it is not set.
QString secret(const char *name, const QString &prompt)
{
    // An empty variable counts as unset, so the secret is asked for.
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? readSecret(prompt) : value;
}

// Takes exactly one positional argument, the file, and every option takes the next argument as its
// value. A second file, an unknown option or a missing value gives the usage text. The date
// defaults to today.
int demo(const QStringList &args)
{
    namespace demo = zanto::engine::demo;
    demo::DemoOptions options;
    options.date = QDate::currentDate();
    QString file;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (!a.startsWith(QLatin1String("--"))) {
            if (!file.isEmpty())
                return usage();
            file = a;
            continue;
        }
        if (i + 1 >= args.size())
            return usage();
        const QString value = args[++i];
        bool ok = true;
        if (a == QLatin1String("--date")) {
            options.date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
            if (!options.date.isValid())
                throw EngineError(QStringLiteral("demo: not a date (YYYY-MM-DD): %1").arg(value));
        } else if (a == QLatin1String("--seed")) {
            // toUInt accepts only numbers that fit an unsigned int, which the message gives as 0
            // to 4294967295.
            options.seed = value.toUInt(&ok);
            if (!ok)
                throw EngineError(
                    QStringLiteral("demo: the seed is a number from 0 to 4294967295, not %1").arg(value));
        } else if (a == QLatin1String("--history-days")) {
            options.historyDays = value.toInt(&ok);
            if (!ok)
                throw EngineError(
                    QStringLiteral("demo: the history is a number of working days, not %1").arg(value));
        } else if (a == QLatin1String("--day-heads")) {
            options.dayHeads = value.toInt(&ok);
            if (!ok)
                throw EngineError(
                    QStringLiteral("demo: the working day's heads are a number, not %1").arg(value));
        } else if (a == QLatin1String("--workstation")) {
            options.workstation = value;
        } else if (a == QLatin1String("--service-url")) {
            options.serviceUrl = value;
        } else {
            return usage();
        }
    }
    if (file.isEmpty())
        return usage();
    if (options.workstation.isEmpty())
        options.workstation = demo::stationWorkstationName();
    options.serviceUser = setting("ZANTO_DEMO_SERVICE_USER", QStringLiteral("abate@frigovale.demo"));
    // Nothing is asked for, and nothing written, while the command cannot
    // succeed.
    demo::validate(options);
    // The file is refused before any password is asked for, so nothing is typed for a run that
    // cannot create the demo.
    if (QFileInfo::exists(file))
        throw EngineError(
            QStringLiteral("demo: %1 exists already; the demo plant is created in a new file").arg(file));
    demo::DemoLogins logins;
    logins.user = setting("ZANTO_DEMO_USER", QStringLiteral("ZANTO"));
    // Secrets are asked for in this order and only when their variables are empty: the user's,
    // then the role's, then the service's.
    logins.password = secret("ZANTO_DEMO_PASSWORD", QStringLiteral("Password for %1: ").arg(logins.user));
    logins.rolePassword =
        secret("ZANTO_DEMO_ROLE_PASSWORD", QStringLiteral("Password for the role %1: ").arg(logins.role));
    options.servicePassword =
        secret("ZANTO_DEMO_SERVICE_PASSWORD",
               QStringLiteral("Traceability service password for %1: ").arg(options.serviceUser));

    const demo::DemoSummary s = demo::createDemoDatabase(file, options, logins);
    QTextStream(stdout) << "Demo plant of " << options.date.toString(QStringLiteral("dd/MM/yyyy")) << " in "
                        << file << ": " << s.lotsToday << " lots, " << s.animalsToday << " head ("
                        << s.slaughteredToday << " slaughtered), " << s.historyDays << " past working days, "
                        << s.slaughterRecords << " slaughter records; workstation " << options.workstation
                        << ", service " << options.serviceUrl << Qt::endl;
    return 0;
}

} // namespace

// Dispatches on the first argument. schema, info and user/role add need exactly their argument
// counts; create, sql and demo accept more. An EngineError prints on stderr with exit status 1,
// and any command line that no branch accepts falls through to usage, status 2.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.size() >= 2 && args[0] == QLatin1String("create")) {
            // --force is looked for anywhere among the arguments. After the file is made, it is
            // opened again as its owner to receive the enterprise schema.
            Database::create(args[1], args.contains(QLatin1String("--force")));
            zanto::engine::createEnterpriseSchema(*Database::openAsOwner(args[1]));
            return 0;
        }
        if (args.size() == 2 && args[0] == QLatin1String("schema")) {
            zanto::engine::createEnterpriseSchema(*Database::openAsOwner(args[1]));
            return 0;
        }
        if (args.size() == 4 && (args[0] == QLatin1String("user") || args[0] == QLatin1String("role")) &&
            args[1] == QLatin1String("add")) {
            const QString password = readSecret(QStringLiteral("Password for %1: ").arg(args[3]));
            if (args[0] == QLatin1String("user"))
                Database::addUser(args[2], args[3], password);
            else
                Database::addRole(args[2], args[3], password);
            return 0;
        }
        if (args.size() >= 3 && args[0] == QLatin1String("sql")) {
            QStringList params;
            // After the statement, only "--param VALUE" pairs are accepted; any other argument, or
            // a --param with no value, gives the usage text.
            for (int i = 3; i < args.size(); ++i) {
                if (args[i] == QLatin1String("--param") && i + 1 < args.size())
                    params << args[++i];
                else
                    return usage();
            }
            return runSql(args[1], args[2], params);
        }
        if (args.size() == 2 && args[0] == QLatin1String("info"))
            return info(args[1]);
        if (args.size() >= 2 && args[0] == QLatin1String("demo"))
            return demo(args.mid(1));
    } catch (const EngineError &e) {
        std::cerr << "zanto-db: " << e.message().toStdString() << std::endl;
        return 1;
    }
    return usage();
}
