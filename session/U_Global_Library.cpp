#include "session/U_Global_Library.h"

#include "db/Statement.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace pcr1
{

namespace
{

std::unique_ptr<TGlobal_Library> &globalSlot()
{
    static std::unique_ptr<TGlobal_Library> slot;
    return slot;
}

} // namespace

TGlobal_Library::TGlobal_Library(std::shared_ptr<const zanto::db::Backend> backend)
    : DBXConnection(std::move(backend)), m_config([] { return ModuleConfig::load(); })
{
    DBXConnection.setAfterConnect([this](zanto::db::Connection &c) { DBXConnectionAfterConnect(c); });
}

TGlobal_Library::~TGlobal_Library()
{
    DBXConnection.close();
}

double TGlobal_Library::companyFromText(const QString &text)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    // "inf" and "nan" parse as numbers but name no company.
    return ok && std::isfinite(value) ? value : 0.0;
}

void TGlobal_Library::DBXConnectionAfterConnect(zanto::db::Connection &connection)
{
    // Each step is its own statement, in this order; a failure stops the
    // sequence and reaches whoever opened the connection.
    const ModuleConfig config = m_config();
    zanto::db::Statement statement(connection);
    // The configuration admits only a plain role name and a password without
    // double quotes, so both can stand in the statement text.
    statement.setSql(
        QStringLiteral("SET ROLE %1 IDENTIFIED BY \"%2\"").arg(config.roleName, config.rolePassword));
    statement.execute();
    statement.setSql(QStringLiteral("BEGIN ZANTO.SET_NLS_PARAMETERS; END;"));
    statement.execute();
    statement.setSql(QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"));
    statement.bindFloat(QStringLiteral("empresa"),
                        companyFromText(connection.param(QStringLiteral("DEFAULT COMPANY"))));
    statement.execute();
}

void TGlobal_Library::abreParaFerramenta(const QString &servidor, const QString &usuario,
                                         const QString &empresa)
{
    DBXConnection.setDatabase(servidor);
    DBXConnection.setUserName(usuario);
    DBXConnection.setPassword(qEnvironmentVariable("ZANTO_PASSWORD"));
    DBXConnection.setParam(QStringLiteral("DEFAULT COMPANY"), empresa);
    DBXConnection.open();
}

void TGlobal_Library::SetEmpresa(double codigo_empresa)
{
    zanto::db::Statement statement(DBXConnection,
                                   QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"));
    statement.bindFloat(QStringLiteral("empresa"), codigo_empresa);
    statement.execute();
}

TGlobal_Library *Global_Library()
{
    return globalSlot().get();
}

TGlobal_Library &globalLibrary()
{
    if (!globalSlot())
        throw std::runtime_error("O módulo não foi inicializado: o módulo de dados não existe.");
    return *globalSlot();
}

void setGlobalLibrary(std::unique_ptr<TGlobal_Library> library)
{
    globalSlot() = std::move(library);
}

} // namespace pcr1
