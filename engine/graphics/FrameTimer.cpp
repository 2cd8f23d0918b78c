// The 16 ms frame step on a steady microsecond clock (a test can put its own clock in).
#include "engine/graphics/FrameTimer.h"

#include <cerrno>
#include <ctime>

#include "platform/clock.h"

namespace Tolm {

namespace {

class MonotonicClock : public FrameTimer::Clock {
public:
    int64_t NowUs() override {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
    }
    // An absolute deadline: a wake-up late by the scheduler does not push the next one back.
    void SleepUntilUs(int64_t deadline) override {
        timespec t{};
        t.tv_sec = static_cast<time_t>(deadline / 1000000);
        t.tv_nsec = static_cast<long>(deadline % 1000000) * 1000;
        // A signal wakes it early: the timer looks at the clock and sleeps again.
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr);
    }
};

// The platform's stand-in clock (a test's own, or the counting one of an unpaced run), read in
// its milliseconds, so a replaced clock paces the frames too.
class PlatformClock : public FrameTimer::Clock {
public:
    int64_t NowUs() override { return static_cast<int64_t>(platform::GetClock().NowMs()) * 1000; }
    void SleepUntilUs(int64_t deadline) override {
        int64_t left = deadline - NowUs();
        platform::GetClock().WaitMs(static_cast<uint32_t>(left > 0 ? (left + 999) / 1000 : 0));
    }
};

FrameTimer::Clock& DefaultClock() {
    static PlatformClock standIn;
    return platform::ClockBackends().IsStandIn() ? standIn : FrameTimer::SystemClock();
}

}  // namespace

FrameTimer::Clock& FrameTimer::SystemClock() {
    static MonotonicClock clock;
    return clock;
}

FrameTimer::FrameTimer(Clock* clock) : clock_(clock), stepStart_(Current().NowUs()) {}

FrameTimer::Clock& FrameTimer::Current() const {
    return clock_ != nullptr ? *clock_ : DefaultClock();
}

FrameTimer::~FrameTimer() = default;

void FrameTimer::Wait() {
    const int64_t deadline = stepStart_ + kStepUs;
    Clock& clock = Current();
    int64_t now = clock.NowUs();
    if (now >= deadline) {
        stepStart_ = now;
        return;
    }
    // Sleep to the deadline itself: the kernel's wake-up lands within a fraction of a millisecond,
    // and the few that come back earlier than the spin's window sleep again.
    while (deadline - now > kSpinUs) {
        clock.SleepUntilUs(deadline);
        now = clock.NowUs();
    }
    while (now < deadline) {
        now = clock.NowUs();
    }
    // A wake-up past the deadline keeps the grid: the next frame starts where this one should have.
    stepStart_ = deadline;
}

}  // namespace Tolm
