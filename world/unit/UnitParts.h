// UnitParts: one damageable part of a unit: its place on a bone, its collider, its lives and how it takes damage.
#pragma once

#include <memory>

#include "engine/core/NameKey.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vec2.h"
#include "framework/effect/EffectList.h"
#include "framework/interfere/InterfereReceiver.h"
#include "world/core/DamageReceiver.h"

namespace Tolm {
class ParamSet;
}
class CollideObject;
class CollideShape;
class SpriteFrame;
class Unit;
class UnitAim;
struct UnitPartsData;

class UnitParts final : public InterfereReceiver, public DamageReceiver {
public:
    explicit UnitParts(Unit* owner);
    // Ends the wreck effect, then the aim, the collider and the sprite; the stains go last.
    ~UnitParts() override;

    // Builds the part on its owner's sprite; null does nothing.
    void Setup(const UnitPartsData* data);
    // One frame, after the unit's weapons: place, sprite, effects, stains, collider, regeneration, aim.
    void Update();
    void Draw();

    // A hit: Defense against pierce after the owner's modifiers. Answers zero, "Reject" or "Guard".
    // A destroyed part passes the damage unreduced to its Parent; the hit is reported to the unit once.
    Tolm::NameKey Damage(float damage, float pierce, Tolm::Vec2 knock, float aimKnock, Tolm::Vec2 origin);
    Tolm::NameKey Damage(const DamageHit& hit) override;
    // Takes the damage from the lives (wreck life only once destroyed), starts the destroy and
    // wreck effects, kicks the aim and, with report, tells the unit (knock, hit result, kill).
    void ApplyDamage(const Tolm::NameKey& result, float damage, Tolm::Vec2 knock, float aimKnock, Tolm::Vec2 origin,
                     bool report = true);
    // The "Regen" modifier per frame while the part has life; never above the data's Life.
    void Regen();
    // Life 0 without effects or report.
    void Wreck() { life_ = 0.0f; }
    // Attacks compare it with their own side.
    const Tolm::NameKey& GetSideKey() const;
    // Offset by Pos and Rot from the Bone of the owner's sprite (the owner's transform without it).
    void UpdateTransform();
    // The shape of one Collide entry ("Sprite", "Rect", "Line", "Point"), or null.
    CollideShape* CreateCollideShape(const Tolm::ParamSet& params) const;

    // The part's matrix when it has a sprite of its own, else the owner's transform.
    const Tolm::Matrix* GetTransform() const override;

    Unit* GetOwner() const { return owner_; }
    const UnitPartsData* GetData() const { return data_; }
    SpriteFrame* GetSprite() const { return sprite_.get(); }
    const CollideObject* GetCollider() const { return collider_.get(); }
    UnitAim* GetAim() const { return aim_.get(); }
    const EffectList& GetEffects() const { return effects_; }
    const Tolm::Matrix& GetMatrix() const { return matrix_; }
    float GetLife() const { return life_; }
    float GetWreckLife() const { return wreckLife_; }
    // Life over the data's Life; 0 when the data gives no Life.
    float LifeRatio() const;
    bool IsDestroyed() const { return life_ <= 0.0f; }

private:
    Unit* owner_;
    const UnitPartsData* data_ = nullptr;
    std::unique_ptr<SpriteFrame> sprite_;
    std::unique_ptr<CollideObject> collider_;
    std::unique_ptr<UnitAim> aim_;
    EffectList effects_;
    Tolm::Matrix matrix_;
    // Pos and Rot as a matrix, made once: the data does not change.
    Tolm::Matrix offset_;
    bool offsetIsIdentity_ = false;  // no Pos, no Rot: offset_ equals the identity (zeros of either sign)
    // The owner's sprite the bone was found on, and that bone's world matrix (null: none of that name).
    // Bones live as long as their sprite, so the pointer holds while the owner keeps that sprite.
    const SpriteFrame* boneSprite_ = nullptr;
    const Tolm::Matrix* bone_ = nullptr;
    float life_ = 0.0f;
    float wreckLife_ = 0.0f;
};
