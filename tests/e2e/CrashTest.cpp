// The crash report of a program that faults on purpose: log record, folder, log copy.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>

#include "e2e/GameProcess.h"
#include "e2e/LogLines.h"
#include "framework/app/Texts.h"
#include "platform/crash.h"
#include "support/TempDir.h"

namespace {

std::string OnlyCrashFolder(const std::string& root) {
    std::string found;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/Crash")) {
        found = entry.path().string();
        ++count;
    }
    return count == 1 ? found : "";
}

// The text after a report line's two full-width spaces of indentation, or "" for other lines.
std::string Indented(const std::string& line) {
    const std::string indent = "\x81\x40\x81\x40";
    return testsupport::StartsWith(line, indent) ? line.substr(indent.size()) : "";
}

// What addr2line says of an address of the program.
std::string AddrToLine(const std::string& program, unsigned long long offset) {
    char command[1024];
    std::snprintf(command, sizeof command, "addr2line -f -e '%s' 0x%llx 2>/dev/null", program.c_str(), offset);
    std::string out;
    if (FILE* pipe = popen(command, "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        pclose(pipe);
    }
    return out;
}

}  // namespace

TEST(CrashReport, FaultLeavesRecordFolderAndLogCopy) {
    struct Case {
        const char* argument;
        int signal;
        uint32_t code;
    };
    const Case cases[] = {{"", SIGSEGV, 0xC0000005u}, {"abort", SIGABRT, 0xC0000409u}};
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        testsupport::GameProcess probe(dir.Path(), {}, VESKARO_CRASH_PROBE, c.argument);
        testsupport::GameExit exit = probe.Wait(std::chrono::seconds(20));
        EXPECT_FALSE(exit.exited) << c.argument;
        EXPECT_EQ(exit.code, c.signal) << c.argument;

        std::string log = testsupport::ReadFileBytes(dir / "Log.txt");
        char banner[128];
        std::snprintf(banner, sizeof banner, apptext::BannerCrash, "VESKARO");
        EXPECT_NE(log.find(banner), std::string::npos);
        char codeLine[64];
        std::snprintf(codeLine, sizeof codeLine, apptext::CrashCode, static_cast<unsigned>(c.code));
        EXPECT_NE(log.find(std::string(codeLine) + "\n"), std::string::npos) << c.argument;
        EXPECT_NE(log.find(apptext::CrashStackHeading), std::string::npos);
        // The report writes nothing after the trace's dash line.
        const std::string dashes = std::string(40, '-') + "\n";
        ASSERT_GE(log.size(), dashes.size());
        EXPECT_EQ(log.substr(log.size() - dashes.size()), dashes);

        std::string folder = OnlyCrashFolder(dir.Path());
        ASSERT_FALSE(folder.empty());
        EXPECT_EQ(testsupport::ReadFileBytes(folder + "/Log.txt"), log);
        std::string snapshot = testsupport::ReadFileBytes(folder + "/Snapshot.bmp");
        ASSERT_GE(snapshot.size(), 54u + 1024u * 768u * 3u) << c.argument;
        EXPECT_EQ(snapshot.substr(0, 2), "BM");
    }
}

TEST(CrashReport, TraceNamesModulesAndTheirLoadAddresses) {
    testsupport::TempDir dir;
    testsupport::GameProcess probe(dir.Path(), {}, VESKARO_CRASH_PROBE);
    testsupport::GameExit exit = probe.Wait(std::chrono::seconds(20));
    ASSERT_FALSE(exit.exited);
    std::vector<std::string> lines = testsupport::Lines(testsupport::ReadFileBytes(dir / "Log.txt"));

    // The fault address, its place, and the modules with their load addresses.
    unsigned long long address = 0;
    std::string where;
    std::string program;
    unsigned long long base = 0;
    bool inModules = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (std::sscanf(lines[i].c_str(), apptext::CrashAddress, reinterpret_cast<void**>(&address)) == 1 &&
            i + 1 < lines.size()) {
            where = Indented(lines[i + 1]);
        }
        if (lines[i] == apptext::CrashModulesHeading) {
            inModules = true;
            continue;
        }
        char path[512];
        unsigned long long start = 0;
        if (inModules && std::sscanf(Indented(lines[i]).c_str(), "%llx %511s", &start, path) == 2 &&
            std::string(path).find("crash_probe") != std::string::npos) {
            program = path;
            base = start;
        }
    }
    ASSERT_NE(address, 0u);
    ASSERT_FALSE(program.empty()) << "the program is not among the modules";
    EXPECT_TRUE(testsupport::StartsWith(where, "crash_probe+0x")) << where;
    // The load address turns the raw one into a place addr2line finds.
    unsigned long long offset = address - base;
    char expected[64];
    std::snprintf(expected, sizeof expected, "crash_probe+0x%llx", offset);
    EXPECT_TRUE(testsupport::StartsWith(where, expected)) << where;
    std::string resolved = AddrToLine(program, offset);
    if (!resolved.empty()) {
        EXPECT_NE(resolved.find("main"), std::string::npos) << resolved;
        EXPECT_NE(resolved.find("crash_probe.cpp:"), std::string::npos) << resolved;
    }
    if (platform::CanNameFunctions()) {
        EXPECT_NE(where.find(" main ("), std::string::npos) << where;
        EXPECT_NE(where.find("crash_probe.cpp:"), std::string::npos) << where;
    }
}

// The report of a probe that faults one way: the record in the log, ended by the dash line,
// and its copy in the one crash folder (empty when there is none).
std::string ExpectReport(const std::string& root, const char* mode) {
    std::string log = testsupport::ReadFileBytes(root + "/Log.txt");
    char banner[128];
    std::snprintf(banner, sizeof banner, apptext::BannerCrash, "VESKARO");
    EXPECT_NE(log.find(banner), std::string::npos) << mode;
    EXPECT_NE(log.find(apptext::CrashStackHeading), std::string::npos) << mode;
    EXPECT_NE(log.find(apptext::CrashModulesHeading), std::string::npos) << mode;
    const std::string dashes = std::string(40, '-') + "\n";
    EXPECT_TRUE(log.size() >= dashes.size() && log.substr(log.size() - dashes.size()) == dashes) << mode;
    std::string folder = OnlyCrashFolder(root);
    EXPECT_FALSE(folder.empty()) << mode;
    if (!folder.empty()) {
        EXPECT_EQ(testsupport::ReadFileBytes(folder + "/Log.txt"), log) << mode;
    }
    return folder;
}

struct TimedExit {
    testsupport::GameExit exit;
    double seconds = 0;
};

TimedExit RunProbe(const std::string& folder, const char* mode) {
    auto start = std::chrono::steady_clock::now();
    testsupport::GameProcess probe(folder, {}, VESKARO_CRASH_PROBE, mode);
    TimedExit r;
    r.exit = probe.Wait(std::chrono::seconds(30));
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

// Heap corruption found by the allocator aborts with its lock taken: a report that allocates
// would wait for ever. The probe's allocator blocks every call from the fault on; the record
// and the log copy still come, and the process ends (a graphics driver that allocates while
// reading the picture is ended by the watchdog, and leaves no snapshot).
TEST(CrashReport, AFaultWithTheAllocatorLockedIsStillReported) {
    testsupport::TempDir dir;
    TimedExit r = RunProbe(dir.Path(), "heap");
    if (r.exit.exited && r.exit.code == 77) {
        GTEST_SKIP() << "the sanitizer owns the allocator";
    }
    ASSERT_FALSE(r.exit.exited) << r.exit.code;
    EXPECT_TRUE(r.exit.code == SIGSEGV || r.exit.code == SIGALRM) << r.exit.code;
    EXPECT_LT(r.seconds, platform::kFaultWatchdogSeconds + 10.0);
    std::string folder = ExpectReport(dir.Path(), "heap");
    std::string snapshot = testsupport::ReadFileBytes(folder + "/Snapshot.bmp");
    if (r.exit.code == SIGALRM) {
        EXPECT_FALSE(std::filesystem::exists(folder + "/Snapshot.bmp"));
    } else {
        EXPECT_EQ(snapshot.size(), 54u + 1024u * 768u * 3u);
    }
}

// The audio callback or a driver thread may fault too: it is reported, without the snapshot
// (the graphics context belongs to the main thread).
TEST(CrashReport, AFaultOnAnotherThreadIsReported) {
    testsupport::TempDir dir;
    TimedExit r = RunProbe(dir.Path(), "thread");
    EXPECT_FALSE(r.exit.exited);
    EXPECT_EQ(r.exit.code, SIGSEGV);
    std::string folder = ExpectReport(dir.Path(), "thread");
    char codeLine[64];
    std::snprintf(codeLine, sizeof codeLine, apptext::CrashCode, 0xC0000005u);
    EXPECT_NE(testsupport::ReadFileBytes(dir / "Log.txt").find(codeLine), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder + "/Snapshot.bmp"));
}

// Whatever the report waits on, the process dies within a few seconds of the fault.
TEST(CrashReport, AReportThatHangsIsEndedByTheWatchdog) {
    testsupport::TempDir dir;
    TimedExit r = RunProbe(dir.Path(), "hang");
    EXPECT_FALSE(r.exit.exited);
    EXPECT_EQ(r.exit.code, SIGALRM);
    EXPECT_GE(r.seconds, platform::kFaultWatchdogSeconds - 1.0);
    EXPECT_LT(r.seconds, platform::kFaultWatchdogSeconds + 10.0);
    // The scene's dump comes last: everything else is in place.
    std::string folder = ExpectReport(dir.Path(), "hang");
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "/Snapshot.bmp").size(), 54u + 1024u * 768u * 3u);
}

TEST(CrashReport, TheNullRowCatchesNothing) {
    testsupport::TempDir dir;
    testsupport::GameProcess probe(dir.Path(), {{platform::kBackendVariable, "null"}}, VESKARO_CRASH_PROBE);
    testsupport::GameExit exit = probe.Wait(std::chrono::seconds(20));
    // Ended by the system's own handling (the sanitizer's, in its builds).
    EXPECT_FALSE(exit.exited);
    std::string log = testsupport::ReadFileBytes(dir / "Log.txt");
    EXPECT_NE(log.find("probe start"), std::string::npos);
    EXPECT_EQ(log.find(apptext::CrashStackHeading), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "Crash"));
}
