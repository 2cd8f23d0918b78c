// Newton square root and Catmull-Rom interpolation.
#include "engine/math/Numbers.h"

#include <cmath>

namespace Tolm {

namespace {

// Whole floats stop counting at 2^24, so the start is found from the exact root rather than by counting.
float IntegerStart(float x) {
    if (!(x > 1.0f)) {
        return 1.0f;
    }
    double root = std::ceil(std::sqrt(static_cast<double>(x)));
    if (root > 16777216.0) {
        return static_cast<float>(root);
    }
    float r = static_cast<float>(root);
    // Settle on the first whole r whose float square reaches x, as counting up from 1 would.
    while (r > 1.0f && (r - 1.0f) * (r - 1.0f) >= x) {
        r -= 1.0f;
    }
    while (r * r < x) {
        r += 1.0f;
    }
    return r;
}

}  // namespace

float FastSqrtFromWholeStart(float x) {
    if (std::isinf(x) && x > 0.0f) {
        return x;
    }
    float r = IntegerStart(x);
    for (int i = 0; i < 10; ++i) {
        if (r == 0.0f) {
            return 0.0f;
        }
        const float next = (r + x / r) * 0.5f;
        // A value the step keeps, every later step keeps too: stopping there gives the ten steps'
        // result bit for bit (the start sits next to the root, so most calls settle in one or two),
        // and spares the divisions. NumbersTest.FastSqrtStopsOnlyWhereTenStepsEndAlike holds them equal.
        if (next == r) {
            return r;
        }
        r = next;
    }
    return r;
}

float CatmullRom(float p0, float p1, float p2, float p3, float t) {
    float t2 = t * t;
    float t3 = t * t2;
    return p0 * (2.0f * t2 - t3 - t) / 2.0f + p1 * (3.0f * t3 - 5.0f * t2 + 2.0f) / 2.0f +
           p2 * (t + 4.0f * t2 - 3.0f * t3) / 2.0f + p3 * (t3 - t2) / 2.0f;
}

}  // namespace Tolm
