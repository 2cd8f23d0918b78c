// The Velocity mover's per-frame step, inline so the particle walk runs it without a call.
#pragma once

#include "engine/math/Angle.h"
#include "framework/effect/EffectManager.h"
#include "framework/effect/EffectMove.h"

[[gnu::always_inline]] inline void EffectMoveVelocity::Build() {
    float angle = rot_;
    if (followDir_) {
        angle = Tolm::AngleOfVector(velocity_) + rot_;
    }
    // rotation(angle) x translation(position), written straight into the matrix: the same values
    // a fresh matrix would take, without building one aside and copying it.
    Tolm::Matrix& m = matrix_;
    if (angle == 0.0f) {
        m.m00 = 1.0f;
        m.m01 = 0.0f;
        m.m10 = 0.0f;
        m.m11 = 1.0f;
    } else {
        // Matrix::SetRotation's values, reading the table at once for a turn in range.
        float c;
        float s;
        Tolm::CosSin(angle, &c, &s);
        m.m00 = c;
        m.m01 = s;
        m.m10 = -s;
        m.m11 = c;
    }
    m.m02 = 0.0f;
    m.m12 = 0.0f;
    m.m22 = 1.0f;
    m.SetTranslation(position_.x, position_.y);
    ApplyKeyScale();
}

[[gnu::always_inline]] inline void EffectMoveVelocity::Step(EffectManager& manager) {
    const EffectMoveData& d = emitter_->move;
    velocity_.y += d.gravity;
    velocity_ = velocity_ + manager.ForceAt(position_.x, position_.y) * d.force;
    position_ = position_ + velocity_;
    rot_ = Tolm::NormalizeAngle(rot_ + rotSpeed_);
    if (jitter_) {
        Jitter(manager);
    }
    velocity_ = velocity_ * d.decel;
    Build();
    if (collide_ != nullptr) {
        Collide(manager);
    }
}
