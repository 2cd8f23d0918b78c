// PlayerIndicator: the HUD's set-up, its panels each frame, the long-range animations and the Event view.
#include "world/player/PlayerHud.h"

#include "framework/menu/Menu.h"

PlayerIndicator::PlayerIndicator(Player* player) : player_(player) {}
PlayerIndicator::~PlayerIndicator() = default;

void PlayerIndicator::Setup(const PlayerIndicateData* data) {
    data_ = data;
}
void PlayerIndicator::Update() {}
void PlayerIndicator::Draw() {}
bool PlayerIndicator::IsLongRangeAnimating() const {
    return false;
}
void PlayerIndicator::SetLongRange(bool) {}
void PlayerIndicator::SetLongRangeTarget(float, float) {}
void PlayerIndicator::FollowAttack(Attack*) {}
void PlayerIndicator::FollowUnit(Unit*, int32_t) {}
Tolm::Color PlayerIndicator::LifeColor(float, float) {
    return Tolm::kColorBlack;
}
Tolm::Color PlayerIndicator::FuelColor(float) {
    return Tolm::kColorBlack;
}
MenuLayer* PlayerIndicator::FindOpenLayer(const Tolm::NameKey&) const {
    return nullptr;
}
