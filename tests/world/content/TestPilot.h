// TestPilot: flies the player's craft through a mission by the controller seam, with the choices of
// the game's own test pilot (world/player/PilotBrain): toward the nearest target, the mouse on it,
// every slot fired, the pod held to lock on and let go.
//
// Use:
//     worldtest::WorldHarness h(contenttest::kRepositoryFixture);
//     ASSERT_TRUE(h.Start(setup));
//     contenttest::TestPilot pilot(h);
//     while (!h.GetWorld().IsFinished() && h.GetFrame() < limit) pilot.Step();
#pragma once

#include "engine/math/Vec2.h"
#include "world/player/PilotBrain.h"
#include "world/support/WorldHarness.h"

namespace contenttest {

class TestPilot {
public:
    // Installs the pilot's mouse on the player task of the harness's started world.
    // VESKARO_PILOT_TRACE in the environment makes it print what it does once a second.
    explicit TestPilot(worldtest::WorldHarness& harness);

    // Decides this frame's controls and steps the harness one frame.
    void Step();

private:
    worldtest::WorldHarness& harness_;
    PilotBrain brain_;
    Tolm::Vec2 pointer_{512.0f, 384.0f};  // where the player task reads the mouse
};

}  // namespace contenttest
