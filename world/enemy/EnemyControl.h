// EnemyControl: the control of an enemy's unit, written by the enemy itself rather than polled.
#pragma once

#include "world/unit/UnitControl.h"

class EnemyControl : public UnitControl {
public:
    // The enemy, its mover and its actions write move, aim point and turn directly.
    void Poll() override {}
};
