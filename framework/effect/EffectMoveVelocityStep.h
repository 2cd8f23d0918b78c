// The Velocity mover's per-frame step, inline so the particle walk runs it without a call.
#pragma once

#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/Angle.h"
#include "engine/math/SimdPair.h"
#include "framework/effect/EffectManager.h"
#include "framework/effect/EffectMove.h"

[[gnu::always_inline]] inline void EffectMoveVelocity::Build() {
    float angle = rot_;
    if (followDir_) {
        angle = Tolm::AngleOfVector(velocity_) + rot_;
    }
    BuildTurned(angle);
    ApplyKeyScale();
}

[[gnu::always_inline]] inline Tolm::Matrix EffectMoveVelocity::BuildTurned(float angle) {
    // rotation(angle) x translation(position), written straight into the matrix: the same values
    // a fresh matrix would take, without building one aside and copying it.
    float c = 1.0f;
    float s = 0.0f;
    float minusS = 0.0f;  // +0 for no turn, as a fresh matrix has it
    if (angle != 0.0f) {
        // Matrix::SetRotation's values, reading the table at once for a turn in range.
        Tolm::CosSin(angle, &c, &s);
        minusS = -s;
    }
    Tolm::Matrix& m = matrix_;
#if defined(__SSE2__)
    // Two 16-byte stores (m00 to m10, m11 to m21): the draw that follows in the same walk reads the
    // matrix back in 16-byte loads, which the processor then takes from its store buffer; scalar
    // stores would make those loads wait for the stores to reach the cache.
    static_assert(offsetof(Tolm::Matrix, m10) == 12 && offsetof(Tolm::Matrix, m11) == 16 &&
                  offsetof(Tolm::Matrix, m21) == 28 && sizeof(Tolm::Matrix) == 36);
    _mm_storeu_ps(&m.m00, _mm_setr_ps(c, s, 0.0f, minusS));
    _mm_storeu_ps(&m.m11, _mm_setr_ps(c, 0.0f, position_.x, position_.y));
#else
    m.m00 = c;
    m.m01 = s;
    m.m02 = 0.0f;
    m.m10 = minusS;
    m.m11 = c;
    m.m12 = 0.0f;
    m.SetTranslation(position_.x, position_.y);
#endif
    m.m22 = 1.0f;
    // The same values from registers: a caller placing by them need not read the matrix back.
    Tolm::Matrix built;
    built.m00 = c;
    built.m01 = s;
    built.m10 = minusS;
    built.m11 = c;
    built.m20 = position_.x;
    built.m21 = position_.y;
    return built;
}

[[gnu::always_inline]] inline void EffectMoveVelocity::Drift(EffectManager& manager, const EffectMoveData& d,
                                                             const ForceField* sole) {
    velocity_.y += d.gravity;
    const Tolm::Vec2 push = sole != nullptr ? manager.ForceAtSole(*sole, position_.x, position_.y)
                                            : manager.ForceAt(position_.x, position_.y);
    velocity_ = velocity_ + push * d.force;
    position_ = position_ + velocity_;
    rot_ = Tolm::NormalizeAngle(rot_ + rotSpeed_);
}

[[gnu::always_inline]] inline void EffectMoveVelocity::Step(EffectManager& manager) {
    const EffectMoveData& d = emitter_->move;
    Drift(manager, d, nullptr);
    if (jitter_) {
        Jitter(manager);
    }
    velocity_ = velocity_ * d.decel;
    Build();
    if (collide_ != nullptr) {
        Collide(manager);
    }
}

[[gnu::always_inline]] inline Tolm::Matrix EffectMoveVelocity::StepPlain(EffectManager& manager,
                                                                         const ForceField* sole) {
    // Step with its tests for jitter, a heading turn, key scale and bounces all false (IsPlain).
    const EffectMoveData& d = emitter_->move;
    Drift(manager, d, sole);
    velocity_ = velocity_ * d.decel;
    return BuildTurned(rot_);
}

#if defined(__SSE2__)
inline EffectMoveVelocity::PlainDrift::PlainDrift(const EffectManager& manager, const ForceField* sole)
    : field(sole != nullptr && !sole->IsDead() ? sole : nullptr),
      fields(sole == nullptr),
      base(Tolm::LoadFloatPair(manager.GetBaseForce())) {}

[[gnu::always_inline]] inline EffectMoveVelocity::PlainRows EffectMoveVelocity::StepPlainRows(EffectManager& manager,
                                                                                              PlainDrift& drift) {
    // Drift: the y of the velocity gains gravity; the push at the old position, the move, the turn.
    if (emitter_ != drift.emitter) {
        const EffectMoveData& d = emitter_->move;
        drift.emitter = emitter_;
        drift.gravity = _mm_setr_ps(-0.0f, d.gravity, -0.0f, -0.0f);
        drift.force = _mm_set1_ps(d.force);
        drift.decel = _mm_set1_ps(d.decel);
    }
    const __m128 position = Tolm::LoadFloatPair(position_);
    __m128 velocity = _mm_add_ps(Tolm::LoadFloatPair(velocity_), drift.gravity);
    __m128 push = drift.base;
    if (drift.field != nullptr) {
        push = _mm_add_ps(push, drift.field->ForcePair(position));
    } else if (drift.fields) {
        const Tolm::Vec2 f = manager.ForceAt(position_.x, position_.y);
        push = _mm_setr_ps(f.x, f.y, 0.0f, 0.0f);
    }
    velocity = _mm_add_ps(velocity, _mm_mul_ps(push, drift.force));
    const __m128 moved = _mm_add_ps(position, velocity);
    Tolm::StoreFloatPair(&position_, moved);
    Tolm::StoreFloatPair(&velocity_, _mm_mul_ps(velocity, drift.decel));
    // NormalizeAngle with its test kept: an angle in range is the one CosSin reads the table for.
    float angle = rot_ + rotSpeed_;
    const bool kept = angle >= 0.0f && angle <= Tolm::kPi2;
    if (!kept) {
        angle = Tolm::NormalizeAngleOutside(angle);
    }
    rot_ = angle;
    // BuildTurned's values: no turn keeps (1, 0) and +0 for -s, as a fresh matrix has them.
    __m128 cs;     // (c, s)
    __m128 minus;  // (-s, c)
    if (angle == 0.0f) {
        cs = _mm_setr_ps(1.0f, 0.0f, 0.0f, 0.0f);
        minus = _mm_setr_ps(0.0f, 1.0f, 0.0f, 0.0f);
    } else {
        __m128 cv;
        __m128 sv;
        if (kept) {
            // Tolm::CosSin's table reads for a kept angle, loaded straight into the lanes.
            float quarter = angle + Tolm::kPiHalf;
            if (quarter > Tolm::kPi2) {
                quarter -= Tolm::kPi2;
            }
            const auto entry = [](float x) {
                return &Tolm::SineTable[static_cast<int>(x * Tolm::kSineTableScale) & (Tolm::kSineSteps - 1)];
            };
            cv = _mm_load_ss(entry(quarter));
            sv = _mm_load_ss(entry(angle));
        } else {
            float c;
            float s;
            Tolm::CosSin(angle, &c, &s);
            cv = _mm_set_ss(c);
            sv = _mm_set_ss(s);
        }
        cs = _mm_unpacklo_ps(cv, sv);
        minus = _mm_unpacklo_ps(_mm_xor_ps(sv, _mm_set_ss(-0.0f)), cv);
    }
    // The matrix in BuildTurned's two 16-byte stores: (c, s, 0, -s) and (c, 0, x, y).
    Tolm::Matrix& m = matrix_;
    _mm_storeu_ps(&m.m00, _mm_movelh_ps(cs, _mm_unpacklo_ps(_mm_setzero_ps(), minus)));
    _mm_storeu_ps(&m.m11, _mm_movelh_ps(_mm_unpacklo_ps(cs, _mm_setzero_ps()), moved));
    m.m22 = 1.0f;
    return {_mm_movelh_ps(cs, cs), _mm_movelh_ps(minus, minus), _mm_movelh_ps(moved, moved)};
}
#endif

[[gnu::always_inline]] inline void EffectMoveVelocity::FetchTurn() const {
    // The table entries Build will read, unless the step turns the particle further (jitter) or by
    // its heading: a hint only, so a miss costs nothing but the hint.
    const float a = rot_ + rotSpeed_;
    if (followDir_ || !(a > 0.0f && a <= Tolm::kPi2)) {
        return;
    }
    float quarter = a + Tolm::kPiHalf;
    if (quarter > Tolm::kPi2) {
        quarter -= Tolm::kPi2;
    }
    const auto entry = [](float x) {
        return &Tolm::SineTable[static_cast<int>(x * Tolm::kSineTableScale) & (Tolm::kSineSteps - 1)];
    };
    __builtin_prefetch(entry(a));
    __builtin_prefetch(entry(quarter));
}
