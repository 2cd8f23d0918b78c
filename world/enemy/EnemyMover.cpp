// EnemyMover: the walk toward a point.
#include "world/enemy/EnemyMover.h"

void EnemyMover::Start(const Tolm::Vec2& target, float range, bool horizontal) {
    active_ = true;
    target_ = target;
    range_ = range;
    horizontal_ = horizontal;
}

void EnemyMover::Update() {}
