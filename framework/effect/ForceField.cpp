// ForceField: placement from a particle's matrix, the push at a point, the outline.
#include "framework/effect/ForceField.h"

#include <cmath>

#include "engine/math/Angle.h"
#include "framework/effect/EffectData.h"

ForceField::ForceField() {
    outline_.SetColor(0xFF00FF00u);
}

void ForceField::Set(const EffectForceDef& def, const Tolm::Matrix& m) {
    const float scale = std::sqrt(m.m10 * m.m10 + m.m11 * m.m11);
    position_ = m.GetTranslation();
    power_ = def.power;
    range_ = def.range * scale;
    decay_ = def.decay * scale;
    direction_ = Tolm::NormalizeAngle(Tolm::AngleOfXY(m.m10, m.m11));
    spread_ = def.dir;
}

Tolm::Vec2 ForceField::Force(float x, float y) const {
    const Tolm::Vec2 d{x - position_.x, y - position_.y};
    const float q = d.x * d.x + d.y * d.y;
    if (range_ * range_ < q) {
        return {};
    }
    if (spread_ > 0.0f) {
        const float a = Tolm::NormalizeAngle(Tolm::AngleOfVector(d));
        if (std::fabs(Tolm::AngleDifference(a, direction_)) > spread_) {
            return {};
        }
    }
    float magnitude = power_;
    const float length = std::sqrt(q);
    if (q > decay_ * decay_) {
        magnitude = decay_ == range_ ? 0.0f : power_ * (length - range_) / (decay_ - range_);
    }
    // Along d, away from the field; straight down at the field's own position.
    if (length == 0.0f) {
        return {0.0f, magnitude};
    }
    return {d.x / length * magnitude, d.y / length * magnitude};
}

void ForceField::DrawOutline() {
    if (spread_ > 0.0f) {
        outline_.DrawFan(position_.x, position_.y, range_, Tolm::NormalizeAngle(direction_ - spread_),
                         Tolm::NormalizeAngle(direction_ + spread_));
    } else {
        outline_.DrawFan(position_.x, position_.y, range_, 0.0f, Tolm::kPi2);
    }
}
