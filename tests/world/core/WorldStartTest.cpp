// Starting a world through the harness: the tasks, the camera, the fades, the cursor clip.
#include <gtest/gtest.h>

#include "engine/graphics/ViewManager.h"
#include "engine/system/Window.h"
#include "framework/controller/Controller.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/ScreenFade.h"
#include "world/camera/CameraManager.h"
#include "world/core/ControllerManager.h"
#include "world/core/Texts.h"
#include "world/core/WorldData.h"
#include "world/core/WorldPause.h"
#include "world/support/WorldHarness.h"

namespace {

using worldtest::WorldHarness;

// Starts worlds through the harness and checks what stands right after the start, after later
// frames and after the world is destroyed. Each harness is started once, and the result of Start
// is asserted before the world is read; frames then advance with Step or Steps. The first group
// covers the tasks, the camera, the opening fade, the input and the cursor clip. The second group
// swaps the mission path through WithMission to reach starts that fail, and uses the resource
// counts to show that the world gives back what it loaded.
TEST(WorldStart, TenTasksInIdOrder) {
    WorldHarness h("basic");
    ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
    const auto& tasks = h.GetWorld().GetTasks();
    ASSERT_EQ(tasks.size(), static_cast<size_t>(kWorldTaskCount));
    for (int32_t id = 0; id < kWorldTaskCount; ++id) {
        // The id doubles as the index, so task 3 must sit at tasks[3], and the lookup by id must
        // give that same object.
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
    // Compares addresses, not values: the camera must point at the parameters inside the loaded
    // world resource rather than at a copy.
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
    // The fade is read before each step, so pass 26 sees the state after 25 steps and still
    // expects a fade. A length of 25 therefore takes 26 steps to end.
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
    // Both buttons are new in this frame, yet Left already counts as held: a press is held from
    // its first frame on.
    h.Step({.bits = BitMask(kBitMain) | BitMask(kBitLeft)});
    EXPECT_TRUE(controller->Check(kBitMain, kControlPressed));
    EXPECT_TRUE(controller->Check(kBitLeft, kControlHeld));
    // Main is missing from the bits now, which makes this the frame of its release. Left alone
    // remains and turns the direction to -1 in x.
    h.Step({.bits = BitMask(kBitLeft)});
    EXPECT_TRUE(controller->Check(kBitMain, kControlReleased));
    EXPECT_FLOAT_EQ(controller->GetDirection().x, -1.0f);
}

TEST(WorldStart, DestroyingTheWorldReleasesTheCursorClip) {
    WorldHarness h("basic");
    ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
    // The pointer is fetched while the world lives and read again after DestroyWorld, so the
    // window has to outlive the world.
    Tolm::Window* window = h.GetContext().window;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsClipCursor());
    h.DestroyWorld();
    EXPECT_FALSE(window->IsClipCursor());
}

}  // namespace

namespace {

// Changes nothing but the mission path of the setup that starts well elsewhere, so a failed start
// can be put down to the mission.
MissionSetup WithMission(const char* path) {
    MissionSetup setup = worldtest::BasicSetup();
    setup.missionPath = path;
    return setup;
}

TEST(WorldStart, TheCameraStartsOnThePlayerPointInsideTheField) {
    WorldHarness h("basic");
    ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
    ASSERT_NE(h.GetWorld().GetMissionData(), nullptr);
    EXPECT_EQ(h.GetWorld().GetFieldRect(), (Tolm::Rect{-1000, -800, 3000, 800}));
    CameraView* camera = h.GetWorld().GetPlayerCamera();
    EXPECT_EQ(camera->GetClampRect(), (Tolm::Rect{-1000, -800, 3000, 800}));
    EXPECT_FLOAT_EQ(camera->GetPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(camera->GetPosition().y, 100.0f);
    EXPECT_FLOAT_EQ(h.GetWorld().GetPlayerStart().GetTranslation().x, 200.0f);
    // In y the view is 768 high around 100, which gives -284 to 484. That lies inside -800 to 800,
    // so the clamp moves neither axis.
    h.Step();
    // 1024 wide around x 200 would start at -312; the field starts at -1000, so it fits.
    EXPECT_EQ(camera->GetVisibleRect(), (Tolm::Rect{-312, -284, 712, 484}));
}

// What cannot be flown is reported and leaves no tasks: the world scene goes back to selection.
TEST(WorldStart, AMissionThatCannotBeFlownFailsTheStart) {
    struct Case {
        const char* mission;
        const char* logged;  // the mission path in the world's line
    };
    const Case cases[] = {
        {"Data/Mission/Missing.ndx", "[Data/Mission/Missing.ndx]"},
        {"Data/Mission/NoMap.ndx", "[Data/Mission/NoMap.ndx]"},
        {"Data/Mission/NoPoint.ndx", "[Data/Mission/NoPoint.ndx]"},
        {"", "[]"},
    };
    // A harness for each case keeps the logs and counts apart; a line logged for an earlier
    // mission cannot satisfy a later search.
    for (const Case& k : cases) {
        WorldHarness h("basic");
        EXPECT_FALSE(h.Start(WithMission(k.mission))) << k.mission;
        // Keeps the message up to its last '[' and lets the case add its own bracketed path. The
        // empty path thus looks for the same head followed by "[]".
        const std::string head =
            std::string(worldtext::MissionLoadFailed).substr(0, std::string(worldtext::MissionLoadFailed).rfind('['));
        EXPECT_NE(h.LogText().find(head + k.logged), std::string::npos) << k.mission;
        EXPECT_TRUE(h.GetWorld().GetTasks().empty()) << k.mission;
        EXPECT_EQ(h.GetWorld().GetMissionData(), nullptr) << k.mission;
        EXPECT_EQ(h.GetResources().Count(ResourceType::Mission), 0u) << k.mission;
        // A failed world stands still and never finishes.
        h.Steps(30);
        EXPECT_FALSE(h.GetWorld().IsFinished());
    }
}

// The mission and its map share a file name but not a folder, so finding the Data/Map path shows
// that the map itself was named, not just the mission.
TEST(WorldStart, AMapWithoutThePlayerPointIsNamedInTheLog) {
    WorldHarness h("basic");
    EXPECT_FALSE(h.Start(WithMission("Data/Mission/NoPoint.ndx")));
    const std::string log = h.LogText();
    EXPECT_NE(log.find("Data/Map/NoPoint.ndx"), std::string::npos);
    EXPECT_EQ(h.GetResources().Count(ResourceType::Map), 0u);
}

TEST(WorldStart, TheWorldReleasesTheMissionItHolds) {
    WorldHarness h("basic");
    ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
    EXPECT_EQ(h.GetResources().Count(ResourceType::Mission), 1u);
    EXPECT_EQ(h.GetResources().Count(ResourceType::Map), 1u);
    // Only the world goes here. The harness and its resource manager stay, so the counts can still
    // be read and must fall from 1 to 0.
    h.DestroyWorld();
    EXPECT_EQ(h.GetResources().Count(ResourceType::Mission), 0u);
    EXPECT_EQ(h.GetResources().Count(ResourceType::Map), 0u);
}

}  // namespace
