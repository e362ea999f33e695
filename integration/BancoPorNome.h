#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace zanto::db
{
class Connection;
}

namespace pcr1
{

// Opens the database a name (alias) stands for, logged in and with the
// module's role set; throws when the name stands for none.
using AbreBancoPorNome = std::function<std::unique_ptr<zanto::db::Connection>(const QString &nome)>;

// The module's way: the alias section of the module's configuration file
// ([alias_NAME] with server, user and password; ModuleConfig), names
// matched without regard to case; the role is the configuration's.
std::unique_ptr<zanto::db::Connection> abreBancoConfigurado(const QString &nome);

} // namespace pcr1
