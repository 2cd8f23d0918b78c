// The whole game from a fresh save to the ending: the real binary, headless and unpaced, through its
// own scenes and input path (the scripted input with the test pilot at the keys), until the ending has
// been saved; then closed as the desktop would. The save file must hold the Ending flag and a cleared
// record of every mission the mission list names.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameProcess.h"
#include "e2e/LogLines.h"
#include "e2e/PlayRun.h"
#include "framework/app/Texts.h"
#include "frontend/mission_list/MissionList.h"
#include "frontend/savedata/SaveData.h"
#include "support/Sanitized.h"
#include "support/TempDir.h"

namespace {

// Far past what the pilot needs; the test ends the run once the ending is saved.
constexpr int kFrameLimit = 400000;
constexpr auto kWallLimit = std::chrono::minutes(40);

bool EndingSaved(const testsupport::TempDir& dir) {
    if (!std::filesystem::exists(dir / SaveData::kFileName)) {
        return false;
    }
    SaveData save;
    save.SetFolder(dir.Path());
    return save.Load() && save.IsEnding();
}

std::string Tail(const std::vector<std::string>& lines, size_t n) {
    std::string out;
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) {
        out += lines[i] + "\n";
    }
    return out;
}

TEST(PlayThrough, FromAFreshSaveToTheEnding) {
#ifdef VESKARO_SANITIZED
    GTEST_SKIP() << "the soak covers the sanitizer build; the whole game there would outlast CI";
#endif
    testsupport::TempDir dir;
    playrun::PrepareFolder(dir, "at " + std::to_string(kFrameLimit) + " quit\n");
    testsupport::GameProcess game(dir.Path(), playrun::PlayEnvironment());
    const auto deadline = std::chrono::steady_clock::now() + kWallLimit;
    testsupport::GameExit exit;
    bool ending = false;
    while (std::chrono::steady_clock::now() < deadline) {
        exit = game.Wait(std::chrono::seconds(2));
        if (exit.code != -1 || exit.exited) {
            break;  // it ended by itself: too early
        }
        if (EndingSaved(dir)) {
            ending = true;
            break;
        }
    }
    const std::vector<std::string> before = testsupport::Lines(testsupport::ReadFileBytes(dir / "Log.txt"));
    ASSERT_TRUE(ending) << "no ending saved; the log ends:\n" << Tail(before, 30);
    // The ending goes on to the debriefing and selection; then the window is closed.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    game.Signal(SIGTERM);
    exit = game.Wait(std::chrono::seconds(30));
    ASSERT_TRUE(exit.exited);
    EXPECT_EQ(exit.code, 0);
    const std::vector<std::string> lines = testsupport::Lines(testsupport::ReadFileBytes(dir / "Log.txt"));
    EXPECT_EQ(lines.back(), testsupport::Format(apptext::BannerEnd, "VESKARO"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Crash"));

    SaveData save;
    save.SetFolder(dir.Path());
    ASSERT_TRUE(save.Load());
    EXPECT_TRUE(save.IsEnding());
    MissionList list;
    ASSERT_TRUE(list.Load((playrun::SourceDir() / kMissionListPath).c_str()));
    ASSERT_FALSE(list.GetEntries().empty());
    for (const MissionEntry& entry : list.GetEntries()) {
        const MissionRecord* record = save.GetMissions().Find(MissionKeyOfPath(entry.path));
        ASSERT_NE(record, nullptr) << entry.path << " was never flown to its end";
        EXPECT_GE(record->clear, 1) << entry.path;
        EXPECT_GE(record->achieveLevel, 1) << entry.path;
    }
    EXPECT_GE(save.GetSortieCount(), static_cast<int>(list.GetEntries().size()));
    std::printf("play-through: %d sorties, %d medals in all, %d frames in missions\n", save.GetSortieCount(),
                save.GetMedalTotal(), save.GetFrameCount());
}

}  // namespace
