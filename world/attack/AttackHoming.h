// AttackHoming: the steering of a homing attack toward its target, the thrust it adds each frame.
#pragma once

#include <memory>

#include "engine/math/Vec2.h"

class Attack;
class AttackTarget;
struct AttackHomingData;

class AttackHoming {
public:
    // The angle starts from the attack's facing.
    AttackHoming(Attack* owner, const AttackHomingData* data);
    ~AttackHoming();
    AttackHoming(const AttackHoming&) = delete;
    AttackHoming& operator=(const AttackHoming&) = delete;

    void SetTarget(std::unique_ptr<AttackTarget> target);
    // This frame's turn and thrust; a target that jams the attack is dropped.
    void Update();

    const AttackTarget* GetTarget() const { return target_.get(); }
    const Tolm::Vec2& GetVelocityDelta() const { return velocityDelta_; }
    float GetAngle() const { return angle_; }
    // Tolm::CosSin of the angle, kept as it turns: the attack faces along it every frame.
    float GetAngleCos() const { return cos_; }
    float GetAngleSin() const { return sin_; }
    float GetTurnSpeed() const { return turnSpeed_; }

private:
    Attack* owner_;
    const AttackHomingData* data_;
    std::unique_ptr<AttackTarget> target_;
    Tolm::Vec2 velocityDelta_;
    float angle_ = 0.0f;
    float cos_ = 1.0f;
    float sin_ = 0.0f;
    float turnSpeed_ = 0.0f;
};
