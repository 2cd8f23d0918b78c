// Presents that come back too fast under vertical sync hand the pacing to the frame timer, once.
#include "engine/graphics/PresentPacing.h"

#include <gtest/gtest.h>

#include "engine/graphics/GraphicsFixture.h"
#include "engine/graphics/Texts.h"

namespace {

using Tolm::PresentPacing;

// Frames spaced by gap ms for count presents; the frame (1-based) the fallback came in, or 0.
int FallbackFrame(PresentPacing& pacing, uint32_t& now, uint32_t gap, int count) {
    for (int i = 1; i <= count; ++i) {
        now += gap;
        if (pacing.OnPresent(now)) {
            return i;
        }
    }
    return 0;
}

TEST(PresentPacing, FallsBackAfterARunOfFastPresentsOnly) {
    const struct {
        const char* what;
        uint32_t gap;
        int frames;
        int fallback;
    } cases[] = {
        {"vertical sync that waits", 17, 300, 0},
        {"16 ms reads of a 60 Hz wait", 16, 300, 0},
        {"a slow machine", 40, 300, 0},
        {"no wait at all", 0, 300, PresentPacing::kFastRun + 1},
        {"a wait of a few ms", 3, 300, PresentPacing::kFastRun + 1},
        {"just under the limit", PresentPacing::kFastMs - 1, 300, PresentPacing::kFastRun + 1},
    };
    for (const auto& c : cases) {
        PresentPacing pacing;
        uint32_t now = 5000;
        EXPECT_EQ(FallbackFrame(pacing, now, c.gap, c.frames), c.fallback) << c.what;
        EXPECT_EQ(pacing.IsFallenBack(), c.fallback != 0) << c.what;
    }
}

TEST(PresentPacing, ASlowFrameStartsTheRunAgain) {
    PresentPacing pacing;
    uint32_t now = 0;
    // A queue of frames drains fast, then the wait is back: no fallback.
    for (int round = 0; round < 10; ++round) {
        EXPECT_EQ(FallbackFrame(pacing, now, 1, PresentPacing::kFastRun - 1), 0);
        EXPECT_EQ(FallbackFrame(pacing, now, 17, 1), 0);
    }
    EXPECT_FALSE(pacing.IsFallenBack());
    EXPECT_EQ(FallbackFrame(pacing, now, 1, PresentPacing::kFastRun + 5), PresentPacing::kFastRun);
}

class PacingEngineTest : public gfxtest::EngineFixture {
protected:
    bool UseRecording() const override { return true; }
};

TEST_F(PacingEngineTest, AVsyncThatDoesNotWaitHandsOverToTheFrameTimerAndSaysSo) {
    gfxtest::FakeClock clock;
    platform::ClockBackends().Lend(&clock);
    ASSERT_FALSE(device_->NeedsFrameTimer());  // 60 Hz with vertical sync
    for (int frame = 0; frame <= PresentPacing::kFastRun; ++frame) {
        clock.now += 2;  // each frame's work; the present itself waits for nothing
        graphics_->Frame();
    }
    EXPECT_TRUE(clock.waits.empty());
    clock.step = 1;
    graphics_->Frame();
    graphics_->Frame();
    // From now on the 16 ms timer paces the frames.
    EXPECT_FALSE(clock.waits.empty());
    std::string log = testsupport::ReadFileBytes(dir_ / "Log.txt");
    std::string line = std::string(Tolm::gfxtext::PacingFallback) + "\n";
    ASSERT_NE(log.find(line), std::string::npos);
    EXPECT_EQ(log.find(line), log.rfind(line));  // once
    platform::ClockBackends().Lend(nullptr);
}

}  // namespace
