// The 16 ms frame grid on an injected clock: sleep, spin, and a late frame's restart.
#include "engine/graphics/FrameTimer.h"

#include <gtest/gtest.h>

#include "engine/graphics/GraphicsFixture.h"

namespace {

struct TimerCase {
    const char* what;
    uint32_t elapsed;             // since the step start when Wait is called
    std::vector<uint32_t> waits;  // the sleeps it asks for
    uint32_t stepAdvance;         // the new step start minus the old
};

TEST(FrameTimer, SleepsSpinsAndKeepsTheGrid) {
    const TimerCase cases[] = {
        {"fresh frame: sleeps to 3 ms before the step", 0, {13}, 16},
        {"mid frame", 5, {8}, 16},
        {"3 ms left: spins only", 13, {}, 16},
        {"1 ms left", 15, {}, 16},
        {"just late", 16, {}, 16},
        {"40 ms frame restarts at now", 40, {}, 40},
    };
    for (const TimerCase& c : cases) {
        gfxtest::FakeClock clock;
        clock.step = 0;
        platform::ClockBackends().Lend(&clock);
        Tolm::FrameTimer timer;
        uint32_t start = timer.GetStepStart();
        clock.now = start + c.elapsed;
        clock.step = 1;  // the spin sees time pass
        timer.Wait();
        EXPECT_EQ(clock.waits, c.waits) << c.what;
        EXPECT_EQ(timer.GetStepStart() - start, c.stepAdvance) << c.what;
        if (c.elapsed < 16) {
            EXPECT_GE(clock.now - start, 16u) << c.what;
        }
        platform::ClockBackends().Lend(nullptr);
    }
}

TEST(FrameTimer, SteadyFramesStayOnTheGrid) {
    gfxtest::FakeClock clock;
    platform::ClockBackends().Lend(&clock);
    Tolm::FrameTimer timer;
    uint32_t start = timer.GetStepStart();
    clock.step = 1;
    for (int i = 1; i <= 5; ++i) {
        clock.now += 4;  // the frame's own work
        timer.Wait();
        EXPECT_EQ(timer.GetStepStart(), start + 16u * static_cast<uint32_t>(i));
    }
    platform::ClockBackends().Lend(nullptr);
}

}  // namespace
