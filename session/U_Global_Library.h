#pragma once

#include "db/Connection.h"
#include "session/ModuleConfig.h"

#include <functional>
#include <memory>

namespace pcr1
{

// The module's data module: owns the one connection every screen and
// routine uses, and runs the statements the enterprise database expects on
// every new connection (role, national-language settings, company).
class TGlobal_Library
{
public:
    explicit TGlobal_Library(std::shared_ptr<const zanto::db::Backend> backend = {});
    ~TGlobal_Library();
    TGlobal_Library(const TGlobal_Library &) = delete;
    TGlobal_Library &operator=(const TGlobal_Library &) = delete;

    // Created closed; opened by DBSyncXE.
    zanto::db::Connection DBXConnection;

    // Opens the main connection for a command-line tool: the database
    // file, the user, the password from ZANTO_PASSWORD (never the command
    // line) and the company, then the after-connect sequence as for the
    // host.
    void abreParaFerramenta(const QString &servidor, const QString &usuario, const QString &empresa);

    // Selects the company on the main connection; "DEFAULT COMPANY" stays.
    void SetEmpresa(double codigo_empresa);

    // Where the role and its password come from; the module configuration
    // file unless replaced (tests).
    void setConfigSource(std::function<ModuleConfig()> source) { m_config = std::move(source); }
    // The module configuration, read from that source now.
    ModuleConfig configuracao() const { return m_config(); }

    // "DEFAULT COMPANY" as the after-connect sequence reads it: decimal text
    // in the module's number format; empty or not a number gives 0.
    static double companyFromText(const QString &text);

private:
    void DBXConnectionAfterConnect(zanto::db::Connection &connection);
    std::function<ModuleConfig()> m_config;
};

// The module-wide reference: created when the library loads, destroyed by
// LibExit. Null outside that span.
TGlobal_Library *Global_Library();
// Throws when the data module does not exist (a call out of order).
TGlobal_Library &globalLibrary();
void setGlobalLibrary(std::unique_ptr<TGlobal_Library> library);

} // namespace pcr1
