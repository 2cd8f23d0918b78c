// Angle arithmetic: normalising, differences, clamping, turning and curves.
#include <bit>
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
// steps but the last one there are taken together. Works on the float's bits: the mantissa counts
// grid steps of the binade.
float ReduceMagnitude(float m) {
    // 2pi = 13176795 x 2^-21.
    constexpr uint32_t kTurnBits = 13176795u;
    constexpr uint32_t kImplicitBit = 1u << 23;
    while (m >= 16.0f) {
        uint32_t bits = std::bit_cast<uint32_t>(m);
        uint32_t exponent = bits >> 23;
        uint32_t above = bits & (kImplicitBit - 1);  // grid steps above the binade's floor
        // 2pi on this binade's grid; it never falls halfway between grid points from 16 up.
        uint32_t shift = exponent - 129;
        uint32_t turn = (kTurnBits + (1u << (shift - 1))) >> shift;
        // Stay at least one grid step above the floor, below which the grid is finer.
        uint32_t steps = above >= 1 ? (above - 1) / turn : 0;
        m = std::bit_cast<float>(bits - steps * turn);
        m -= kPi2;
    }
    return m;
}

// From 2^27 on a float step of 2pi rounds back to the same value: no turn can be taken off.
constexpr float kLargestTurnable = 134217728.0f;

}  // namespace

float NormalizeAngleOutside(float a) {
    float m = std::fabs(a);
    if (m < 16.0f) {
        return NormalizeByTurns(a);
    }
    if (!(m < kLargestTurnable)) {
        if (std::isnan(a)) {
            return a;
        }
        if (std::isinf(a)) {
            return 0.0f;
        }
        // Only whole multiples of 16 are left at this size; the exact remainder is as good as any.
        double r = std::fmod(static_cast<double>(a), static_cast<double>(kPi2));
        return static_cast<float>(r < 0.0 ? r + kPi2 : r);
    }
    m = ReduceMagnitude(m);
    return NormalizeByTurns(a < 0.0f ? -m : m);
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
