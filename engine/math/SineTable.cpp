// The sine and arc tangent table, filled from libm once at start-up, and the look-ups that read it.
#include <cmath>

#include "engine/math/Angle.h"

namespace Tolm {

namespace {

float SineTable[kSineTableSize];

// Filled ahead of every ordinary static initializer, so code that runs at start-up may already use it.
struct SineTableFiller {
    SineTableFiller() {
        // One step is the float 2pi over 65536; i * step is exact in double.
        const double step = static_cast<double>(kPi2) / kSineSteps;
        for (int i = 0; i < kSineSteps; ++i) {
            float angle = static_cast<float>(i * step);
            SineTable[i] = static_cast<float>(std::sin(static_cast<double>(angle)));
        }
        // atan2(1, r) = pi/2 - arctan(r) for r = i / 65535 in [0, 1].
        for (int i = 0; i < kSineSteps; ++i) {
            float ratio = static_cast<float>(i / 65535.0);
            SineTable[kSineSteps + i] = static_cast<float>(std::atan2(1.0, static_cast<double>(ratio)));
        }
    }
};
__attribute__((init_priority(101))) SineTableFiller sineTableFiller;

// x in [0, 2pi]: the product is truncated and wraps, so 2pi reads entry 0. NaN reads entry 0 too.
float LookUpSine(float x) {
    float p = x * kSineTableScale;
    if (!(p >= 0.0f && p < 2147483648.0f)) {
        return SineTable[0];
    }
    return SineTable[static_cast<int>(p) & (kSineSteps - 1)];
}

}  // namespace

float SineTableEntry(int index) {
    return index >= 0 && index < kSineTableSize ? SineTable[index] : 0.0f;
}

float Sin(float a) {
    float x = NormalizeAngle(a);
    if (x < 0.0f) {
        x += kPi2;
    }
    return LookUpSine(x);
}

float Cos(float a) {
    return LookUpSine(NormalizeAngle(NormalizeAngle(a) + kPiHalf));
}

float AngleOfXY(float x, float y) {
    if (x == 0.0f && y == 0.0f) {
        return 0.0f;
    }
    float ax = std::fabs(x);
    float ay = std::fabs(y);
    float ratio = ay > ax ? ax / ay : ay / ax;
    // Infinities and NaN give a NaN ratio: read the first entry rather than convert it.
    int k = ratio >= 0.0f && ratio <= 1.0f ? static_cast<int>(ratio * 65535.0f) : 0;
    float t = SineTable[kSineSteps + k];
    if (ay > ax) {
        t = kPiHalf - t;
    }
    if (x < 0.0f) {
        t = y >= 0.0f ? -t : t + kPi;
    } else if (y < 0.0f) {
        t = kPi - t;
    }
    // + 0 turns the -0 of straight down into 0.
    return NormalizeAngle(-NormalizeAngle(t)) + 0.0f;
}

}  // namespace Tolm
