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
//   [printer_ports]
//   LPT1=/dev/usb/lp0
//   TSPRN=cups:Zebra_Abate
//   ZEBRA2=tcp://10.0.0.52:9100
//
// An alias section names a database that code bound to a database name
// (instead of a connection) opens by itself, as a connection definition
// does on the original platform. The printer ports section says what a
// printer port name opens: a file or device path, "tcp://HOST[:PORT]" (raw
// text, port 9100 by default), "cups:" (the default CUPS destination) or
// "cups:QUEUE". Names not listed keep the label library's defaults (TSPRN
// the default CUPS destination, LPTn /dev/usb/lp(n-1), PRN /dev/usb/lp0,
// COMn /dev/ttyS(n-1)); any other name is opened as a path.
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
    // Printer port name in upper case -> what it opens.
    QHash<QString, QString> printerPorts;

    // PCR1_CONFIG, else $XDG_CONFIG_HOME/pcr1/pcr1.conf (~/.config/pcr1/pcr1.conf).
    static QString path();
    // Throws std::runtime_error with a message for the user when the file is
    // missing, readable by others, or lacks the role password.
    static ModuleConfig load();
    static ModuleConfig load(const QString &path);
};

} // namespace pcr1
