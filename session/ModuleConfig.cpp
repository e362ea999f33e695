/*
 * Reads the module's INI file into a ModuleConfig, and refuses it by throwing std::runtime_error
 * with a message for the operator when the file is absent, open to group or others, unreadable, or
 * holds a role name or password the checks reject. The path comes from PCR1_CONFIG or the user's
 * config folder. Aliases and printer ports are keyed in upper case so lookups need not care about
 * case.
 */
#include "session/ModuleConfig.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <stdexcept>

namespace pcr1
{

namespace
{

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

QString ModuleConfig::path()
{
    // A set but empty variable counts as unset.
    const QString fromEnvironment = qEnvironmentVariable("PCR1_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/pcr1/pcr1.conf");
}

ModuleConfig ModuleConfig::load()
{
    return load(path());
}

ModuleConfig ModuleConfig::load(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile())
        fail(QStringLiteral(
                 "Arquivo de configuração do módulo não encontrado: %1 (informe o caminho em PCR1_CONFIG).")
                 .arg(file));
    // The file holds a password: nobody but its owner may read or change it.
    const QFile::Permissions open = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Any group or other bit fails, e.g. mode 640 or 604; 600 and 700 pass.
    if (info.permissions() & open)
        fail(QStringLiteral("O arquivo de configuração %1 pode ser lido ou alterado por outros usuários. "
                            "Restrinja o acesso ao dono (chmod 600).")
                 .arg(file));
    QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        fail(QStringLiteral("O arquivo de configuração %1 não pôde ser lido.").arg(file));
    ModuleConfig config;
    // The default role stays when the key is missing; the role is trimmed, the password is not.
    config.roleName = settings.value(QStringLiteral("database/role"), config.roleName).toString().trimmed();
    config.rolePassword = settings.value(QStringLiteral("database/role_password")).toString();
    config.serviceCaFile = settings.value(QStringLiteral("service/ca_file")).toString();
    const QString aliasPrefix = QStringLiteral("alias_");
    for (const QString &group : settings.childGroups()) {
        // "alias_" matches in any case, and a bare "alias_" section has no name and is skipped.
        // [Alias_main] is stored as "MAIN"; two sections differing only in case leave the one read
        // last.
        if (!group.startsWith(aliasPrefix, Qt::CaseInsensitive) || group.size() == aliasPrefix.size())
            continue;
        settings.beginGroup(group);
        config.databaseAliases.insert(group.mid(aliasPrefix.size()).toUpper(),
                                      {settings.value(QStringLiteral("server")).toString(),
                                       settings.value(QStringLiteral("user")).toString(),
                                       settings.value(QStringLiteral("password")).toString()});
        settings.endGroup();
    }
    settings.beginGroup(QStringLiteral("printer_ports"));
    for (const QString &port : settings.childKeys()) {
        const QString target = settings.value(port).toString().trimmed();
        // Blank names or targets are skipped; names are trimmed and upper-cased, so "lpt1 "
        // becomes "LPT1".
        if (!port.trimmed().isEmpty() && !target.isEmpty())
            config.printerPorts.insert(port.trimmed().toUpper(), target);
    }
    settings.endGroup();
    // Both go into the role statement's text: only a plain name and a
    // password without double quotes can be written there safely.
    static const QRegularExpression roleShape(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,127}$"));
    // A letter then up to 127 letters, digits, _, $ or #, so 1 to 128 characters; an empty role
    // skips this test but fails the check below.
    if (!config.roleName.isEmpty() && !roleShape.match(config.roleName).hasMatch())
        fail(QStringLiteral("O papel do banco de dados informado em %1 não é um nome válido.").arg(file));
    if (config.rolePassword.contains(QLatin1Char('"')))
        fail(QStringLiteral("A senha do papel informada em %1 não pode conter aspas duplas.").arg(file));
    if (config.roleName.isEmpty() || config.rolePassword.isEmpty())
        fail(
            QStringLiteral("O arquivo de configuração %1 não informa o papel do banco de dados e a sua senha "
                           "(database/role, database/role_password).")
                .arg(file));
    return config;
}

} // namespace pcr1
