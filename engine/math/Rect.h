// Rect: an axis-aligned rectangle of floats (left, top, right, bottom; y grows downwards).
#pragma once

#include "engine/math/Vec2.h"

namespace Tolm {

struct Rect {
    float x0 = 0.0f;  // left
    float y0 = 0.0f;  // top
    float x1 = 0.0f;  // right
    float y1 = 0.0f;  // bottom

    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }

    // inner shifted (never resized) to lie inside this; when inner is larger the left and top edges win.
    // out may be &inner.
    void MoveInside(const Rect& inner, Rect* out) const;
    // x into [left, right], y into [top, bottom]; on an inverted side (left past right) the
    // far edge wins, so a rectangle shrunk past nothing still answers a point.
    Vec2 ClampPoint(Vec2 p) const;

    friend bool operator==(const Rect& a, const Rect& b) = default;
};

// Each value truncated toward zero to a whole number.
Rect SnapRect(const Rect& rect);

}  // namespace Tolm
