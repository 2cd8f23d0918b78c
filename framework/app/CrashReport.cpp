// Crash report: log the fault, make the folder, snapshot, copy the log.
#include "framework/app/CrashReport.h"

#include <cstdio>

#include "engine/core/FilePath.h"
#include "engine/graphics/Graphics.h"
#include "engine/system/LocalTime.h"
#include "engine/system/Log.h"
#include "engine/system/ScopedFile.h"
#include "engine/system/System.h"
#include "engine/system/Texts.h"
#include "framework/app/Texts.h"
#include "platform/crash.h"

namespace crashreport {

namespace {

const char* g_title = "";
DumpTarget g_dumpTarget = nullptr;

void CopyFile(const char* from, const char* to) {
    Tolm::ScopedFile in(Tolm::OpenFile(from, "rb"));
    if (!in) {
        return;
    }
    Tolm::ScopedFile out(Tolm::OpenFile(to, "wb"));
    if (!out) {
        return;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in.Get())) > 0) {
        if (std::fwrite(buffer, 1, n, out.Get()) != n) {
            return;
        }
    }
}

void OnFault(const platform::FaultInfo& fault) {
    Tolm::WriteLog(apptext::BannerCrash, g_title);
    Tolm::WriteLog(apptext::CrashCode, fault.code);
    Tolm::WriteLog(apptext::CrashFlags, fault.flags);
    Tolm::WriteLog(apptext::CrashAddress, reinterpret_cast<void*>(fault.address));
    // Where it is, as module and offset (and function, when it can be read).
    char where[1024];
    platform::DescribeAddress(fault.address, false, where, sizeof where);
    if (where[0] != '\0') {
        Tolm::WriteLog(apptext::CrashWhere, where);
    }
    for (int i = 0; i < fault.parameterCount; ++i) {
        Tolm::WriteLog(apptext::CrashParameter, i, static_cast<unsigned long long>(fault.parameters[i]));
    }
    Tolm::WriteLog("%s", apptext::CrashStackHeading);
    for (int i = 0; i < fault.frameCount; ++i) {
        if (fault.frames[i] == 0) {
            break;
        }
        platform::DescribeAddress(fault.frames[i], true, where, sizeof where);
        if (where[0] != '\0') {
            Tolm::WriteLog(apptext::CrashFrameNamed, static_cast<unsigned long long>(fault.frames[i]), where);
        } else {
            Tolm::WriteLog(apptext::CrashFrame, static_cast<unsigned long long>(fault.frames[i]));
        }
    }
    // Load addresses turn the raw ones above into places addr2line can find.
    Tolm::WriteLog("%s", apptext::CrashModulesHeading);
    platform::ForEachModule(
        [](const char* path, uintptr_t base, void*) {
            Tolm::WriteLog(apptext::CrashModule, static_cast<unsigned long long>(base), path);
        },
        nullptr);
    Tolm::WriteLog("%s", Tolm::text::Dash40);

    Tolm::LocalTime t = Tolm::GetLocalTime();
    char folder[64];
    std::snprintf(folder, sizeof folder, "Crash/%04d_%02d_%02d_%02d_%02d_%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    platform::MakeFolder("Crash");
    platform::MakeFolder(folder);
    if (g_dumpTarget != nullptr) {
        g_dumpTarget(folder);
    }
    if (Tolm::Graphics* graphics = Tolm::System::GetGraphics()) {
        char path[96];
        std::snprintf(path, sizeof path, "%s/Snapshot.bmp", folder);
        graphics->SaveSnapshot(path);
    }
    char copy[96];
    std::snprintf(copy, sizeof copy, "%s/%s", folder, "Log.txt");
    CopyFile(Tolm::GetLogPath(), copy);
}

}  // namespace

void Install(const char* title) {
    g_title = title ? title : "";
    platform::InstallFaultHandler(OnFault);
}

void Remove() {
    platform::RemoveFaultHandler();
}

void SetDumpTarget(DumpTarget target) {
    g_dumpTarget = target;
}

}  // namespace crashreport
