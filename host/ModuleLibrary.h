#pragma once

#include "module/Exports.h"

#include <QString>

namespace zanto::host
{

// The module, loaded at run time by path with its four exports looked up by
// name; unloaded when this goes. Throws std::runtime_error when the library
// or an export is missing.
class ModuleLibrary
{
public:
    explicit ModuleLibrary(const QString &path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary &) = delete;
    ModuleLibrary &operator=(const ModuleLibrary &) = delete;

    DBSyncXEProc dbSyncXE = nullptr;
    SetEmpresaProc setEmpresa = nullptr;
    Ex_F_PontoControleRastreabilidade1Proc exFPontoControleRastreabilidade1 = nullptr;
    LibExitProc libExit = nullptr;

private:
    template <typename Proc> Proc resolve(const char *name);
    QString m_path;
    void *m_handle = nullptr;
};

} // namespace zanto::host
