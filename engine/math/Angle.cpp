// Angle arithmetic: normalising, differences, clamping, turning and curves.
#include <cmath>
#include <cstdint>

#include "engine/math/Angle.h"
#include "engine/math/Numbers.h"

namespace Tolm {

namespace {

// Whole turns one float step at a time: the defining rule, cheap while |a| is small.
float NormalizeByTurns(float a) {
    if (a < 0.0f) {
        while (a < 0.0f) {
            a += kPi2;
        }
    } else {
        while (a > kPi2) {
            a -= kPi2;
        }
    }
    return a;
}

// Takes whole turns off a magnitude of at least 16 until it is below 16, with exactly the roundings
// of single float steps: inside one binade every step subtracts the same grid-rounded turn, so all
// steps but the last one there are taken together.
float ReduceMagnitude(float m) {
    while (m >= 16.0f) {
        int exponent = 0;
        std::frexp(m, &exponent);
        const double low = std::ldexp(1.0, exponent - 1);
        const double ulp = std::ldexp(1.0, exponent - 24);
        // 2pi never falls halfway between grid points above 16.
        const int64_t turn = static_cast<int64_t>(std::nearbyint(kPi2 / ulp));
        const int64_t above = static_cast<int64_t>((m - low) / ulp);
        // Stay at least one grid step above the binade's floor, where the next grid is finer.
        const int64_t steps = above >= 1 ? (above - 1) / turn : 0;
        m = static_cast<float>(m - static_cast<double>(steps * turn) * ulp);
        m -= kPi2;
    }
    return m;
}

// From 2^27 on a float step of 2pi rounds back to the same value: no turn can be taken off.
constexpr float kLargestTurnable = 134217728.0f;

}  // namespace

float NormalizeAngle(float a) {
    if (std::isnan(a)) {
        return a;
    }
    if (std::isinf(a)) {
        return 0.0f;
    }
    float m = std::fabs(a);
    if (m >= kLargestTurnable) {
        // Only whole multiples of 16 are left at this size; the exact remainder is as good as any.
        double r = std::fmod(static_cast<double>(a), static_cast<double>(kPi2));
        return static_cast<float>(r < 0.0 ? r + kPi2 : r);
    }
    if (m >= 16.0f) {
        m = ReduceMagnitude(m);
        a = a < 0.0f ? -m : m;
    }
    return NormalizeByTurns(a);
}

float AngleDifference(float from, float to) {
    float d = to - from;
    if (std::fabs(d) > kPi) {
        d = d > 0.0f ? d - kPi2 : d + kPi2;
    }
    return d;
}

float ClampAngle(float a, float lo, float hi) {
    if (AngleDifference(a, lo) > 0.0f) {
        return lo;
    }
    if (AngleDifference(a, hi) < 0.0f) {
        return hi;
    }
    return a;
}

float LerpAngle(float from, float to, float t) {
    return NormalizeAngle(from + AngleDifference(from, to) * t);
}

float TurnAngleToward(float from, float to, float step) {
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

namespace {

// b moved by a whole turn when it lies more than half a turn from a.
float Unwrap(float a, float b) {
    float d = b - a;
    if (std::fabs(d) > kPi) {
        return d > 0.0f ? b - kPi2 : b + kPi2;
    }
    return b;
}

}  // namespace

float CurveAngle(float a0, float a1, float a2, float a3, float t) {
    a1 = Unwrap(a0, a1);
    a2 = Unwrap(a1, a2);
    a3 = Unwrap(a2, a3);
    return NormalizeAngle(CatmullRom(a0, a1, a2, a3, t));
}

}  // namespace Tolm
