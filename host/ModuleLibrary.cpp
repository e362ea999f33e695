/*
 * Loads a shared library with dlopen, resolves four named exports into function-pointer members,
 * and closes the library in the destructor. If loading fails or any export is missing, it throws
 * with the path and the reason, after closing whatever was opened.
 */
#include "host/ModuleLibrary.h"

#include <QFile>

#include <dlfcn.h>
#include <stdexcept>

namespace zanto::host
{

ModuleLibrary::ModuleLibrary(const QString &path) : m_path(path)
{
    // Every symbol resolved now, so a broken library fails here and not
    // halfway through the station.
    m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw std::runtime_error(QStringLiteral("cannot load the module %1: %2")
                                     .arg(path, QString::fromLocal8Bit(dlerror()))
                                     .toStdString());
    try {
        dbSyncXE = resolve<DBSyncXEProc>("DBSyncXE");
        setEmpresa = resolve<SetEmpresaProc>("SetEmpresa");
        exFPontoControleRastreabilidade1 =
            resolve<Ex_F_PontoControleRastreabilidade1Proc>("Ex_F_PontoControleRastreabilidade1");
        libExit = resolve<LibExitProc>("LibExit");
    } catch (...) {
        dlclose(m_handle);
        throw;
    }
}

ModuleLibrary::~ModuleLibrary()
{
    dlclose(m_handle);
}

template <typename Proc> Proc ModuleLibrary::resolve(const char *name)
{
    // Clears any pending dlerror state before the lookup.
    dlerror();
    void *symbol = dlsym(m_handle, name);
    if (!symbol)
        throw std::runtime_error(QStringLiteral("the module %1 does not export %2")
                                     .arg(m_path, QLatin1String(name))
                                     .toStdString());
    return reinterpret_cast<Proc>(symbol);
}

} // namespace zanto::host
