// The real binary, headless: the whole start-up log with and without "Config.xml", and a clean quit.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameProcess.h"
#include "e2e/LogLines.h"
#include "engine/graphics/Texts.h"
#include "engine/input/Texts.h"
#include "engine/sound/Texts.h"
#include "engine/system/Texts.h"
#include "framework/app/Texts.h"
#include "framework/config/Texts.h"
#include "frontend/scene/Texts.h"
#include "support/TempDir.h"

namespace {

using testsupport::Format;
using testsupport::Lines;
using testsupport::StartsWith;

// Runs the game in dir for a while, closes it as the desktop would, and
// returns its log lines.
std::vector<std::string> RunAndClose(const testsupport::TempDir& dir) {
    testsupport::GameProcess game(dir.Path());
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    game.Signal(SIGTERM);
    testsupport::GameExit exit = game.Wait(std::chrono::seconds(10));
    EXPECT_TRUE(exit.exited);
    EXPECT_EQ(exit.code, 0);
    return Lines(testsupport::ReadFileBytes(dir / "Log.txt"));
}

// Every expected line appears, in this order (other lines may come between).
void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at] != want) {
            ++at;
        }
        ASSERT_LT(at, lines.size()) << "missing or out of order: " << want;
        ++at;
    }
}

void ExpectBanner(const std::vector<std::string>& lines) {
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], Format(apptext::BannerStart, "VESKARO"));
    EXPECT_TRUE(StartsWith(lines[1], "\x81\x40\x81\x40Version [1], Build ["));
    EXPECT_TRUE(StartsWith(lines[2], "\x81\x40\x81\x40Time ["));
    EXPECT_EQ(lines[3], std::string(40, '-'));
}

// From the engine's start to the closing line: in a folder without game data
// the game itself logs one line, the opening's menu file missing (no save
// file is no fault).
void ExpectEngineAndClose(const std::vector<std::string>& lines, size_t engineStart) {
    ASSERT_GT(lines.size(), engineStart + 4);
    EXPECT_EQ(lines[engineStart], Tolm::text::SystemInitBegin);
    EXPECT_EQ(lines[engineStart + 1], Tolm::text::WindowCreateBegin);
    // The test folder has no Data/: the window keeps the system's icon and cursor.
    EXPECT_EQ(lines[engineStart + 2], Format(Tolm::text::WindowIconFailed, "Data/Icon.png"));
    EXPECT_EQ(lines[engineStart + 3], Format(Tolm::text::WindowCursorFailed, "Data/Cursor.png"));
    EXPECT_EQ(lines[engineStart + 4], Tolm::text::WindowCreateDone);
    std::vector<std::string> rest(lines.begin() + static_cast<long>(engineStart), lines.end());
    ExpectInOrder(rest,
                  {Tolm::gfxtext::GraphicsInitBegin, Tolm::gfxtext::GraphicsInitDone, Tolm::soundtext::SoundInitBegin,
                   Tolm::inputtext::InputInitBegin, Tolm::inputtext::InputInitDone, Tolm::text::SystemInitDone});
    size_t n = lines.size();
    EXPECT_EQ(lines[n - 4], Tolm::text::SystemInitDone);
    EXPECT_EQ(lines[n - 3], Tolm::text::Dash40);
    EXPECT_EQ(lines[n - 2], Format(scenetext::MenuLoadFailed, "Data/Menu/Opening.ndx"));
    EXPECT_EQ(lines[n - 1], Format(apptext::BannerEnd, "VESKARO"));
}

}  // namespace

TEST(GameStartup, WithoutConfigFileTheDefaultsRun) {
    testsupport::TempDir dir;
    std::vector<std::string> lines = RunAndClose(dir);
    ExpectBanner(lines);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[4], Format(configtext::LoadBegin, "Config.xml"));
    EXPECT_EQ(lines[5], configtext::LoadFailed);
    ExpectEngineAndClose(lines, 6);
    EXPECT_FALSE(std::filesystem::exists(dir / "Crash"));
    // Nothing is saved at shutdown.
    EXPECT_FALSE(std::filesystem::exists(dir / "SaveData.ndx"));
}

TEST(GameStartup, WithConfigFileItIsReadFirst) {
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "Config.xml",
                                "<System FullScreen=\"false\" BGMVol=\"0.5\" SoundVol=\"0.2\"/>\r\n"
                                "<Debug DrawCollideShape=\"true\"/>\r\n");
    std::vector<std::string> lines = RunAndClose(dir);
    ExpectBanner(lines);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[4], Format(configtext::LoadBegin, "Config.xml"));
    EXPECT_EQ(lines[5], configtext::LoadDone);
    EXPECT_EQ(lines[6], Tolm::text::Dash40);
    ExpectEngineAndClose(lines, 7);
    // The settings file is never written.
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "Config.xml"),
              "<System FullScreen=\"false\" BGMVol=\"0.5\" SoundVol=\"0.2\"/>\r\n"
              "<Debug DrawCollideShape=\"true\"/>\r\n");
}

TEST(GameStartup, AFailedEngineStartStillEndsWithTheClosingLine) {
    testsupport::TempDir dir;
    testsupport::GameProcess game(dir.Path(), {{"SDL_VIDEODRIVER", "no-such-driver"}});
    testsupport::GameExit exit = game.Wait(std::chrono::seconds(10));
    ASSERT_TRUE(exit.exited);
    EXPECT_NE(exit.code, 0);
    std::vector<std::string> lines = Lines(testsupport::ReadFileBytes(dir / "Log.txt"));
    ExpectBanner(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{lines[0], lines[1], lines[2], lines[3],
                                               Format(configtext::LoadBegin, "Config.xml"), configtext::LoadFailed,
                                               Tolm::text::SystemInitBegin, Tolm::text::WindowCreateBegin,
                                               Tolm::text::WindowCreateFailed, Format(apptext::BannerEnd, "VESKARO")}));
}
