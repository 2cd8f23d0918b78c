// The real game binary, headless: start-up log, frames, quit, closing line, failure exit.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameProcess.h"
#include "e2e/LogLines.h"
#include "engine/system/Texts.h"
#include "framework/app/Texts.h"
#include "framework/config/Texts.h"
#include "support/TempDir.h"

using testsupport::Format;
using testsupport::Lines;
using testsupport::StartsWith;

// Each test starts the real binary in its own temporary folder, waits for it to end and only then
// reads Log.txt, so the checks see the finished log. The first run is closed with SIGTERM and must
// exit with 0; the second gets an unusable video driver and must end by itself with another code.
// The process object is declared after the folder and so destroyed first: when an assertion leaves
// a test early, a child still running is killed before the folder object goes.
TEST(Startup, RunsFramesAndQuitsCleanly) {
    testsupport::TempDir dir;
    testsupport::GameProcess game(dir.Path());
    // Let it run frames, then close it the way the desktop would.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // A SIGTERM that arrived before the game handles it would end the process by the default
    // action, and exited would be false; the sleep above gives it time to start.
    game.Signal(SIGTERM);
    testsupport::GameExit exit = game.Wait(std::chrono::seconds(10));
    // Wait also returns exited=false on timeout, so this stops the test for a hang as well as for
    // death by a signal.
    ASSERT_TRUE(exit.exited);
    EXPECT_EQ(exit.code, 0);

    std::vector<std::string> lines = Lines(testsupport::ReadFileBytes(dir / "Log.txt"));
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], Format(apptext::BannerStart, "VESKARO"));
    // 81 40 is the full-width space in Shift-JIS. Only the prefix is compared here and in the next
    // line; the text after the bracket is left open.
    EXPECT_TRUE(StartsWith(lines[1], "\x81\x40\x81\x40Version [1], Build ["));
    EXPECT_TRUE(StartsWith(lines[2], "\x81\x40\x81\x40Time ["));
    EXPECT_EQ(lines[3], std::string(40, '-'));
    // No "Config.xml" here: its two lines come before the engine's.
    EXPECT_EQ(lines[4], Format(configtext::LoadBegin, "Config.xml"));
    EXPECT_EQ(lines[5], configtext::LoadFailed);
    EXPECT_EQ(lines[6], Tolm::text::SystemInitBegin);
    EXPECT_EQ(lines[7], Tolm::text::WindowCreateBegin);
    EXPECT_EQ(lines[8], Format(Tolm::text::WindowIconFailed, "Data/Icon.png"));
    EXPECT_EQ(lines[9], Format(Tolm::text::WindowCursorFailed, "Data/Cursor.png"));
    EXPECT_EQ(lines[10], Tolm::text::WindowCreateDone);
    bool initDone = false;
    for (const std::string& line : lines) {
        initDone = initDone || line == Tolm::text::SystemInitDone;
    }
    EXPECT_TRUE(initDone);
    EXPECT_EQ(lines.back(), Format(apptext::BannerEnd, "VESKARO"));
}

TEST(Startup, NoVideoDriverLogsFailureAndExitsNonZero) {
    testsupport::TempDir dir;
    testsupport::GameProcess game(dir.Path(), {{"SDL_VIDEODRIVER", "no-such-driver"}});
    testsupport::GameExit exit = game.Wait(std::chrono::seconds(10));
    ASSERT_TRUE(exit.exited);
    EXPECT_NE(exit.code, 0);

    std::vector<std::string> lines = Lines(testsupport::ReadFileBytes(dir / "Log.txt"));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], Format(apptext::BannerStart, "VESKARO"));
    // Counting from the end keeps these checks independent of how many lines come before the
    // engine's. The size check above keeps n - 4 from wrapping below zero.
    size_t n = lines.size();
    EXPECT_EQ(lines[n - 4], Tolm::text::SystemInitBegin);
    EXPECT_EQ(lines[n - 3], Tolm::text::WindowCreateBegin);
    EXPECT_EQ(lines[n - 2], Tolm::text::WindowCreateFailed);
    EXPECT_EQ(lines[n - 1], Format(apptext::BannerEnd, "VESKARO"));
}
