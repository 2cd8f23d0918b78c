// The crash report of a program that faults on purpose: log record, folder, log copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/GameProcess.h"
#include "framework/app/Texts.h"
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
