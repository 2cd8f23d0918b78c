// UnitControl: what steers a unit from outside (the player's control, an enemy's), polled once a frame.
#pragma once

#include "engine/math/Vec2.h"

class UnitControl {
public:
    UnitControl() = default;
    virtual ~UnitControl() = default;
    UnitControl(const UnitControl&) = delete;
    UnitControl& operator=(const UnitControl&) = delete;

    // Fills the fields for this frame.
    virtual void Poll() = 0;
    // Zeroes move and turn (the points stay), then polls. The owners call it before the units move.
    void Reset() {
        move = {};
        turn = false;
        Poll();
    }

    // Read by the unit directly.
    Tolm::Vec2 move;
    Tolm::Vec2 aimPoint;      // a world position
    Tolm::Vec2 lockAimPoint;  // where weapons whose data sets LockAim aim
    bool turn = false;
};
