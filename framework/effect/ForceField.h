// ForceField: a push made by a Force particle, felt by Velocity particles and moving-line points.
#pragma once

#include "engine/core/WeakHandle.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vec2.h"
#include "engine/sprite/Shape.h"

struct EffectForceDef;

// A handle target: the Force particle that made it may outlive a manager clear.
class ForceField final : public Tolm::HandleTarget {
public:
    ForceField();
    ForceField(const ForceField&) = delete;
    ForceField& operator=(const ForceField&) = delete;

    // At the matrix's translation, pointing along its y axis. Range and Decay
    // grow with the matrix's scale (the length of its y axis), so a turned
    // field keeps its size.
    void Set(const EffectForceDef& def, const Tolm::Matrix& m);
    // Full Power inside Decay, falling linearly to 0 at Range; nothing beyond
    // Range or outside the sector of half-angle spread around the direction.
    // Away from the field for a positive Power.
    Tolm::Vec2 Force(float x, float y) const;
    // The field's sector outline, queued for the coming frame.
    void DrawOutline();

    bool IsDead() const { return dead_; }
    void SetDead() { dead_ = true; }
    Tolm::Vec2 GetPosition() const { return position_; }
    float GetPower() const { return power_; }
    float GetRange() const { return range_; }
    float GetDecay() const { return decay_; }
    float GetDirection() const { return direction_; }
    float GetSpread() const { return spread_; }
    const Tolm::ShapeFan& GetOutline() const { return outline_; }

private:
    bool dead_ = false;
    Tolm::Vec2 position_;
    float power_ = 0.0f;
    float range_ = 0.0f;
    float decay_ = 0.0f;
    float direction_ = 0.0f;
    float spread_ = 0.0f;
    Tolm::ShapeFan outline_;
};
