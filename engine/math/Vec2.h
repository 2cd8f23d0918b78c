// Vec2: a point or direction in screen/world space (y grows downwards).
#pragma once

namespace Tolm {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    // Turned by angle a the way a rotation Matrix turns it: (0, 1) becomes (-sin a, cos a).
    Vec2 Rotated(float a) const;

    bool IsZero() const { return x == 0.0f && y == 0.0f; }
    static bool IsZero(float x, float y) { return x == 0.0f && y == 0.0f; }

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 v, float s) { return {v.x * s, v.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

}  // namespace Tolm
