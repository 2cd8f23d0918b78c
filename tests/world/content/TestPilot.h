// TestPilot: flies the player's craft through a mission by the controller seam, as a plain player
// would: it steers toward the nearest target (onto a beacon, to a firing position beside anything
// armed), points the mouse at it and fires every slot, holding the pod to lock on and letting go.
//
// Use:
//     worldtest::WorldHarness h(contenttest::kRepositoryFixture);
//     ASSERT_TRUE(h.Start(setup));
//     contenttest::TestPilot pilot(h);
//     while (!h.GetWorld().IsFinished() && h.GetFrame() < limit) pilot.Step();
#pragma once

#include "engine/math/Vec2.h"
#include "world/support/WorldHarness.h"

class Unit;

namespace contenttest {

class TestPilot {
public:
    // Installs the pilot's mouse on the player task of the harness's started world.
    // VESKARO_PILOT_TRACE in the environment makes it print what it does once a second.
    explicit TestPilot(worldtest::WorldHarness& harness);

    // Decides this frame's controls and steps the harness one frame.
    void Step();

private:
    worldtest::FrameInput Decide();
    Unit* Craft() const;
    // The nearest living enemy unit, a beacon first (a unit that cannot be hit: something to fly to).
    Unit* ChooseTarget(Unit* craft, bool* beacon) const;
    void AimAt(Tolm::Vec2 world);
    // Nothing of the ground or the map objects lies on the segment.
    bool Clear(Tolm::Vec2 from, Tolm::Vec2 to) const;
    // A place to fight the target from: beside it (above one on the ground), in the open and in sight.
    Tolm::Vec2 ChooseSpot(const Unit& craft, const Unit& target) const;
    int CountFoes(const Unit* craft) const;

    worldtest::WorldHarness& harness_;
    Tolm::Vec2 mouse_{512.0f, 384.0f};
    int podFrames_ = 0;
    int stuckFrames_ = 0;
    Tolm::Vec2 lastPosition_;
    const Unit* spotTarget_ = nullptr;
    Tolm::Vec2 spot_;  // the chosen place, relative to the target
    int spotFrame_ = 0;
    int lastAlive_ = -1;
    int idleFrames_ = 0;  // frames since the last foe fell
    int bias_ = 0;        // turns the order in which spots are tried
    bool trace_ = false;  // VESKARO_PILOT_TRACE set: a line a second on the standard output
};

}  // namespace contenttest
