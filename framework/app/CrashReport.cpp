// Crash report: log the fault, make the folder, copy the log, snapshot. It runs in a signal
// handler, perhaps with the allocator's lock left taken by the fault: lines are made on the
// stack and written with system calls, the snapshot's buffers were set aside at Install, and
// nothing here allocates, uses stdio or takes a lock. A watchdog ends a report that hangs.
#include "framework/app/CrashReport.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "engine/core/FilePath.h"
#include "engine/core/ShiftJis.h"
#include "engine/graphics/Graphics.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/Texts.h"
#include "framework/app/CrashText.h"
#include "framework/app/Texts.h"
#include "platform/crash.h"

namespace crashreport {

namespace {

const char* g_title = "";
DumpTarget g_dumpTarget = nullptr;
// The log's native path, taken at Install: finding it needs the allocator.
char g_logPath[1024] = {};

// One log line as Tolm::WriteLog makes it: cut at 1022 bytes, never inside a character.
void Line(int fd, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Line(int fd, const char* format, ...) {
    char buffer[Tolm::kLogLineBuffer];
    va_list args;
    va_start(args, format);
    size_t n = FormatCrashTextV(buffer, Tolm::kLogLineBuffer - 1, format, args);
    va_end(args);
    size_t length = Tolm::SjisSafeCut(buffer, n, Tolm::kLogLineBuffer - 2);
    buffer[length] = '\n';
    platform::FaultWrite(fd, buffer, length + 1);
}

void WriteRecord(int fd, const platform::FaultInfo& fault) {
    Line(fd, apptext::BannerCrash, g_title);
    Line(fd, apptext::CrashCode, fault.code);
    Line(fd, apptext::CrashFlags, fault.flags);
    Line(fd, apptext::CrashAddress, reinterpret_cast<void*>(fault.address));
    // Where it is, as module and offset (and function, when it can be read).
    char where[1024];
    platform::DescribeAddress(fault.address, false, where, sizeof where);
    if (where[0] != '\0') {
        Line(fd, apptext::CrashWhere, where);
    }
    for (int i = 0; i < fault.parameterCount; ++i) {
        Line(fd, apptext::CrashParameter, i, static_cast<unsigned long long>(fault.parameters[i]));
    }
    Line(fd, "%s", apptext::CrashStackHeading);
    for (int i = 0; i < fault.frameCount; ++i) {
        if (fault.frames[i] == 0) {
            break;
        }
        platform::DescribeAddress(fault.frames[i], true, where, sizeof where);
        if (where[0] != '\0') {
            Line(fd, apptext::CrashFrameNamed, static_cast<unsigned long long>(fault.frames[i]), where);
        } else {
            Line(fd, apptext::CrashFrame, static_cast<unsigned long long>(fault.frames[i]));
        }
    }
    // Load addresses turn the raw ones above into places addr2line can find.
    Line(fd, "%s", apptext::CrashModulesHeading);
    platform::ForEachModule(
        [](const char* path, uintptr_t base, void* data) {
            Line(*static_cast<int*>(data), apptext::CrashModule, static_cast<unsigned long long>(base), path);
        },
        &fd);
    Line(fd, "%s", Tolm::text::Dash40);
}

// The snapshot file, opened at the first write: a driver that hangs while reading the
// picture (it may allocate) leaves no empty file behind.
struct SnapshotFile {
    const char* path;
    int fd = -1;
};

bool WriteToSnapshot(const void* data, size_t size, void* context) {
    auto* file = static_cast<SnapshotFile*>(context);
    if (file->fd < 0) {
        file->fd = platform::FaultOpen(file->path, false);
    }
    return file->fd >= 0 && platform::FaultWrite(file->fd, data, size);
}

void OnFault(const platform::FaultInfo& fault) {
    int log = platform::FaultOpen(g_logPath, true);
    if (log >= 0) {
        WriteRecord(log, fault);
        platform::FaultClose(log);
    }

    platform::FaultTime t = platform::FaultLocalTime();
    char folder[64];
    FormatCrashText(folder, sizeof folder, "Crash/%04d_%02d_%02d_%02d_%02d_%02d", t.year, t.month, t.day, t.hour,
                    t.minute, t.second);
    platform::MakeFolder("Crash");
    platform::MakeFolder(folder);
    char path[96];
    FormatCrashText(path, sizeof path, "%s/%s", folder, "Log.txt");
    platform::FaultCopyFile(g_logPath, path);
    // The picture and the scene belong to the main thread: the graphics context is current
    // there alone, and the scene runs on it.
    if (!fault.onInstallingThread) {
        return;
    }
    if (Tolm::Graphics* graphics = Tolm::System::GetGraphics()) {
        FormatCrashText(path, sizeof path, "%s/Snapshot.bmp", folder);
        SnapshotFile snapshot{path};
        graphics->WriteCrashSnapshot(WriteToSnapshot, &snapshot);
        platform::FaultClose(snapshot.fd);
    }
    if (g_dumpTarget != nullptr) {
        g_dumpTarget(folder);
    }
}

}  // namespace

void Install(const char* title) {
    g_title = title ? title : "";
    std::string log = Tolm::NativePath(Tolm::GetLogPath());
    size_t n = log.size() < sizeof g_logPath - 1 ? log.size() : sizeof g_logPath - 1;
    std::memcpy(g_logPath, log.data(), n);
    g_logPath[n] = '\0';
    if (Tolm::Graphics* graphics = Tolm::System::GetGraphics()) {
        graphics->ReserveCrashSnapshot();
    }
    platform::InstallFaultHandler(OnFault);
}

void Remove() {
    platform::RemoveFaultHandler();
}

void SetDumpTarget(DumpTarget target) {
    g_dumpTarget = target;
}

}  // namespace crashreport
