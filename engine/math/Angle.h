// Angles: radians kept in [0, 2pi], 0 pointing down the screen; table-driven trigonometry.
#pragma once

#include <cmath>

#include "engine/math/Vec2.h"

namespace Tolm {

// Single-precision constants; every angle step rounds to float.
constexpr float kPi2 = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kPiHalf = 1.5707964f;
// Degrees in data files become radians with this factor.
constexpr float kDegreeToRadian = 0.017453292f;

// Sine and arc tangent table: 65536 sine entries over one turn, then 65536 arc tangent entries.
constexpr int kSineSteps = 65536;
constexpr int kSineTableSize = 2 * kSineSteps;
constexpr float kSineTableScale = 10430.378f;  // 65536 / 2pi

// The table, filled from libm once at start-up; the sine look-ups below read it inline, and the arc
// tangent works its entries out (ArcTangentEntry).
extern float SineTable[kSineTableSize];

// Entry i of the table, or 0 outside it.
inline float SineTableEntry(int index) {
    return index >= 0 && index < kSineTableSize ? SineTable[index] : 0.0f;
}

// Entry kSineSteps + k of the table, worked out instead of read: atan2(1, k / 65535) as the fill rounds
// it, from the arc tangent at the middle of k's eighth of [0, 1] and the series for what is left.
// Every entry comes out bit for bit (AngleTest); a scattered read of the table's arc tangent half
// misses the cache in a busy frame, and waiting for it takes longer than this.
inline float ArcTangentEntry(int k) {
    // atan((j + 0.5) / 8) for each eighth j.
    static constexpr double kMiddle[8] = {0x1.ff55bb72cfdeap-5, 0x1.7b97b4bce5b02p-3, 0x1.362773707ebccp-2,
                                          0x1.a64eec3cc23fdp-2, 0x1.0657e94db30d0p-1, 0x1.345f01cce37bbp-1,
                                          0x1.5d58987169b18p-1, 0x1.819d0b7158a4dp-1};
    const double r = static_cast<float>(k * (1.0 / 65535.0));
    const int j = (k >> 13) & 7;
    const double c = (j + 0.5) * 0.125;
    // atan(r) - atan(c) = atan(z); |z| < 1/16, so the series' first terms reach far below a float's step.
    const double z = (r - c) / (1.0 + r * c);
    const double z2 = z * z;
    const double rest = z + z * z2 * (-1.0 / 3 + z2 * (1.0 / 5 + z2 * (-1.0 / 7 + z2 * (1.0 / 9 + z2 * (-1.0 / 11)))));
    return static_cast<float>(1.5707963267948966 - (kMiddle[j] + rest));
}

// NormalizeAngle for an angle outside [0, 2pi].
float NormalizeAngleOutside(float a);

// Into [0, 2pi] by whole turns; 2pi itself stays. Infinity gives 0, NaN stays NaN.
// Inline: angles in range, the common case, cost one test.
inline float NormalizeAngle(float a) {
    return a >= 0.0f && a <= kPi2 ? a : NormalizeAngleOutside(a);
}

// x in [0, 2pi]: the product is truncated and wraps, so 2pi reads entry 0. NaN reads entry 0 too.
inline float LookUpSine(float x) {
    float p = x * kSineTableScale;
    if (!(p >= 0.0f && p < 2147483648.0f)) {
        return SineTable[0];
    }
    return SineTable[static_cast<int>(p) & (kSineSteps - 1)];
}

inline float Sin(float a) {
    float x = NormalizeAngle(a);
    if (x < 0.0f) {
        x += kPi2;
    }
    return LookUpSine(x);
}

inline float Cos(float a) {
    return LookUpSine(NormalizeAngle(NormalizeAngle(a) + kPiHalf));
}
// Cos and Sin at once. An angle already in [0, 2pi], as kept angles are, reads the two table
// entries those reach after normalising, without the normalising: hot loops turn every frame.
inline void CosSin(float a, float* c, float* s) {
    if (!(a >= 0.0f && a <= kPi2)) {
        *c = Cos(a);
        *s = Sin(a);
        return;
    }
    // A quarter turn past an angle in range is under two turns: normalising takes off one.
    float quarter = a + kPiHalf;
    if (quarter > kPi2) {
        quarter -= kPi2;
    }
    auto entry = [](float x) { return SineTable[static_cast<int>(x * kSineTableScale) & (kSineSteps - 1)]; };
    *c = entry(quarter);
    *s = entry(a);
}
// The angle t with (x, y) along (-sin t, cos t); (0, 0) gives 0.
inline float AngleOfXY(float x, float y) {
    if (x == 0.0f && y == 0.0f) {
        return 0.0f;
    }
    float ax = std::fabs(x);
    float ay = std::fabs(y);
    float ratio = ay > ax ? ax / ay : ay / ax;
    // Infinities and NaN give a NaN ratio: take the first entry rather than convert it.
    int k = ratio >= 0.0f && ratio <= 1.0f ? static_cast<int>(ratio * 65535.0f) : 0;
    float t = ArcTangentEntry(k);
    if (ay > ax) {
        t = kPiHalf - t;
    }
    if (x < 0.0f) {
        t = y >= 0.0f ? -t : t + kPi;
    } else if (y < 0.0f) {
        t = kPi - t;
    }
    // NormalizeAngle(-NormalizeAngle(t)): t is finite, so the negation lies in [-2pi, 0], which one turn
    // brings into range. + 0 turns the -0 of straight down into 0.
    float turned = -NormalizeAngle(t);
    if (turned < 0.0f) {
        turned += kPi2;
    }
    return turned + 0.0f;
}
inline float AngleOfVector(Vec2 v) {
    return AngleOfXY(v.x, v.y);
}

// to - from, brought once into [-pi, pi] (for normalised inputs). Inline, as TurnAngleToward: homing
// attacks turn every frame.
inline float AngleDifference(float from, float to) {
    float d = to - from;
    if (std::fabs(d) > kPi) {
        d = d > 0.0f ? d - kPi2 : d + kPi2;
    }
    return d;
}
// lo when a lies before lo, hi when it lies past hi, else a.
float ClampAngle(float a, float lo, float hi);
float LerpAngle(float from, float to, float t);
// One step of at most |step| from `from` toward `to` the short way round.
inline float TurnAngleToward(float from, float to, float step) {
    float d = AngleDifference(from, to);
    if (d < 0.0f) {
        step = -step;
        d = -d;
    }
    if (std::fabs(step) > d) {
        return to;
    }
    return NormalizeAngle(NormalizeAngle(from) + step);
}
// Catmull-Rom through four angles, unwrapped so no segment jumps by more than pi.
float CurveAngle(float a0, float a1, float a2, float a3, float t);

}  // namespace Tolm
