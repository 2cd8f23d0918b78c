// The 16 ms frame step on a steady microsecond clock (a test can put its own clock in).
#include "engine/graphics/FrameTimer.h"

#include <cerrno>
#include <ctime>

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

}  // namespace

FrameTimer::Clock& FrameTimer::SystemClock() {
    static MonotonicClock clock;
    return clock;
}

FrameTimer::FrameTimer(Clock* clock) : clock_(clock != nullptr ? clock : &SystemClock()), stepStart_(clock_->NowUs()) {}

FrameTimer::~FrameTimer() = default;

void FrameTimer::Wait() {
    const int64_t deadline = stepStart_ + kStepUs;
    int64_t now = clock_->NowUs();
    if (now >= deadline) {
        stepStart_ = now;
        return;
    }
    // Sleep to the deadline itself: the kernel's wake-up lands within a fraction of a millisecond,
    // and the few that come back earlier than the spin's window sleep again.
    while (deadline - now > kSpinUs) {
        clock_->SleepUntilUs(deadline);
        now = clock_->NowUs();
    }
    while (now < deadline) {
        now = clock_->NowUs();
    }
    // A wake-up past the deadline keeps the grid: the next frame starts where this one should have.
    stepStart_ = deadline;
}

}  // namespace Tolm
