// PlayerLockOn: the search, the per-frame follow and close of locks, release and drawing.
#include "world/player/LockOn.h"

#include "framework/spriteframe/SpriteFrame.h"

LockTarget::LockTarget() = default;
LockTarget::~LockTarget() = default;

PlayerLockOn::PlayerLockOn(Player* player) : player_(player) {}
PlayerLockOn::~PlayerLockOn() = default;

void PlayerLockOn::Search(float, float, const WeaponLockData*, int32_t, float) {}
void PlayerLockOn::Update() {}
void PlayerLockOn::Release() {
    active_ = false;
}
bool PlayerLockOn::HasLock() const {
    return false;
}
std::vector<Unit*> PlayerLockOn::GetLocked() const {
    return {};
}
Tolm::Vec2 PlayerLockOn::GetAimPoint(Tolm::Vec2 point) const {
    return point;
}
void PlayerLockOn::Draw() {}
