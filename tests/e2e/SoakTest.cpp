// The soak: 10,000 frames of the real game played headless through its menus and missions by the test
// pilot, paused and resumed, a mission left through the pause menu, then closed. Under the sanitizer
// build this is the run that must end without a report (a report or a leak fails the exit code).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"
#include "e2e/LogLines.h"
#include "e2e/PlayRun.h"
#include "framework/app/Texts.h"
#include "frontend/savedata/SaveData.h"
#include "support/TempDir.h"

namespace {

constexpr int kFrames = 10000;

TEST(Soak, TenThousandFramesOfPlayEndCleanly) {
    testsupport::TempDir dir;
    playrun::PrepareFolder(dir, playrun::SoakScript(kFrames, playrun::kSoakPauseFrom, playrun::kSoakRetireAt));
    testsupport::GameProcess game(dir.Path(), playrun::PlayEnvironment());
    // Sanitized and on a shared machine's software GL, the frames still take minutes, not more.
    const testsupport::GameExit exit = game.Wait(std::chrono::minutes(25));
    const std::vector<std::string> lines = testsupport::Lines(testsupport::ReadFileBytes(dir / "Log.txt"));
    ASSERT_TRUE(exit.exited) << "ended by signal " << exit.code << " (a sanitizer report aborts)";
    EXPECT_EQ(exit.code, 0) << "a sanitizer report or a leak sets the exit code";
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), testsupport::Format(apptext::BannerEnd, "VESKARO"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Crash"));

    // What was played: the tutorial cleared and missions after it through selection (in the
    // shipped content's run: the first and second, the second retired once and flown again).
    SaveData save;
    save.SetFolder(dir.Path());
    ASSERT_TRUE(save.Load());
    const MissionRecord* tutorial = save.GetMissions().Find("Tutorial");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_GE(tutorial->clear, 1);
    EXPECT_GE(save.GetMissions().size(), 2u) << "no mission after the tutorial was flown to its end";
}

}  // namespace
