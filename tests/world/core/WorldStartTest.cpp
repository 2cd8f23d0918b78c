// Starting a world through the harness: the tasks, the camera, the fades, the cursor clip.
#include <gtest/gtest.h>

#include "engine/graphics/ViewManager.h"
#include "engine/system/Window.h"
#include "framework/controller/Controller.h"
#include "framework/scene/ScreenFade.h"
#include "world/camera/CameraManager.h"
#include "world/core/ControllerManager.h"
#include "world/core/WorldData.h"
#include "world/core/WorldPause.h"
#include "world/support/WorldHarness.h"

namespace {

using worldtest::WorldHarness;

TEST(WorldStart, TenTasksInIdOrder) {
    WorldHarness h("basic");
    ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
    const auto& tasks = h.GetWorld().GetTasks();
    ASSERT_EQ(tasks.size(), static_cast<size_t>(kWorldTaskCount));
    for (int32_t id = 0; id < kWorldTaskCount; ++id) {
        EXPECT_EQ(tasks[static_cast<size_t>(id)]->GetTaskId(), id);
        EXPECT_EQ(h.GetWorld().FindTask(id), tasks[static_cast<size_t>(id)].get());
    }
    EXPECT_NE(h.Pause(), nullptr);
    EXPECT_NE(h.Controllers(), nullptr);
    EXPECT_NE(h.Cameras(), nullptr);
    EXPECT_NE(h.Evaluation(), nullptr);
}

TEST(WorldStart, MainCameraOnTheMainViewWithTheWorldFilesParameters) {
    WorldHarness h("basic");
    ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
    CameraView* camera = h.GetWorld().GetPlayerCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetName(), Tolm::NameKey("Main"));
    EXPECT_FALSE(camera->IsSubView());
    EXPECT_EQ(camera->GetParam(), &h.GetWorldResource()->Get()->GetCameraParam());
    EXPECT_FLOAT_EQ(camera->GetParam()->posCoef, 0.5f);
    EXPECT_FLOAT_EQ(camera->GetWidth(), 1024.0f);
    EXPECT_FLOAT_EQ(camera->GetHeight(), 768.0f);
    ASSERT_NE(h.GetContext().views, nullptr);
    EXPECT_EQ(camera->GetEngineView(), h.GetContext().views->GetMainView());
    h.Step();
    EXPECT_EQ(h.GetContext().views->GetMainView()->GetCamera(), camera->GetTransform());
}

TEST(WorldStart, FadesInOverTwentyFiveFramesAndClipsTheCursor) {
    WorldHarness h("basic");
    ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
    ASSERT_NE(h.GetContext().window, nullptr);
    EXPECT_TRUE(h.GetContext().window->IsClipCursor());
    ASSERT_NE(h.GetWorld().GetFade(), nullptr);
    EXPECT_EQ(h.GetWorld().GetFade()->GetMode(), ScreenFade::kFadeIn);
    EXPECT_EQ(h.GetWorld().GetFade()->GetLength(), 25);
    for (int frame = 1; frame <= 26; ++frame) {
        EXPECT_TRUE(h.GetWorld().IsFading()) << "frame " << frame;
        h.Step();
    }
    EXPECT_FALSE(h.GetWorld().IsFading());
    EXPECT_FALSE(h.GetWorld().IsFinished());
}

TEST(WorldStart, TheControllerTaskPollsTheScriptBeforeTheOtherTasks) {
    WorldHarness h("basic");
    ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
    Controller* controller = h.Controllers()->GetController();
    ASSERT_NE(controller, nullptr);
    h.Step({.bits = BitMask(kBitMain) | BitMask(kBitLeft)});
    EXPECT_TRUE(controller->Check(kBitMain, kControlPressed));
    EXPECT_TRUE(controller->Check(kBitLeft, kControlHeld));
    h.Step({.bits = BitMask(kBitLeft)});
    EXPECT_TRUE(controller->Check(kBitMain, kControlReleased));
    EXPECT_FLOAT_EQ(controller->GetDirection().x, -1.0f);
}

TEST(WorldStart, DestroyingTheWorldReleasesTheCursorClip) {
    WorldHarness h("basic");
    ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
    Tolm::Window* window = h.GetContext().window;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsClipCursor());
    h.DestroyWorld();
    EXPECT_FALSE(window->IsClipCursor());
}

}  // namespace
