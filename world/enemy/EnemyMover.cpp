// EnemyMover: the walk toward a point.
#include "world/enemy/EnemyMover.h"

#include <cmath>

#include "world/enemy/Enemy.h"
#include "world/enemy/EnemyControl.h"
#include "world/unit/Unit.h"

// Steers an enemy's unit to a point by writing a move of length 1 into its control on each update
// until the remaining distance is within range. Start only stores the goal; Update measures afresh
// from the unit's current position.
void EnemyMover::Start(const Tolm::Vec2& target, float range, bool horizontal) {
    active_ = true;
    target_ = target;
    range_ = range;
    horizontal_ = horizontal;
}

void EnemyMover::Update() {
    Unit* unit = owner_ != nullptr ? owner_->GetUnit() : nullptr;
    EnemyControl* control = owner_ != nullptr ? owner_->GetControl() : nullptr;
    if (!active_ || unit == nullptr || control == nullptr || !unit->IsAlive() || unit->IsDeleteRequested()) {
        return;
    }
    const Tolm::Vec2 at = unit->GetPosition();
    if (horizontal_) {
        if (std::fabs(target_.x - at.x) > range_) {
            control->move = {target_.x >= at.x ? 1.0f : -1.0f, 0.0f};
        } else {
            active_ = false;
        }
        return;
    }
    const Tolm::Vec2 d = target_ - at;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > range_) {
        // Scales the offset to length 1: (3, 4) has length 5 and gives (0.6, 0.8).
        control->move = d * (1.0f / length);
    } else {
        active_ = false;
    }
}
