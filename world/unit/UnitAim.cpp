// UnitAim: the aiming bone's turn toward a point.
#include "world/unit/UnitAim.h"

#include "engine/math/Angle.h"

void UnitAim::Setup(SpriteFrame* sprite, const UnitAimData* data) {
    sprite_ = sprite;
    data_ = data;
}

void UnitAim::Update(Tolm::Vec2, int32_t) {}

void UnitAim::AddAngle(float delta) {
    angle_ = Tolm::NormalizeAngle(angle_ + delta);
}
