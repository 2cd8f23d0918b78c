// The 16 ms frame step on the platform clock (a test can put its own clock in).
#include "engine/graphics/FrameTimer.h"

#include "platform/clock.h"

namespace Tolm {

// The platform clock already counts whole milliseconds: no timer period to begin or end.
FrameTimer::FrameTimer() : stepStart_(platform::GetClock().NowMs()) {}

FrameTimer::~FrameTimer() = default;

void FrameTimer::Wait() {
    platform::Clock& clock = platform::GetClock();
    uint32_t now = clock.NowMs();
    uint32_t elapsed = now - stepStart_;
    if (elapsed >= kStepMs) {
        stepStart_ = now;
        return;
    }
    if (kStepMs - elapsed > 3) {
        clock.WaitMs(kStepMs - 3 - elapsed);
    }
    while (clock.NowMs() - stepStart_ < kStepMs) {
    }
    stepStart_ += kStepMs;
}

}  // namespace Tolm
