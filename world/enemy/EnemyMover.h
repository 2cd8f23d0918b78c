// EnemyMover: walks an enemy's unit toward a point until it is within range.
#pragma once

#include "engine/math/Vec2.h"

class Enemy;

class EnemyMover {
public:
    explicit EnemyMover(Enemy* owner) : owner_(owner) {}

    // Walks toward the point from the next update on; horizontal only compares x.
    void Start(const Tolm::Vec2& target, float range, bool horizontal);
    void Stop() { active_ = false; }
    // Writes the control's move while active and the unit alive; turns inactive within range.
    void Update();

    bool IsActive() const { return active_; }
    const Tolm::Vec2& GetTarget() const { return target_; }
    float GetRange() const { return range_; }
    bool IsHorizontal() const { return horizontal_; }

private:
    Enemy* owner_;
    bool active_ = false;
    Tolm::Vec2 target_;
    float range_ = 0.0f;
    bool horizontal_ = false;
};
