#pragma once

// The module's four exports, as the host calls them. On 32-bit x86 the host
// passes DBSyncXE's and Ex_F_PontoControleRastreabilidade1's arguments in
// EAX, EDX and ECX, and SetEmpresa's double on the stack, removed by the
// callee; elsewhere the platform's own convention applies.

#include <cstdint>

#if defined(__i386__)
#define PCR1_REGISTER_CALL __attribute__((regparm(3)))
#define PCR1_STDCALL __attribute__((stdcall))
#else
#define PCR1_REGISTER_CALL
#define PCR1_STDCALL
#endif

// Pointer types for the host, which finds the exports by name.
using DBSyncXEProc = void(PCR1_REGISTER_CALL *)(std::int32_t, std::int32_t, const char *);
using SetEmpresaProc = void(PCR1_STDCALL *)(double);
using Ex_F_PontoControleRastreabilidade1Proc = void(PCR1_REGISTER_CALL *)(std::int32_t, bool);
using LibExitProc = void (*)();
