// ForceField: a push made by a Force particle, felt by Velocity particles and moving-line points.
#pragma once

#include <cmath>

#include "engine/core/WeakHandle.h"
#include "engine/math/Matrix.h"
#include "engine/math/SimdPair.h"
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
    // Inline: every Velocity particle asks it every frame.
    Tolm::Vec2 Force(float x, float y) const {
        const Tolm::Vec2 d{x - position_.x, y - position_.y};
        const float q = d.x * d.x + d.y * d.y;
        if (rangeSquared_ < q) {
            return {};
        }
        if (spread_ > 0.0f && OutsideSector(d)) {
            return {};
        }
        float magnitude = power_;
        const float length = std::sqrt(q);
        if (q > decaySquared_) {
            magnitude = flat_ ? 0.0f : power_ * (length - range_) / fall_;
        }
        // Along d, away from the field; straight down at the field's own position.
        if (length == 0.0f) {
            return {0.0f, magnitude};
        }
        return {d.x / length * magnitude, d.y / length * magnitude};
    }
#if defined(__SSE2__)
    // Force for the point in the low pair of p, answered in the low pair (the high pair is not
    // meaningful): lane by lane the same float steps (EffectMoveTest.ForcePairMatchesForceBitForBit).
    // The range test stays a branch: masking a push made for every point cost more, timed on the
    // mission's field, than the guesses it spared.
    [[gnu::always_inline]] __m128 ForcePair(__m128 p) const {
        const __m128 d = _mm_sub_ps(p, Tolm::LoadFloatPair(position_));
        const __m128 squares = _mm_mul_ps(d, d);
        const float q = _mm_cvtss_f32(_mm_add_ss(squares, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(1, 1, 1, 1))));
        if (rangeSquared_ < q) {
            return _mm_setzero_ps();
        }
        if (spread_ > 0.0f && OutsideSector({_mm_cvtss_f32(d), _mm_cvtss_f32(_mm_shuffle_ps(d, d, 1))})) {
            return _mm_setzero_ps();
        }
        float magnitude = power_;
        const float length = std::sqrt(q);
        if (q > decaySquared_) {
            magnitude = flat_ ? 0.0f : power_ * (length - range_) / fall_;
        }
        if (length == 0.0f) {
            return _mm_setr_ps(0.0f, magnitude, 0.0f, 0.0f);
        }
        return _mm_mul_ps(_mm_div_ps(d, _mm_set1_ps(length)), _mm_set1_ps(magnitude));
    }
#endif
    // The field's sector outline, queued for the coming frame.
    void DrawOutline();

    bool IsDead() const {
        return dead_;
    }
    void SetDead() {
        dead_ = true;
    }
    Tolm::Vec2 GetPosition() const {
        return position_;
    }
    float GetPower() const {
        return power_;
    }
    float GetRange() const {
        return range_;
    }
    float GetDecay() const {
        return decay_;
    }
    float GetDirection() const {
        return direction_;
    }
    float GetSpread() const {
        return spread_;
    }
    const Tolm::ShapeFan& GetOutline() const {
        return outline_;
    }

private:
    // d from the field: outside the sector of half-angle spread around the direction.
    bool OutsideSector(Tolm::Vec2 d) const;

    bool dead_ = false;
    Tolm::Vec2 position_;
    float power_ = 0.0f;
    float range_ = 0.0f;
    float decay_ = 0.0f;
    float direction_ = 0.0f;
    float spread_ = 0.0f;
    // Made once in Set rather than for every particle asking: the same products.
    float rangeSquared_ = 0.0f;
    float decaySquared_ = 0.0f;
    float fall_ = 0.0f;  // decay_ - range_
    bool flat_ = false;  // decay_ == range_: no fall
    Tolm::ShapeFan outline_;
};
