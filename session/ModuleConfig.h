#pragma once

#include <QHash>
#include <QString>

namespace pcr1
{

// The module's own settings, kept out of the program: the database role
// enabled after connecting and its password, the traceability service's
// certificate authority file. Read from an INI file only its owner can read:
//
//   [database]
//   role=ZANTO_USER
//   role_password=...
//   [service]
//   ca_file=/path/to/ca.pem
//   [alias_NAME]
//   server=/path/to/database.db
//   user=...
//   password=...
//
// An alias section names a database that code bound to a database name
// (instead of a connection) opens by itself, as a connection definition
// does on the original platform.
struct ModuleConfig {
    struct DatabaseAlias {
        QString server;
        QString user;
        QString password;
    };

    QString roleName = QStringLiteral("ZANTO_USER");
    QString rolePassword;
    QString serviceCaFile;
    // By the alias's name in upper case.
    QHash<QString, DatabaseAlias> databaseAliases;

    // PCR1_CONFIG, else $XDG_CONFIG_HOME/pcr1/pcr1.conf (~/.config/pcr1/pcr1.conf).
    static QString path();
    // Throws std::runtime_error with a message for the user when the file is
    // missing, readable by others, or lacks the role password.
    static ModuleConfig load();
    static ModuleConfig load(const QString &path);
};

} // namespace pcr1
