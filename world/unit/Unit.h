// Unit: one body that moves and fights in a mission (the player's craft, every enemy), run by its state program.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vec2.h"
#include "framework/state/StateListener.h"
#include "world/weapon/WeaponCarrier.h"

namespace Tolm {
class ParamSet;
class XORRand;
}  // namespace Tolm
class EffectInstance;
class Map;
class ParamChain;
class SpriteFrame;
class StateMachine;
class UnitAim;
class UnitCaster;
class UnitControl;
class UnitData;
class UnitManager;
class UnitParts;
class Weapon;
class WeaponData;
class World;

// Handles (WeakHandle<Unit>) that point at a unit are nulled when it goes.
class Unit final : public StateListener, public WeaponCarrier, public Tolm::HandleTarget {
public:
    // Side keys.
    static const Tolm::NameKey kSidePlayer;
    static const Tolm::NameKey kSideEnemy;

    explicit Unit(UnitManager* manager);
    // Weapons, parts, aim, state machine, caster and sprite; then the handles are nulled.
    ~Unit() override;

    // Builds the unit at the start matrix. The data and the modifiers (null: none) outlive it;
    // a null data leaves the unit empty. The creator then sets control, facing and side key,
    // links its handle and adds the unit to the manager.
    void Setup(const UnitData* data, const Tolm::Matrix& start, const ParamChain* modifiers);
    // One frame; the manager calls it.
    void Update();
    // Nothing once delete is requested; else the sprite, the parts, the weapons.
    void Draw();

    // Puts a new weapon of that data on the named mount, replacing what it carried; null data
    // leaves the mount empty; nothing for a mount the unit file does not name.
    void CreateWeapon(const Tolm::NameKey& mount, const WeaponData* data);
    UnitParts* FindPart(const Tolm::NameKey& name) const;
    Weapon* FindWeapon(const Tolm::NameKey& mount) const;
    // False for a part the unit does not have.
    bool IsPartDestroyed(const Tolm::NameKey& name) const override;

    // False once a Core part has no life, or every Vital part has none.
    bool IsAlive() const override;
    // Every part's wreck life is gone (also with no parts).
    bool IsDestroyed() const;
    // Grounded and no-ground off; never without a caster.
    bool IsOnGround() const;
    bool IsAirType() const;
    // Hit in this frame (the result of the last hit is not zero).
    bool IsDamaged() const { return !hitResult_.IsZero(); }
    // Half the Collide Height above the base point; the base point without a Collide record.
    Tolm::Vec2 GetCenter() const override;
    Tolm::Vec2 PredictPosition(float frames) const override;
    void FetchCenter() const override {
        __builtin_prefetch(&position_);
        __builtin_prefetch(&velocity_);
    }
    // Where a shot of that speed from the point meets the unit.
    Tolm::Vec2 PredictIntercept(float speed, Tolm::Vec2 from) const;
    Tolm::Vec2 FacingVector() const;
    // 0 when the data's Fuel is 0.
    float FuelRatio() const;
    // Mean of the parts' life ratios; 0 without parts.
    float MeanLifeRatio() const;

    // The modifiers' Apply; the base without modifiers.
    float ApplyModifiers(float base, const Tolm::NameKey& name,
                         const Tolm::NameKey& option = Tolm::NameKey()) const override;
    // value times the trouble of that name while its part is destroyed; else value.
    float ApplyTrouble(float value, const Tolm::NameKey& name) const override;
    float ModifiedAccel(float accel) const;
    // Ground or air deceleration, after modifiers and the "Decel" trouble.
    float ModifiedDecel() const;
    // alongGround: turned by the ground angle while standing.
    void AddVelocity(Tolm::Vec2 v, bool alongGround);
    // The data's effect of that name started at the matrix; null without it.
    EffectInstance* StartEffect(const Tolm::NameKey& name, const Tolm::Matrix& matrix);
    // A part's report of a hit. A death counts once, whatever caused it.
    void TakeHit(const Tolm::NameKey& result, Tolm::Vec2 knock, float aimKnock, Tolm::Vec2 origin, bool killed);
    // Every part to no life (the action "Wrecking" and the event that destroys enemies).
    void WreckAllParts();
    World* GetWorld() const override;
    Tolm::XORRand& GetRand() const override;

    // What weapons need of their unit.
    Tolm::Matrix GetMountBase(const Tolm::NameKey& parts, const Tolm::NameKey& bone) const override;
    bool GetAimPoints(Tolm::Vec2* aim, Tolm::Vec2* lockAim) const override;
    bool IsOwnCollider(const CollideTag& tag) const override;
    std::unique_ptr<UnitAim> CreateAim(SpriteFrame* sprite, const UnitAimData* data) override;
    Tolm::HandleTarget* GetHandleTarget() override { return this; }

    void OnAction(const Tolm::NameKey& name, const Tolm::ParamSet& params) override;
    bool OnCondition(const Tolm::NameKey& name, const Tolm::ParamSet& params) override;

    // Read and set by the creator and by other tasks.
    UnitManager* GetManager() const { return manager_; }
    const UnitData* GetData() const { return data_; }
    SpriteFrame* GetSprite() const { return sprite_.get(); }
    UnitCaster* GetCaster() const { return caster_.get(); }
    StateMachine* GetStateMachine() const { return state_.get(); }
    UnitAim* GetAim() const { return aim_.get(); }
    UnitControl* GetControl() const { return control_; }
    void SetControl(UnitControl* control) { control_ = control; }
    const ParamChain* GetModifiers() const override { return modifiers_; }
    const Tolm::NameKeyMap<std::unique_ptr<UnitParts>>& Parts() const { return parts_; }
    const Tolm::NameKeyMap<std::unique_ptr<Weapon>>& Weapons() const { return weapons_; }
    bool IsDeleteRequested() const { return deleteRequested_; }
    // 1 faces right, 0 left.
    int32_t GetFacing() const override { return facing_; }
    void SetFacing(int32_t facing) { facing_ = facing; }
    float GetFuel() const { return fuel_; }
    float GetFuelUseRatio() const { return fuelUseRatio_; }
    const Tolm::NameKey& GetSideKey() const override { return sideKey_; }
    void SetSideKey(const Tolm::NameKey& side) { sideKey_ = side; }
    const Tolm::Vec2& GetPosition() const { return position_; }
    void SetPosition(Tolm::Vec2 position) { position_ = position; }
    const Tolm::Vec2& GetVelocity() const override { return velocity_; }
    void SetVelocity(Tolm::Vec2 velocity) { velocity_ = velocity; }
    float GetAngle() const { return angle_; }
    float GetExtraTilt() const { return extraTilt_; }
    const Tolm::Matrix& GetTransform() const { return transform_; }
    bool IsGravity() const { return gravity_; }
    bool IsNoGround() const { return noGround_; }
    bool IsFieldOut() const { return fieldOut_; }
    const Tolm::NameKey& GetHitResult() const { return hitResult_; }
    const Tolm::Vec2& GetHitOrigin() const { return hitOrigin_; }
    // The unit died and its death was recorded (for an enemy, counted as a defeat).
    bool IsDeathRecorded() const { return deathRecorded_; }

private:
    // Records the death once, the first time a unit that lived is found not alive.
    void NoteDeath();
    // The lists below, after the parts or the weapons change.
    void ListParts();
    void ListWeapons();
    void UpdateTransform();
    void ClampToField();
    // The world's map task (World::FindTask<Map>, kept by the manager), or null.
    const Map* FindMap() const;
    float FacingSign() const { return facing_ == 1 ? 1.0f : -1.0f; }

    UnitManager* manager_;
    const UnitData* data_ = nullptr;
    std::unique_ptr<SpriteFrame> sprite_;
    std::unique_ptr<UnitCaster> caster_;
    std::unique_ptr<StateMachine> state_;
    std::unique_ptr<UnitAim> aim_;
    UnitControl* control_ = nullptr;
    const ParamChain* modifiers_ = nullptr;
    Tolm::NameKeyMap<std::unique_ptr<UnitParts>> parts_;
    Tolm::NameKeyMap<std::unique_ptr<Weapon>> weapons_;
    // The maps' entries in their order, for the walks of every frame without the trees' nodes.
    std::vector<UnitParts*> partList_;
    // The parts whose data is Core, and those whose data is Vital, in the same order.
    std::vector<UnitParts*> coreParts_;
    std::vector<UnitParts*> vitalParts_;
    std::vector<Weapon*> weaponList_;
    bool deleteRequested_ = false;
    int32_t facing_ = 0;
    float fuel_ = 0.0f;
    float fuelUseRatio_ = 0.0f;
    Tolm::NameKey sideKey_;
    Tolm::Vec2 position_;
    Tolm::Vec2 velocity_;
    float angle_ = 0.0f;
    float extraTilt_ = 0.0f;
    Tolm::Matrix transform_;
    // The last turn UpdateTransform made and the bits of its angle: most frames keep the angle.
    uint32_t turnAngleBits_ = 0;
    bool turnValid_ = false;
    Tolm::Matrix turn_;
    bool gravity_ = false;
    bool noGround_ = false;
    bool fieldOut_ = false;
    Tolm::NameKey hitResult_;
    Tolm::Vec2 hitOrigin_;
    bool wasAlive_ = false;
    bool deathRecorded_ = false;
};
