// PilotBrain: the test pilot's mind. From the mission as it stands it decides what a plain player would
// do this frame: steer toward the nearest target (onto a beacon, to an open firing spot in sight of
// anything armed), point the mouse at it and fire every slot, holding the pod to lock on and letting go.
// The world test harness and the game's end-to-end pilot both fly by it.
#pragma once

#include "engine/math/Vec2.h"
#include "framework/controller/ControlBits.h"

class Unit;
class World;

struct PilotControls {
    ControlBits bits = 0;                // the player's controls (framework/controller/ControlBits.h)
    Tolm::Vec2 pointer{512.0f, 384.0f};  // where the mouse points, in the 1024 by 768 client area
};

class PilotBrain {
public:
    // VESKARO_PILOT_TRACE in the environment makes it print what it does once a second.
    PilotBrain();

    // This frame's controls; frame counts the mission's frames (it paces the choice of spots).
    PilotControls Decide(const World& world, int frame);

private:
    PilotControls Choose();
    Unit* Craft() const;
    // The nearest living enemy unit, a beacon first (a unit that cannot be hit: something to fly to).
    Unit* ChooseTarget(Unit* craft, bool* beacon) const;
    void AimAt(Tolm::Vec2 world);
    // Nothing of the ground or the map objects lies on the segment.
    bool Clear(Tolm::Vec2 from, Tolm::Vec2 to) const;
    // A place to fight the target from: beside it (above one on the ground), in the open and in sight.
    Tolm::Vec2 ChooseSpot(const Unit& craft, const Unit& target) const;
    int CountFoes(const Unit* craft) const;

    const World* world_ = nullptr;  // while deciding
    int frame_ = 0;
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
