// EnemyControl: the control of an enemy's unit, written by the enemy itself rather than polled.
#pragma once

class EnemyControl {
public:
    EnemyControl() = default;
};
