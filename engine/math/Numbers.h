// Numeric helpers: a Newton square root and Catmull-Rom interpolation.
#pragma once

namespace Tolm {

// Integer start (the smallest whole r with r * r >= x), then ten Newton steps in float.
// FastSqrt(0) is 2^-10, not 0; FastSqrt(inf) is inf.
float FastSqrt(float x);

// Through p1 (t = 0) and p2 (t = 1), shaped by p0 and p3.
float CatmullRom(float p0, float p1, float p2, float p3, float t);

}  // namespace Tolm
