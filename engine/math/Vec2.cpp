// Vec2 rotation by the table sine and cosine.
#include "engine/math/Vec2.h"

#include "engine/math/Angle.h"

namespace Tolm {

Vec2 Vec2::Rotated(float a) const {
    float c = Cos(a);
    float s = Sin(a);
    return {x * c - y * s, x * s + y * c};
}

}  // namespace Tolm
