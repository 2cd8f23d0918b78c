// Rect moves and snapping.
#include "engine/math/Rect.h"

#include <cmath>

namespace Tolm {

namespace {

// Gives an offset rather than new edges, so both edges move alike and the size is kept: 8..14 in
// 0..10 yields -4, making 4..10.
float Shift(float inLow, float inHigh, float low, float high) {
    if (inLow < low) {
        return low - inLow;
    }
    if (inHigh > high) {
        return high - inHigh;
    }
    return 0.0f;
}

}  // namespace

void Rect::MoveInside(const Rect& inner, Rect* out) const {
    // Both offsets are taken before *out is written, since out may alias inner.
    float dx = Shift(inner.x0, inner.x1, x0, x1);
    float dy = Shift(inner.y0, inner.y1, y0, y1);
    *out = {inner.x0 + dx, inner.y0 + dy, inner.x1 + dx, inner.y1 + dy};
}

Rect SnapRect(const Rect& rect) {
    // Toward zero, not down: -1.5 becomes -1, where a floor would give -2.
    return {std::trunc(rect.x0), std::trunc(rect.y0), std::trunc(rect.x1), std::trunc(rect.y1)};
}

Vec2 Rect::ClampPoint(Vec2 p) const {
    // hi is applied last, so with lo 5 and hi 3 the answer is 3; std::clamp is undefined for such
    // bounds.
    auto clamp = [](float v, float lo, float hi) {
        float low = v < lo ? lo : v;
        return low > hi ? hi : low;
    };
    return {clamp(p.x, x0, x1), clamp(p.y, y0, y1)};
}

}  // namespace Tolm
