/*
 * Opens a database connection for an alias from the module's configuration, using that alias's
 * server, user and password. It also registers a step run after connecting that sets the
 * configured role and then the session's NLS parameters.
 */
#include "integration/BancoPorNome.h"

#include "db/Connection.h"
#include "db/Statement.h"
#include "integration/ErroIntegracao.h"
#include "session/ModuleConfig.h"

namespace pcr1
{

std::unique_ptr<zanto::db::Connection> abreBancoConfigurado(const QString &nome)
{
    const ModuleConfig config = ModuleConfig::load();
    // The lookup uses the name trimmed and upper-cased, so the map's keys must be upper-case. A
    // blank name is rejected even if such a key exists.
    const auto alias = config.databaseAliases.constFind(nome.trimmed().toUpper());
    if (nome.trimmed().isEmpty() || alias == config.databaseAliases.constEnd())
        throw ErroIntegracao(
            QStringLiteral("Banco de dados \"%1\" não configurado: informe a seção [alias_%1] "
                           "com server, user e password em %2.")
                .arg(nome, ModuleConfig::path()));
    auto connection = std::make_unique<zanto::db::Connection>();
    connection->setDatabase(alias->server);
    connection->setUserName(alias->user);
    connection->setPassword(alias->password);
    // Copied into the callback, which must outlive config, a local of this function.
    const QString role = config.roleName;
    const QString rolePassword = config.rolePassword;
    connection->setAfterConnect([role, rolePassword](zanto::db::Connection &c) {
        // ModuleConfig admits only a plain role name and a password without
        // double quotes, so both can stand in the statement text.
        zanto::db::Statement s(c, QStringLiteral("SET ROLE %1 IDENTIFIED BY \"%2\"").arg(role, rolePassword));
        s.execute();
        s.setSql(QStringLiteral("BEGIN ZANTO.SET_NLS_PARAMETERS; END;"));
        s.execute();
    });
    connection->open();
    return connection;
}

} // namespace pcr1
