// Numeric helpers: a Newton square root, Catmull-Rom interpolation and a defined float-to-int cut.
#pragma once

#include <cstdint>

namespace Tolm {

// Integer start (the smallest whole r with r * r >= x), then ten Newton steps in float.
// FastSqrt(0) is 2^-10, not 0; FastSqrt(inf) is inf.
float FastSqrt(float x);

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
