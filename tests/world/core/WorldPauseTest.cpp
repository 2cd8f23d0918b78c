// The pause: the fade-in ignores the key, the held-key views, frozen effects and tasks, "Exit".
#include <gtest/gtest.h>

#include "engine/system/Window.h"
#include "framework/effect/EffectManager.h"
#include "framework/menu/Menu.h"
#include "framework/menu/MenuLayer.h"
#include "world/core/WorldPause.h"
#include "world/evaluation/EvaluationManager.h"
#include "world/support/WorldHarness.h"

namespace {

using worldtest::FrameInput;
using worldtest::WorldHarness;

constexpr FrameInput kPause{.pause = true};
constexpr FrameInput kCancel{.cancel = true};
constexpr FrameInput kOk{.ok = true};
constexpr FrameInput kCancelOk{.ok = true, .cancel = true};

MissionSetup WithWorld(const char* path) {
    MissionSetup setup = worldtest::BasicSetup();
    setup.worldPath = path;
    return setup;
}

// A started world past its fade-in.
class PauseTest : public ::testing::Test {
protected:
    void Begin(const char* worldPath = "Data/World/World.ndx") {
        ASSERT_TRUE(h.Start(WithWorld(worldPath)));
        h.Steps(26);
        ASSERT_FALSE(h.GetWorld().IsFading());
    }
    // Pause pressed in one frame, then released.
    void PressPause() {
        h.Step(kPause);
        h.Step();
    }
    size_t ReplayFrames() { return h.Evaluation()->GetReplay().size(); }

    WorldHarness h{"basic"};
};

TEST_F(PauseTest, TheKeyIsIgnoredWhileTheWorldFadesIn) {
    ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
    for (int frame = 1; frame <= 25; ++frame) {
        // Pressed anew in every odd frame of the fade.
        h.Step(frame % 2 == 1 ? kPause : FrameInput());
        EXPECT_FALSE(h.Pause()->IsPaused()) << "frame " << frame;
    }
    h.Step();
    h.Step(kPause);  // frame 27: the fade is over
    EXPECT_TRUE(h.Pause()->IsPaused());
}

TEST_F(PauseTest, TheFirstFrameAfterTheFadeTakesTheKey) {
    ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
    h.Steps(25);
    EXPECT_TRUE(h.GetWorld().IsFading());
    h.Step(kPause);  // frame 26 ends the fade before the pause task runs
    EXPECT_TRUE(h.Pause()->IsPaused());
}

TEST_F(PauseTest, PausingOpensMainFreezesEffectsAndTasksAndFreesTheCursor) {
    Begin();
    const size_t before = ReplayFrames();
    PressPause();
    WorldPause* pause = h.Pause();
    ASSERT_TRUE(pause->IsPaused());
    EXPECT_TRUE(pause->BlocksLaterTasks());
    ASSERT_NE(pause->GetMenu()->GetTopLayer(), nullptr);
    EXPECT_EQ(pause->GetMenu()->GetTopLayer()->GetName(), Tolm::NameKey("Main"));
    EXPECT_FALSE(h.GetEffects().IsUpdateEnabled());
    EXPECT_FALSE(h.GetContext().window->IsClipCursor());
    // The frame that paused was blocked already.
    EXPECT_EQ(ReplayFrames(), before);
    h.Steps(100);
    EXPECT_EQ(ReplayFrames(), before);

    // Pause again closes the menu's last layer: the pause ends, all runs again.
    PressPause();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_TRUE(h.GetEffects().IsUpdateEnabled());
    EXPECT_TRUE(h.GetContext().window->IsClipCursor());
    const size_t resumed = ReplayFrames();
    h.Steps(3);
    EXPECT_EQ(ReplayFrames(), resumed + 3);
}

TEST_F(PauseTest, HoldingCancelHidesTheMenuAndStopsItUntilReleased) {
    Begin("Data/World/Hold.ndx");
    PressPause();
    WorldPause* pause = h.Pause();
    Menu* menu = pause->GetMenu();
    MenuLayer* main = menu->GetTopLayer();
    ASSERT_NE(main, nullptr);
    h.Step(kCancel);
    EXPECT_TRUE(pause->IsMenuHidden());
    EXPECT_FALSE(pause->IsHudHidden());
    const int frame = menu->GetFrame();
    h.Steps(10, kCancel);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_EQ(menu->GetFrame(), frame);  // no menu updates while hidden
    h.Step();
    EXPECT_FALSE(pause->IsMenuHidden());
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_EQ(menu->GetTopLayer(), main);  // shown again, not reopened
    h.Step();
    EXPECT_GT(menu->GetFrame(), frame);
}

TEST_F(PauseTest, CancelWithOkHidesTheHudAndOkAloneHidesNothing) {
    Begin("Data/World/Hold.ndx");
    PressPause();
    WorldPause* pause = h.Pause();
    h.Step(kOk);
    EXPECT_FALSE(pause->IsMenuHidden());
    EXPECT_FALSE(pause->IsHudHidden());
    h.Step();
    h.Step(kCancel);
    h.Step(kCancelOk);
    EXPECT_TRUE(pause->IsMenuHidden());
    EXPECT_TRUE(pause->IsHudHidden());
    h.Step(kCancel);
    EXPECT_TRUE(pause->IsMenuHidden());
    EXPECT_FALSE(pause->IsHudHidden());
    h.Step();
    EXPECT_FALSE(pause->IsMenuHidden());
    EXPECT_TRUE(pause->IsPaused());
}

TEST_F(PauseTest, ExitInTheMenuEndsTheMissionWithExitAfterTheFadeOut) {
    Begin();
    PressPause();
    h.Step(kOk);  // Decide: Notify "Exit"
    EXPECT_EQ(h.GetWorld().GetExitCode(), Tolm::NameKey("Exit"));
    EXPECT_TRUE(h.GetWorld().IsFading());
    const int menuFrame = h.Pause()->GetMenu()->GetFrame();
    for (int frame = 1; frame <= 26; ++frame) {
        EXPECT_FALSE(h.GetWorld().IsFinished()) << "frame " << frame;
        h.Step(kOk);
    }
    EXPECT_TRUE(h.GetWorld().IsFinished());
    EXPECT_EQ(h.Pause()->GetMenu()->GetFrame(), menuFrame);  // the menu stands still
    // Left from the pause: effects run for the next scene.
    h.DestroyWorld();
    EXPECT_TRUE(h.GetEffects().IsUpdateEnabled());
}

TEST_F(PauseTest, OtherNotifiesDoNothing) {
    Begin();
    PressPause();
    h.Step(kCancel);  // the layer's Cancel: Notify "Back"
    h.Step();
    EXPECT_TRUE(h.GetWorld().GetExitCode().IsZero());
    EXPECT_TRUE(h.Pause()->IsPaused());
}

TEST_F(PauseTest, AWorldWithoutItsPauseMenuRefusesThePause) {
    Begin("Data/World/NoPause.ndx");
    EXPECT_EQ(h.Pause()->GetMenu(), nullptr);
    EXPECT_NE(h.LogText().find("[Missing]"), std::string::npos);
    PressPause();
    EXPECT_FALSE(h.Pause()->IsPaused());
    EXPECT_TRUE(h.GetEffects().IsUpdateEnabled());
    const size_t before = ReplayFrames();
    h.Step();
    EXPECT_EQ(ReplayFrames(), before + 1);
}

}  // namespace
