// Numeric helpers: a Newton square root, Catmull-Rom interpolation and a defined float-to-int cut.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Tolm {

// Integer start (the smallest whole r with r * r >= x), then ten Newton steps in float.
// FastSqrt(0) is 2^-10, not 0; FastSqrt(inf) is inf.
float FastSqrtFromWholeStart(float x);

// FastSqrtFromWholeStart, inline. From 1 up the steps from the correctly rounded root end where those from
// the whole-number start end: every float from 1 to the largest was compared
// (NumbersTest.DISABLED_FastSqrtFromTheRootMatchesOnEveryFloat; a sweep runs in every test run). Most calls
// then take one division and no start search: homing attacks take three roots a frame.
inline float FastSqrt(float x) {
    if (!(x >= 1.0f && x <= std::numeric_limits<float>::max())) {
        return FastSqrtFromWholeStart(x);
    }
    float r = std::sqrt(x);
    for (int i = 0; i < 10; ++i) {
        const float next = (r + x / r) * 0.5f;
        if (next == r) {
            return r;
        }
        r = next;
    }
    return r;
}

// Through p1 (t = 0) and p2 (t = 1), shaped by p0 and p3.
float CatmullRom(float p0, float p1, float p2, float p3, float t);

// v cut toward zero into the int range, NaN giving 0: data files can hold any number,
// and a plain cast of one beyond the range is undefined.
inline int TruncToInt(double v) {
    if (!(v == v)) {
        return 0;
    }
    if (v >= 2147483647.0) {
        return INT32_MAX;
    }
    return v <= -2147483648.0 ? INT32_MIN : static_cast<int>(v);
}

}  // namespace Tolm
