// Angles: radians kept in [0, 2pi], 0 pointing down the screen; table-driven trigonometry.
#pragma once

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

// Entry i of the table, or 0 outside it (for checks and tests; the look-ups read it directly).
float SineTableEntry(int index);

// Into [0, 2pi] by whole turns; 2pi itself stays. Infinity gives 0, NaN stays NaN.
float NormalizeAngle(float a);

float Sin(float a);
float Cos(float a);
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
    auto entry = [](float x) { return SineTableEntry(static_cast<int>(x * kSineTableScale) & (kSineSteps - 1)); };
    *c = entry(quarter);
    *s = entry(a);
}
// The angle t with (x, y) along (-sin t, cos t); (0, 0) gives 0.
float AngleOfXY(float x, float y);
inline float AngleOfVector(Vec2 v) {
    return AngleOfXY(v.x, v.y);
}

// to - from, brought once into [-pi, pi] (for normalised inputs).
float AngleDifference(float from, float to);
// lo when a lies before lo, hi when it lies past hi, else a.
float ClampAngle(float a, float lo, float hi);
float LerpAngle(float from, float to, float t);
// One step of at most |step| from `from` toward `to` the short way round.
float TurnAngleToward(float from, float to, float step);
// Catmull-Rom through four angles, unwrapped so no segment jumps by more than pi.
float CurveAngle(float a0, float a1, float a2, float a3, float t);

}  // namespace Tolm
