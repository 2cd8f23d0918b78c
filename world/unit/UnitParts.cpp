// UnitParts: setup on the owner's bones, the frame, damage against defence, regeneration.
#include "world/unit/UnitParts.h"

#include "framework/collide/CollideObject.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitAim.h"
#include "world/unit/UnitData.h"

UnitParts::UnitParts(Unit* owner) : owner_(owner) {}

UnitParts::~UnitParts() {
    effects_.EndAllAndDestroy();
}

void UnitParts::Setup(const UnitPartsData* data) {
    if (data == nullptr) {
        return;
    }
    data_ = data;
    life_ = data->life;
    wreckLife_ = data->wreckLife;
}

void UnitParts::Update() {}

void UnitParts::Draw() {}

Tolm::NameKey UnitParts::Damage(float, float, Tolm::Vec2, float, Tolm::Vec2) {
    return {};
}

Tolm::NameKey UnitParts::Damage(const DamageHit& hit) {
    return Damage(hit.power, hit.pierce, hit.knock, hit.aimKnock, hit.origin);
}

void UnitParts::ApplyDamage(const Tolm::NameKey&, float, Tolm::Vec2, float, Tolm::Vec2, bool) {}

void UnitParts::Regen() {}

const Tolm::NameKey& UnitParts::GetSideKey() const {
    return owner_->GetSideKey();
}

void UnitParts::UpdateTransform() {}

CollideShape* UnitParts::CreateCollideShape(const Tolm::ParamSet&) const {
    return nullptr;
}

const Tolm::Matrix* UnitParts::GetTransform() const {
    return sprite_ ? &matrix_ : &owner_->GetTransform();
}

float UnitParts::LifeRatio() const {
    return data_ != nullptr && data_->life > 0.0f ? life_ / data_->life : 0.0f;
}
