// WeaponCarrier: what a weapon needs of the unit that carries it, and of a unit it aims at.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/NameKey.h"
#include "engine/math/Matrix.h"
#include "engine/math/Random.h"
#include "engine/math/Vec2.h"

class ParamChain;
class SpriteFrame;
class UnitAim;
class World;
struct CollideTag;
struct UnitAimData;

namespace Tolm {
class HandleTarget;
}

// The unit implements it (its own operations of these names, plus the last five); weapons and
// their tests see units only through it.
class WeaponCarrier {
public:
    virtual ~WeaponCarrier() = default;

    virtual World* GetWorld() const = 0;
    // The unit manager's generator: recoil and hit kicks.
    virtual Tolm::XORRand& GetRand() const = 0;
    virtual bool IsAlive() const = 0;
    // True when the part exists and has no life left.
    virtual bool IsPartDestroyed(const Tolm::NameKey& name) const = 0;
    // The modifiers' value of a parameter; the base without modifiers.
    virtual float ApplyModifiers(float base, const Tolm::NameKey& name,
                                 const Tolm::NameKey& option = Tolm::NameKey()) const = 0;
    // The trouble factor of a parameter once its part is destroyed.
    virtual float ApplyTrouble(float value, const Tolm::NameKey& name) const = 0;
    // Null without modifiers (enemies).
    virtual const ParamChain* GetModifiers() const = 0;
    // "Player" or "Enemy".
    virtual const Tolm::NameKey& GetSideKey() const = 0;
    virtual const Tolm::Vec2& GetVelocity() const = 0;
    virtual Tolm::Vec2 GetCenter() const = 0;
    virtual Tolm::Vec2 PredictPosition(float frames) const = 0;
    // A memory hint for the homing attacks a few ahead: fetch what the centre and the prediction read.
    virtual void FetchCenter() const {}
    // 1 facing right, 0 facing left.
    virtual int32_t GetFacing() const = 0;
    // A mount's base: the bone on the named part's own sprite, else that part's matrix; without
    // such a part the bone on the unit's sprite, else the unit's transform.
    virtual Tolm::Matrix GetMountBase(const Tolm::NameKey& parts, const Tolm::NameKey& bone) const = 0;
    // The control's aim point and lock aim point; false without a control.
    virtual bool GetAimPoints(Tolm::Vec2* aim, Tolm::Vec2* lockAim) const = 0;
    // True for a collider of one of the carrier's own parts (a weapon's probes pass them).
    virtual bool IsOwnCollider(const CollideTag& tag) const = 0;
    // A new aim of the carrier turning the record's bone of the sprite; null when it has none.
    virtual std::unique_ptr<UnitAim> CreateAim(SpriteFrame* sprite, const UnitAimData* data) = 0;
    // Attacks homing on the carrier hold handles to it.
    virtual Tolm::HandleTarget* GetHandleTarget() = 0;
};
