#pragma once

// The demo plant the benchmarks measure on: made once per run and history
// length by the demo generator (zanto-db, ZANTO_DB_PATH), and the module's
// data module connected to it as a company, on the demo's fixed clock.

#include "db/Connection.h"
#include "db/EmbeddedBackend.h"
#include "enterprise/Database.h"
#include "session/U_Global_Library.h"

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace pcr1::bancada
{

inline const QDate kHoje{2026, 12, 15};

// A folder that lives as long as the run.
inline QTemporaryDir &pasta()
{
    static QTemporaryDir dir;
    return dir;
}

// The demo database with `dias` working days of history, for the
// workstation ABATE01.
inline QString demo(int dias)
{
    static std::map<int, QString> arquivos;
    if (auto it = arquivos.find(dias); it != arquivos.end())
        return it->second;
    const QString path = pasta().filePath(QStringLiteral("demo%1.db").arg(dias));
    QProcess gen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZANTO_DEMO_PASSWORD"), QStringLiteral("demo"));
    env.insert(QStringLiteral("ZANTO_DEMO_ROLE_PASSWORD"), QStringLiteral("demo-role"));
    env.insert(QStringLiteral("ZANTO_DEMO_SERVICE_PASSWORD"), QStringLiteral("demo-service"));
    gen.setProcessEnvironment(env);
    gen.start(QStringLiteral(ZANTO_DB_PATH),
              {QStringLiteral("demo"), path, QStringLiteral("--date"), kHoje.toString(Qt::ISODate),
               QStringLiteral("--history-days"), QString::number(dias), QStringLiteral("--workstation"),
               QStringLiteral("ABATE01")});
    if (!gen.waitForFinished(1200000) || gen.exitCode() != 0)
        qFatal("The demo database could not be made: %s", gen.readAllStandardError().constData());
    arquivos[dias] = path;
    return path;
}

// The data module connected to the plant as the company, its clock at ten
// in the morning of the demo's day.
inline zanto::db::Connection &conecta(const QString &arquivo, int empresa)
{
    auto library = std::make_unique<TGlobal_Library>();
    library->setConfigSource([] {
        ModuleConfig config;
        config.rolePassword = QStringLiteral("demo-role");
        return config;
    });
    setGlobalLibrary(std::move(library));
    zanto::db::Connection &c = globalLibrary().DBXConnection;
    c.setDatabase(arquivo);
    c.setUserName(QStringLiteral("ZANTO"));
    c.setPassword(QStringLiteral("demo"));
    c.setParam(QStringLiteral("DEFAULT COMPANY"), QString::number(empresa));
    c.open();
    auto *embedded = dynamic_cast<zanto::db::EmbeddedConnection *>(c.backendConnection());
    embedded->database().setClock([] { return QDateTime(kHoje, QTime(10, 0)); });
    return c;
}

} // namespace pcr1::bancada
