// AttackHoming: turning toward the target and the thrust of each frame.
#include "world/attack/AttackHoming.h"

#include "world/attack/AttackTarget.h"

AttackHoming::AttackHoming(Attack* owner, const AttackHomingData* data) : owner_(owner), data_(data) {}

AttackHoming::~AttackHoming() = default;

void AttackHoming::SetTarget(std::unique_ptr<AttackTarget> target) {
    target_ = std::move(target);
}

void AttackHoming::Update() {}
