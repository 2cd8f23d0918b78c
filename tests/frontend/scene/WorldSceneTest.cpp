// The world scene's ways out, scripted: "Clear", "Clear" of the last mission, "GameOver", "Exit" from the
// pause, and missions that cannot start; what each leaves in the save file and the next scene.
#include <gtest/gtest.h>

#include <string>

#include "framework/app/GameRoot.h"
#include "framework/effect/EffectManager.h"
#include "framework/effect/EffectResource.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/SceneManager.h"
#include "frontend/mission_list/MissionSelector.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/scene/EndingScene.h"
#include "frontend/scene/MenuScene.h"
#include "frontend/scene/ResultScene.h"
#include "frontend/scene/SelectScene.h"
#include "frontend/scene/Texts.h"
#include "frontend/scene/WorldScene.h"
#include "frontend/support/GameHarness.h"
#include "world/core/World.h"
#include "world/core/WorldPause.h"
#include "world/evaluation/EvaluationManager.h"

namespace {

using fronttest::GameHarness;

// Flies missions in the real world scene, ends them by exit code, and checks the next scene, the
// medals, the mission records and the save file. Fly brings the game to a running mission, the
// test raises achievements or calls Exit on the world, and FinishWorld runs frames until the
// following scene is queued but not yet entered. Checks made at that point see what the world
// scene itself left behind, before the next scene can write the save or touch the effects.
// RunUntil then enters the next scene, whose own data is examined.
constexpr const char* kBridge = "Data/Mission/M02.ndx";
constexpr const char* kLast = "Data/Mission/M03.ndx";

// The save file as the game would read it.
SaveData ReadSave(const GameHarness& h) {
    // A new object loaded from disk on each call, so the tests compare what was really written and
    // not the game's state in memory.
    SaveData save;
    save.SetFolder(h.Folder());
    save.Load();
    return save;
}

// A save in which the tutorial and the bridge are cleared: every mission is open.
fronttest::SaveState Opened() {
    fronttest::SaveState state;
    // M03 has no entry, so a record for it found later must have been made by the flight.
    state.missions = {{"Tutorial", 1, 1, 1, 1, 4}, {"M02", 1}};
    // The two medal counts differ on purpose for the checks: a gain of 2 must give 9 and 11, and
    // mixing up the counters would show.
    state.medals = 7;
    state.medalTotal = 9;
    return state;
}

class WorldSceneTest : public ::testing::Test {
protected:
    // Starts the game on the save and flies the mission from its launch record.
    void Fly(const fronttest::SaveState& state, const std::string& mission, bool last) {
        h_.WriteSave(fronttest::SaveText(state));
        h_.Start();
        h_.Frames(2);
        h_.Go(new WorldScene(Launch(mission, last)));
        // The ASSERT macros compile only in a function that returns void, which is why the
        // fixture's helpers that use them return nothing.
        ASSERT_TRUE(h_.RunUntil("World", 5));
        h_.Frames(30);  // past the fade-in
        ASSERT_NE(h_.CurrentWorld(), nullptr);
    }
    // last is passed in by the caller; in these tests it is what turns a "Clear" into the ending
    // instead of the plain result.
    static MissionSetup Launch(const std::string& mission, bool last) {
        MissionSetup setup;
        setup.worldPath = "Data/World/World.ndx";
        setup.playerPath = "Data/Player/Player.ndx";
        setup.missionPath = mission;
        setup.last = last;
        return setup;
    }
    EvaluationManager* Evaluation() const { return h_.CurrentWorld()->FindTask<EvaluationManager>(); }
    // Runs until the world has finished and queued the next scene; that scene's name.
    std::string FinishWorld() {
        // The loop stops in the frame that queues a scene. If nothing is queued within 60 frames
        // the result is an empty string, which matches no expected scene name.
        SceneManager* scenes = GetGameRoot()->GetSceneManager();
        for (int i = 0; i < 60 && scenes->GetPending() == nullptr; ++i) {
            h_.Frame();
        }
        return scenes->GetPending() != nullptr ? scenes->GetPending()->GetName().ToString() : "";
    }
    // One long effect running, as a mission would leave it.
    void StartEffect() {
        ResourceManager* resources = GetGameRoot()->GetResourceManager();
        effect_ = resources->GetResource<EffectResource>("Data/Effect/Glow.ndx");
        ASSERT_NE(effect_, nullptr);
        // The test keeps its own reference to the resource in effect_ while the effect is running;
        // TearDown gives it back.
        GetGameRoot()->GetEffectManager()->Create(effect_->Get(), Tolm::kIdentityMatrix);
        h_.Frame();
        ASSERT_EQ(GetGameRoot()->GetEffectManager()->ActiveCount(), 1u);
    }
    // Runs before the fixture's members are destroyed, so the game root still exists here. The
    // running effects are cleared before the resource is released, so that none is left using it.
    // Tests that never called StartEffect have a null effect_ and skip this.
    void TearDown() override {
        if (effect_ != nullptr) {
            GetGameRoot()->GetEffectManager()->Clear();
            effect_->Release();
        }
    }

    GameHarness h_;
    EffectResource* effect_ = nullptr;
};

TEST_F(WorldSceneTest, ClearWritesTheSaveAndShowsTheResultWithItsMedals) {
    Fly(Opened(), kBridge, false);
    // Two raises from a record that starts without achievements become achieveLevel 2 and two
    // achievement medals below.
    Evaluation()->RaiseAchievement();
    Evaluation()->RaiseAchievement();
    Evaluation()->Record(ReplayEvent::PlayerPosition, 10.0f, 20.0f);
    h_.Frames(5);
    StartEffect();
    h_.CurrentWorld()->Exit("Clear");
    EXPECT_EQ(FinishWorld(), "Result");
    // The mission's effects end with it, before the next scene enters.
    EXPECT_EQ(GetGameRoot()->GetEffectManager()->ActiveCount(), 0u);

    SaveData save = ReadSave(h_);
    const MissionRecord* record = save.GetMissions().Find("M02");
    ASSERT_NE(record, nullptr);
    // The save started with one clear of M02, so this flight makes it 2.
    EXPECT_EQ(record->clear, 2);
    EXPECT_EQ(record->achieveLevel, 2);
    EXPECT_EQ(save.GetSortieCount(), 1);

    ASSERT_TRUE(h_.RunUntil("Result", 2));
    const MissionResult& result = static_cast<ResultScene*>(h_.Current())->GetResult();
    EXPECT_EQ(result.missionPath, kBridge);
    EXPECT_TRUE(result.cleared);
    EXPECT_FALSE(result.goToEnding);
    EXPECT_EQ(result.achieveMedals, 2);  // the two stages gained
    // The craft's life and fuel grades add theirs; every medal gained is stored.
    EXPECT_GE(result.totalMedals, result.achieveMedals);
    EXPECT_EQ(save.GetMedalNum(), 7 + result.totalMedals);
    EXPECT_EQ(save.GetMedalTotal(), 9 + result.totalMedals);
    EXPECT_EQ(result.evaluation.achievement, 2);
    // The replay must hold one entry for each counted frame, including those in which the test
    // recorded nothing.
    EXPECT_EQ(result.evaluation.replay.size(), static_cast<size_t>(result.evaluation.frames));
}

TEST_F(WorldSceneTest, ClearOfTheLastMissionGoesToTheEndingAndItsExitSavesTheFlag) {
    Fly(Opened(), kLast, true);
    h_.CurrentWorld()->Exit("Clear");
    EXPECT_EQ(FinishWorld(), "Ending");
    SaveData save = ReadSave(h_);
    ASSERT_NE(save.GetMissions().Find("M03"), nullptr);
    EXPECT_EQ(save.GetMissions().Find("M03")->clear, 1);
    // The flag is still off although the last mission is cleared and stored; it is the ending's
    // own exit that sets it.
    EXPECT_FALSE(save.IsEnding());

    ASSERT_TRUE(h_.RunUntil("Ending", 2));
    const MissionResult& result = static_cast<EndingScene*>(h_.Current())->GetResult();
    EXPECT_TRUE(result.cleared);
    EXPECT_TRUE(result.goToEnding);
    h_.Press({.ok = true});
    // The ending fades for 60 frames before it hands over, so 80 frames leave some room.
    ASSERT_TRUE(h_.RunUntil("Result", 80));
    EXPECT_TRUE(ReadSave(h_).IsEnding());
    // The ending passes its result on, so the debriefing still knows that the ending was reached.
    EXPECT_TRUE(static_cast<ResultScene*>(h_.Current())->GetResult().goToEnding);
}

TEST_F(WorldSceneTest, GameOverInTheLastMissionIsStoredAndShownNotEnded) {
    // last is true here as well, so the exit code alone makes the difference from the test above.
    Fly(Opened(), kLast, true);
    Evaluation()->RaiseAchievement();
    h_.CurrentWorld()->Exit("GameOver");
    EXPECT_EQ(FinishWorld(), "Result");
    SaveData save = ReadSave(h_);
    const MissionRecord* record = save.GetMissions().Find("M03");
    ASSERT_NE(record, nullptr);
    // The failed flight still creates a record and counts as a sortie, with its achievement kept
    // but no clear added.
    EXPECT_EQ(record->clear, 0);
    EXPECT_EQ(record->achieveLevel, 1);
    EXPECT_EQ(save.GetSortieCount(), 1);
    ASSERT_TRUE(h_.RunUntil("Result", 2));
    const MissionResult& result = static_cast<ResultScene*>(h_.Current())->GetResult();
    EXPECT_FALSE(result.cleared);
    EXPECT_FALSE(result.goToEnding);
}

TEST_F(WorldSceneTest, ExitFromThePauseReturnsToSelectionWithTheMissionPreselectedAndNothingStored) {
    Fly(Opened(), kBridge, false);
    // Taken after Fly, so the later comparison covers just the pause and the exit, whatever was
    // written on the way in.
    const std::string before = h_.SaveText();
    StartEffect();
    h_.Press({.pause = true});
    ASSERT_TRUE(h_.CurrentWorld()->FindTask<WorldPause>()->IsPaused());
    h_.Press({.ok = true});
    // The world is still current after the key press, so its exit code can be read before
    // FinishWorld runs it to its end.
    EXPECT_EQ(h_.CurrentWorld()->GetExitCode(), Tolm::NameKey("Exit"));
    EXPECT_EQ(FinishWorld(), "Select");
    EXPECT_EQ(GetGameRoot()->GetEffectManager()->ActiveCount(), 0u);
    // Not written by the world scene.
    EXPECT_EQ(h_.SaveText(), before);

    ASSERT_TRUE(h_.RunUntil("Select", 2));
    auto* select = static_cast<SelectScene*>(h_.Current());
    ASSERT_NE(select->GetMissions()->GetSelected(), nullptr);
    EXPECT_EQ(select->GetMissions()->GetSelected()->path, kBridge);
    // Selection writes the save on entry; the mission is as if never flown.
    SaveData save = ReadSave(h_);
    EXPECT_EQ(save.GetSortieCount(), 0);
    EXPECT_EQ(save.GetMissions().Find("M02")->clear, 1);
    EXPECT_EQ(save.GetSelectMission(), kBridge);
}

// Does not use Fly, which insists on a running world; here "World" is entered and left again
// without one.
TEST_F(WorldSceneTest, AWorldFileThatCannotBeReadLeavesForSelectionWithTheSaveUntouched) {
    h_.WriteSave(fronttest::SaveText(Opened()));
    h_.Start();
    h_.Frames(2);
    MissionSetup setup = Launch(kBridge, false);
    setup.worldPath = "Data/World/Missing.ndx";
    h_.Go(new WorldScene(setup));
    ASSERT_TRUE(h_.RunUntil("Select", 5));
    EXPECT_EQ(h_.Entered(), (std::vector<std::string>{"Opening", "World", "Select"}));
    char line[256];
    std::snprintf(line, sizeof line, scenetext::WorldStartFailed, kBridge);
    EXPECT_EQ(h_.CountLog(line), 1);
    EXPECT_EQ(ReadSave(h_).GetSortieCount(), 0);
    // Still the tutorial and M02 alone: the failed start added no record.
    EXPECT_EQ(ReadSave(h_).GetMissions().size(), 2u);
}

TEST_F(WorldSceneTest, AMissionThatCannotStartLeavesForSelectionWithTheSaveUntouched) {
    h_.WriteSave(fronttest::SaveText(Opened()));
    // The world file is intact this time and the mission file is gone; both failures must log the
    // same line and take the same way out.
    h_.RemoveFile("Data/Mission/M02.ndx");
    h_.Start();
    h_.Frames(2);
    h_.Go(new WorldScene(Launch(kBridge, false)));
    ASSERT_TRUE(h_.RunUntil("Select", 5));
    char line[256];
    std::snprintf(line, sizeof line, scenetext::WorldStartFailed, kBridge);
    EXPECT_EQ(h_.CountLog(line), 1);
    EXPECT_EQ(ReadSave(h_).GetSortieCount(), 0);
    // Back on the mission that failed, ready to be chosen again.
    auto* select = static_cast<SelectScene*>(h_.Current());
    EXPECT_EQ(select->GetMissions()->GetSelected()->path, kBridge);
}

// Writes no save, so the opening leads into the tutorial by itself, and the records seen later
// come from this one flight.
TEST_F(WorldSceneTest, TheTutorialFromANewGameIsStoredAndItsFirstClearOpensTheNextMission) {
    h_.Start();
    ASSERT_TRUE(h_.RunUntil("World", 60));
    h_.Frames(30);
    h_.CurrentWorld()->Exit("Clear");
    ASSERT_TRUE(h_.RunUntil("Result", 60));
    EXPECT_EQ(ReadSave(h_).GetMissions().Find("Tutorial")->clear, 1);
    h_.Press({.ok = true});
    ASSERT_TRUE(h_.RunUntil("Select", 5));
    auto* select = static_cast<SelectScene*>(h_.Current());
    // Nobody chose M02 in this test; clearing the tutorial opened it and selection moved on to it.
    EXPECT_EQ(select->GetMissions()->GetSelected()->path, kBridge);
    EXPECT_EQ(ReadSave(h_).GetSelectMission(), kBridge);
}

}  // namespace
