// AttackTargetUnit: a unit as the target of a homing attack, held by a handle, jamming by its equipment.
#pragma once

#include "engine/core/WeakHandle.h"
#include "world/attack/AttackTarget.h"

class WeaponCarrier;

// Lives with the weapons: attacks know no units, weapons pick their targets among them.
class AttackTargetUnit : public AttackTarget {
public:
    // Linked to the unit until it goes; null gives a target that is never valid.
    explicit AttackTargetUnit(WeaponCarrier* unit);

    bool IsValid() const override { return !handle_.IsNull(); }
    // The unit's "Jammer" modifier is its chance in percent per homing frame.
    bool IsJammed(Tolm::Rand& rand) override;
    // The unit's centre; (0, 0) once it is gone.
    Tolm::Vec2 GetPosition() const override;
    Tolm::Vec2 PredictPosition(float frames) const override;
    void Fetch() const override;

private:
    WeaponCarrier* Unit() const { return handle_.IsNull() ? nullptr : unit_; }

    WeaponCarrier* unit_;
    Tolm::WeakHandle<Tolm::HandleTarget> handle_;
};
