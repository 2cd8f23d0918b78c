// The sine and arc tangent table, filled from libm once at start-up.
#include <cmath>

#include "engine/math/Angle.h"

namespace Tolm {

float SineTable[kSineTableSize];

namespace {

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

}  // namespace

}  // namespace Tolm
