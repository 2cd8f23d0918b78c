// UnitAim: the aiming bone's turn toward a point, its speed and range after the owner's modifiers.
#include "world/unit/UnitAim.h"

#include "engine/math/Angle.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "world/equip/ModifierNames.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitAimData.h"

namespace {

// Steers one bone of a sprite toward a world point, turning a limited amount per call. Setup takes
// the starting angle from the bone, and Update carries that angle on from call to call and writes
// it to the sprite. AddAngle shifts the same stored angle in between.
const Tolm::NameKey kAimSpeed(modifier::kAimSpeed);
const Tolm::NameKey kAimRange(modifier::kAimRange);

}  // namespace

void UnitAim::Setup(SpriteFrame* sprite, const UnitAimData* data) {
    sprite_ = sprite;
    data_ = data;
    // Both pointers are stored before this test, so Update meets the null itself and does nothing.
    if (sprite == nullptr || data == nullptr) {
        return;
    }
    // The bone's rest direction: its local +y.
    if (const Tolm::Matrix* local = sprite->GetBoneLocalMatrix(data->bone)) {
        angle_ = Tolm::NormalizeAngle(Tolm::AngleOfXY(local->m10, local->m11) - Tolm::kPiHalf);
    }
}

void UnitAim::Update(Tolm::Vec2 aimPoint, int32_t facing) {
    if (sprite_ == nullptr || data_ == nullptr) {
        return;
    }
    const Tolm::Matrix* world = sprite_->GetBoneMatrix(data_->bone);
    if (world == nullptr) {
        return;
    }
    const float direction = Tolm::AngleOfVector(aimPoint - world->GetTranslation());
    const float offset = facing == 1 ? Tolm::kPiHalf : -Tolm::kPiHalf;
    const float target = sprite_->GetBoneLocalAngle(data_->bone, Tolm::NormalizeAngle(direction + offset));
    float speed = data_->rotSpeed;
    if (owner_ != nullptr) {
        // Modifiers come first, so a destroyed part's factor scales the modified speed: 2 raised
        // to 3, with a factor of 0.5, gives 1.5.
        speed = owner_->ApplyTrouble(owner_->ApplyModifiers(speed, kAimSpeed), kAimSpeed);
    }
    float turned = Tolm::TurnAngleToward(angle_, Tolm::NormalizeAngle(target), speed);
    if (data_->rangeMin != 0.0f || data_->rangeMax != 0.0f) {
        // The modifier widens both limits, in degrees.
        const float widen = owner_ != nullptr ? owner_->ApplyModifiers(0.0f, kAimRange) * Tolm::kDegreeToRadian : 0.0f;
        // Limits of -30 and 45 degrees with a modifier result of 5 become -35 and 50.
        turned = Tolm::ClampAngle(Tolm::NormalizeAngle(turned), Tolm::NormalizeAngle(data_->rangeMin - widen),
                                  Tolm::NormalizeAngle(data_->rangeMax + widen));
    }
    sprite_->SetBoneRotation(data_->bone, turned);
    angle_ = Tolm::NormalizeAngle(turned);
}

// No range check here; the next Update turns on from the shifted angle and then applies the
// limits.
void UnitAim::AddAngle(float delta) {
    angle_ = Tolm::NormalizeAngle(angle_ + delta);
}
