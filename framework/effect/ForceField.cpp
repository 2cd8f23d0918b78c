// ForceField: placement from a particle's matrix, the push at a point, the outline.
#include "framework/effect/ForceField.h"

#include <cmath>

#include "engine/math/Angle.h"
#include "framework/effect/EffectData.h"

// Places a force field from a particle's matrix, prepares the values its push is computed from,
// and draws its sector. Set must run before the push or the outline is asked for, and again when
// the matrix changes, since nothing here follows the matrix by itself.
ForceField::ForceField() {
    outline_.SetColor(0xFF00FF00u);
}

void ForceField::Set(const EffectForceDef& def, const Tolm::Matrix& m) {
    // With m10 = 0 and m11 = 2 the scale is 2, so a Range of 50 reaches 100.
    const float scale = std::sqrt(m.m10 * m.m10 + m.m11 * m.m11);
    position_ = m.GetTranslation();
    power_ = def.power;
    range_ = def.range * scale;
    decay_ = def.decay * scale;
    direction_ = Tolm::NormalizeAngle(Tolm::AngleOfXY(m.m10, m.m11));
    spread_ = def.dir;
    rangeSquared_ = range_ * range_;
    decaySquared_ = decay_ * decay_;
    fall_ = decay_ - range_;
    flat_ = decay_ == range_;
}

bool ForceField::OutsideSector(Tolm::Vec2 d) const {
    const float a = Tolm::NormalizeAngle(Tolm::AngleOfVector(d));
    // The edge belongs to the sector: with a spread of 0.5, a difference of exactly 0.5 is still
    // inside.
    return std::fabs(Tolm::AngleDifference(a, direction_)) > spread_;
}

void ForceField::DrawOutline() {
    // A spread of 0 or less means a full circle, matching Force, which then skips the sector test.
    if (spread_ > 0.0f) {
        outline_.DrawFan(position_.x, position_.y, range_, Tolm::NormalizeAngle(direction_ - spread_),
                         Tolm::NormalizeAngle(direction_ + spread_));
    } else {
        outline_.DrawFan(position_.x, position_.y, range_, 0.0f, Tolm::kPi2);
    }
}
