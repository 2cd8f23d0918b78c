// The 16 ms frame grid on an injected clock: absolute sleeps, a bounded spin, and a late frame's restart.
#include "engine/graphics/FrameTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int64_t kMs = 1000;

// A clock that moves by readStep on every read and jumps to where each sleep wakes it: at the
// deadline plus late, or (once) at wakeAt, as a signal or an input event would.
class FakeClock : public Tolm::FrameTimer::Clock {
public:
    int64_t NowUs() override {
        ++reads;
        int64_t t = now;
        now += readStep;
        return t;
    }
    void SleepUntilUs(int64_t deadline) override {
        sleeps.push_back(deadline);
        readsAtLastSleep = reads;
        if (wakeAt != 0 && wakeAt < deadline) {
            now = wakeAt;
            wakeAt = 0;
            return;
        }
        now = std::max(now, deadline + late);
    }
    int64_t now = 5000 * kMs;
    int64_t readStep = 0;
    int64_t late = 0;
    int64_t wakeAt = 0;
    int reads = 0;
    int readsAtLastSleep = 0;
    std::vector<int64_t> sleeps;
};

struct TimerCase {
    const char* what;
    int64_t elapsed;      // since the step start when Wait is called
    int64_t wakeEarly;    // a sleep that comes back this long after the step start (0: none)
    int64_t late;         // how far past its deadline a sleep wakes
    size_t sleeps;        // how many times it sleeps
    int64_t stepAdvance;  // the new step start minus the old
};

TEST(FrameTimer, SleepsToTheDeadlineAndKeepsTheGrid) {
    const TimerCase cases[] = {
        {"fresh frame: one sleep to the step's end", 0, 0, 0, 1, 16 * kMs},
        {"12 ms in", 12 * kMs, 0, 0, 1, 16 * kMs},
        {"13 ms in: still a sleep, no long spin", 13 * kMs, 0, 0, 1, 16 * kMs},
        {"15 ms in", 15 * kMs, 0, 0, 1, 16 * kMs},
        {"inside the last half millisecond: spins only", 15 * kMs + 700, 0, 0, 0, 16 * kMs},
        {"just late", 16 * kMs, 0, 0, 0, 16 * kMs},
        {"40 ms frame restarts at now", 40 * kMs, 0, 0, 0, 40 * kMs},
        {"input mid-frame: sleeps on to the same deadline", 2 * kMs, 6 * kMs, 0, 2, 16 * kMs},
        {"woken inside the spin's window: spins the rest", 2 * kMs, 16 * kMs - 300, 0, 1, 16 * kMs},
        {"a late wake-up keeps the grid", 4 * kMs, 0, 1200, 1, 16 * kMs},
    };
    for (const TimerCase& c : cases) {
        FakeClock clock;
        Tolm::FrameTimer timer(&clock);
        const int64_t start = timer.GetStepStartUs();
        clock.now = start + c.elapsed;
        clock.readStep = 10;  // the spin sees time pass
        clock.late = c.late;
        clock.wakeAt = c.wakeEarly != 0 ? start + c.wakeEarly : 0;
        clock.reads = 0;
        timer.Wait();
        ASSERT_EQ(clock.sleeps.size(), c.sleeps) << c.what;
        for (int64_t deadline : clock.sleeps) {
            EXPECT_EQ(deadline, start + 16 * kMs) << c.what;
        }
        EXPECT_EQ(timer.GetStepStartUs() - start, c.stepAdvance) << c.what;
        if (c.elapsed < 16 * kMs) {
            EXPECT_GE(clock.now - start, 16 * kMs) << c.what;
        }
        // The spin reads the clock for at most the last half millisecond.
        const int spinReads = clock.reads - clock.readsAtLastSleep;
        EXPECT_LE(spinReads, Tolm::FrameTimer::kSpinUs / clock.readStep + 2) << c.what;
    }
}

TEST(FrameTimer, SteadyFramesStayOnTheGrid) {
    FakeClock clock;
    Tolm::FrameTimer timer(&clock);
    const int64_t start = timer.GetStepStartUs();
    clock.readStep = 1;
    clock.late = 300;  // every wake-up a little late: the grid must not drift
    for (int i = 1; i <= 5; ++i) {
        clock.now += 4 * kMs;  // the frame's own work
        timer.Wait();
        EXPECT_EQ(timer.GetStepStartUs(), start + 16 * kMs * i);
        EXPECT_EQ(clock.sleeps.back(), start + 16 * kMs * i);
    }
}

TEST(FrameTimer, SystemClockSleepsToTheDeadline) {
    Tolm::FrameTimer::Clock& clock = Tolm::FrameTimer::SystemClock();
    const int64_t start = clock.NowUs();
    clock.SleepUntilUs(start + 2 * kMs);
    EXPECT_GE(clock.NowUs() - start, 2 * kMs);
    // A deadline already passed returns at once.
    const int64_t before = clock.NowUs();
    clock.SleepUntilUs(before - kMs);
    EXPECT_LT(clock.NowUs() - before, 500 * kMs);
}

}  // namespace
