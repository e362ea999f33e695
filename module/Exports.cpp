// The plug-in library's exports. Errors are not caught here: they reach the
// host as exceptions.

#include "module/Exports.h"

#include "module/Module.h"

#define PCR1_EXPORT __attribute__((visibility("default")))

extern "C" {

// The first two arguments carry nothing the module uses.
PCR1_EXPORT PCR1_REGISTER_CALL void DBSyncXE(std::int32_t, std::int32_t, const char *text)
{
    pcr1::dbSyncXE(text);
}

PCR1_EXPORT PCR1_STDCALL void SetEmpresa(double codigoEmpresa)
{
    pcr1::setEmpresa(codigoEmpresa);
}

PCR1_EXPORT PCR1_REGISTER_CALL void Ex_F_PontoControleRastreabilidade1(std::int32_t, bool modal)
{
    pcr1::exFPontoControleRastreabilidade1(modal);
}

PCR1_EXPORT void LibExit()
{
    pcr1::libExit();
}

} // extern "C"

namespace
{

// Runs the load step when the library is loaded and the unload step when it
// is unloaded, so the host's calls find the data module in place.
struct LibraryLifetime {
    LibraryLifetime() { pcr1::loadModule(); }
    ~LibraryLifetime() { pcr1::unloadModule(); }
    LibraryLifetime(const LibraryLifetime &) = delete;
    LibraryLifetime &operator=(const LibraryLifetime &) = delete;
};

const LibraryLifetime lifetime;

// The host's pointer types must match the exports exactly, calling
// conventions included: a mismatch does not compile.
[[maybe_unused]] constexpr DBSyncXEProc dbSyncXEType = &DBSyncXE;
[[maybe_unused]] constexpr SetEmpresaProc setEmpresaType = &SetEmpresa;
[[maybe_unused]] constexpr Ex_F_PontoControleRastreabilidade1Proc exFType =
    &Ex_F_PontoControleRastreabilidade1;
[[maybe_unused]] constexpr LibExitProc libExitType = &LibExit;

} // namespace
