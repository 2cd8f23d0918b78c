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
    // Whether the thread that faulted installed the handler (the game's main thread, the one
    // holding the graphics context).
    bool onInstallingThread = true;
};

using FaultHandler = void (*)(const FaultInfo& fault);

// The fault service's backends (whether faults are caught):
//   real      "posix signals"  fatal signals on an alternate stack, the unwinder's backtrace
//   headless  "posix signals"  the same
//   null      "none"           nothing is caught: the system's own handling alone
BackendChoice<bool>& CrashBackends();

// The handler runs at most once. From its start a watchdog ends the process by SIGALRM
// after this many seconds, whatever the handler is doing (waiting on a lock the fault left
// taken, say).
constexpr unsigned kFaultWatchdogSeconds = 5;

// Installs the handler for segmentation faults, bus errors, arithmetic
// faults, illegal instructions and aborts (std::terminate aborts too), on an
// alternate stack for the installing thread. A fault on any thread runs it; a
// second thread that faults meanwhile waits for the process to end. After the
// handler the fault takes its default course and the process dies by the signal.
// The handler runs in a signal handler: it may use only what is safe there (the
// Fault* functions below, nothing that allocates, no stdio).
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

// Files for the fault path, by native path, through the system calls alone. FaultOpen
// appends to the file (made when missing) or replaces it; -1 when it cannot be opened.
int FaultOpen(const char* path, bool append);
// Every byte, retrying short writes; false on a failure.
bool FaultWrite(int fd, const void* data, size_t size);
void FaultClose(int fd);
// Copies a file through a buffer on the stack; false when either side fails.
bool FaultCopyFile(const char* from, const char* to);

// The local time from the system clock and the zone offset read when the handler was
// installed (a change of the offset since then is not seen).
struct FaultTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
FaultTime FaultLocalTime();

}  // namespace platform
