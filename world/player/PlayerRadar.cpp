// PlayerRadar: rays and blips, the display's mapping both ways, the replay track and drawing.
#include "world/player/PlayerRadar.h"

#include "engine/sprite/RectSprite.h"
#include "framework/collide/CollideHandle.h"
#include "framework/collide/CollideShapeLine.h"

RadarTargetBlip::RadarTargetBlip() = default;
RadarTargetBlip::~RadarTargetBlip() = default;

PlayerRadar::PlayerRadar(Player* player) : player_(player) {}
PlayerRadar::~PlayerRadar() = default;

void PlayerRadar::Setup(const PlayerRadarData* data) {
    data_ = data;
}
bool PlayerRadar::IsRadarTarget(const CollideTag&) const {
    return true;
}
void PlayerRadar::Update() {}
void PlayerRadar::Draw() {}
void PlayerRadar::AddFireTarget(const WeaponCarrier*, const Tolm::Matrix&) {}
void PlayerRadar::AddAttackBlip(const Tolm::Matrix&) {}
Tolm::Vec2 PlayerRadar::GetOrigin() const {
    return {};
}
Tolm::Rect PlayerRadar::GetDisplayRect() const {
    return {};
}
float PlayerRadar::RadarLength() const {
    return 0.0f;
}
Tolm::Vec2 PlayerRadar::WorldToScreen(Tolm::Vec2, Tolm::Vec2) const {
    return {};
}
Tolm::Vec2 PlayerRadar::ScreenToWorld(Tolm::Vec2) const {
    return {};
}
void PlayerRadar::CastRay(Tolm::Vec2, int32_t) {}
void PlayerRadar::SetSweepAngle(int32_t degrees) {
    sweepAngle_ = WrapDegrees(degrees);
}
int32_t PlayerRadar::WrapDegrees(int64_t degrees) {
    int64_t wrapped = degrees % 360;
    return static_cast<int32_t>(wrapped < 0 ? wrapped + 360 : wrapped);
}
bool PlayerRadar::UpdateBlip(RadarTargetBlip&, Tolm::Vec2, float) const {
    return false;
}
void PlayerRadar::AddFireBlip(Tolm::Vec2, float) {}
bool PlayerRadar::IsHidden() const {
    return false;
}
