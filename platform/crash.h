// Fault service: catches the process's fatal signals and describes the fault.
#pragma once

#include <cstdint>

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

// Installs the handler for segmentation faults, bus errors, arithmetic
// faults, illegal instructions and aborts (std::terminate aborts too), on an
// alternate stack. After the handler the fault takes its default course and
// the process dies by the signal. Faults off the installing thread skip it.
bool InstallFaultHandler(FaultHandler handler);
void RemoveFaultHandler();

// Creates a folder; an existing one is fine, failures are ignored.
void MakeFolder(const char* path);

}  // namespace platform
