// Fault service: catches the process's fatal signals and describes the fault.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/backend.h"

namespace platform {

// A fault in the terms the crash report logs: a code in the style of a
// system exception code, its flags, the faulting instruction and parameters.
struct FaultInfo {
    uint32_t code = 0;
    uint32_t flags = 0;
    uintptr_t address = 0;
    int parameterCount = 0;
    uintptr_t parameters[2] = {};
    // Return addresses of the faulting stack, innermost first.
    int frameCount = 0;
    uintptr_t frames[64] = {};
};

using FaultHandler = void (*)(const FaultInfo& fault);

// The fault service's backends (whether faults are caught):
//   real      "posix signals"  fatal signals on an alternate stack, the unwinder's backtrace
//   headless  "posix signals"  the same
//   null      "none"           nothing is caught: the system's own handling alone
BackendChoice<bool>& CrashBackends();

// Installs the handler for segmentation faults, bus errors, arithmetic
// faults, illegal instructions and aborts (std::terminate aborts too), on an
// alternate stack. After the handler the fault takes its default course and
// the process dies by the signal. Faults off the installing thread skip it.
// False when it cannot be installed, or the null row is chosen.
bool InstallFaultHandler(FaultHandler handler);
void RemoveFaultHandler();

// The program is position independent, so a raw address means nothing alone: every module of the
// process (the program first) with the address it was loaded at, for addr2line.
using ModuleVisitor = void (*)(const char* path, uintptr_t base, void* data);
void ForEachModule(ModuleVisitor visit, void* data);

// An address as text: its module and offset ("veskaro+0x1a2b"), then the function and source line
// where the debug information tells them. A return address is named by its call. Empty when no module
// holds it.
void DescribeAddress(uintptr_t address, bool isReturn, char* out, size_t size);
// Whether function names can be read (libbacktrace was there to build with).
bool CanNameFunctions();

// Creates a folder; an existing one is fine, failures are ignored.
void MakeFolder(const char* path);

}  // namespace platform
