// Fade ramps: the alpha of every step, the end of each mode, length 0.
#include "framework/scene/ScreenFade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/Graphics.h"
#include "framework/app/EngineOnRecording.h"
#include "support/TempDir.h"

namespace {

// Checks the fade in two ways: as plain numbers, by calling Update and reading the colour, mode
// and counter, and as output, by rendering through a recording backend and reading the vertices.
// The first update after a start shows step 0, so a ramp of length n reaches its end value at
// update n + 1. A finished fade-in switches itself off and draws nothing, while a finished
// fade-out stays in its mode and keeps covering the screen.
struct FadeCase {
    const char* name;
    int mode;
    int length;
    uint32_t color;
    std::vector<uint32_t> colors;  // after each update, in order
    int modeAfter;
};

}  // namespace

TEST(ScreenFade, StepsOfEveryRamp) {
    // Alpha steps drop the fraction. Out over 4 gives 255 * 1 / 4 = 63 (0x3F), then 127 (0x7F) and
    // 191 (0xBF). The fade-in values are 255 less those, so 192 (0xC0), 128 (0x80) and 64 (0x40).
    // The low 24 bits stay those of the given colour throughout.
    const FadeCase cases[] = {
        {"in 4",
         ScreenFade::kFadeIn,
         4,
         0xFF000000u,
         {0xFF000000u, 0xC0000000u, 0x80000000u, 0x40000000u, 0x00000000u},
         ScreenFade::kOff},
        {"out 4",
         ScreenFade::kFadeOut,
         4,
         0xFF000000u,
         {0x00000000u, 0x3F000000u, 0x7F000000u, 0xBF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u},
         ScreenFade::kFadeOut},
        // Past its end a fade-out shows the colour with its own alpha.
        {"out 3 half red",
         ScreenFade::kFadeOut,
         3,
         0x80FF0000u,
         {0x00FF0000u, 0x55FF0000u, 0xAAFF0000u, 0xFFFF0000u, 0x80FF0000u},
         ScreenFade::kFadeOut},
        {"in 1 white", ScreenFade::kFadeIn, 1, 0xFFFFFFFFu, {0xFFFFFFFFu, 0x00FFFFFFu}, ScreenFade::kOff},
        // Length 0 shows the end of the ramp at once.
        {"in 0", ScreenFade::kFadeIn, 0, 0xFF000000u, {0x00000000u}, ScreenFade::kOff},
        {"out 0", ScreenFade::kFadeOut, 0, 0xFF102030u, {0xFF102030u, 0xFF102030u}, ScreenFade::kFadeOut},
        {"out 0 clear colour", ScreenFade::kFadeOut, 0, 0x00102030u, {0xFF102030u, 0x00102030u}, ScreenFade::kFadeOut},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fade for each case, so no counter or mode carries over from the case before.
        ScreenFade fade(100);
        if (c.mode == ScreenFade::kFadeIn) {
            fade.FadeIn(c.length, c.color);
        } else {
            fade.FadeOut(c.length, c.color);
        }
        for (size_t i = 0; i < c.colors.size(); ++i) {
            fade.Update();
            EXPECT_EQ(fade.GetDrawColor(), c.colors[i]) << "update " << i + 1;
        }
        // Read after the last listed update, so every list has to run past the end of its ramp.
        EXPECT_EQ(fade.GetMode(), c.modeAfter);
        EXPECT_TRUE(fade.IsFinished());
    }
}

TEST(ScreenFade, FadeInOf25EndsAtItsTwentySixthUpdate) {
    ScreenFade fade(0);
    fade.FadeIn(25, 0xFF000000u);
    fade.Update();
    EXPECT_EQ(fade.GetDrawColor() >> 24, 255u);
    // Updates 2 to 25 show steps 1 to 24, all short of the end, so the mode must hold until update
    // 26.
    for (int i = 2; i <= 25; ++i) {
        fade.Update();
        EXPECT_EQ(fade.GetMode(), ScreenFade::kFadeIn) << i;
        EXPECT_FALSE(fade.IsFinished());
    }
    fade.Update();
    EXPECT_EQ(fade.GetDrawColor() >> 24, 0u);
    EXPECT_EQ(fade.GetMode(), ScreenFade::kOff);
    // Ending a fade-in clears its counter and length as well as its mode.
    EXPECT_EQ(fade.GetCounter(), 0);
    EXPECT_EQ(fade.GetLength(), 0);
}

TEST(ScreenFade, FadeOutIsFinishedOnceTheCounterPassesTheLength) {
    ScreenFade fade(0);
    fade.FadeOut(2, 0xFF000000u);
    EXPECT_FALSE(fade.IsFinished());
    fade.Update();
    fade.Update();
    // After two updates the counter equals the length of 2, which is not yet finished. The third
    // takes it to 3, and that is also the update that shows full alpha.
    EXPECT_FALSE(fade.IsFinished());
    fade.Update();
    EXPECT_TRUE(fade.IsFinished());
    EXPECT_EQ(fade.GetCounter(), 3);
    // Starting again restarts the ramp.
    fade.FadeIn(2, 0xFF000000u);
    EXPECT_EQ(fade.GetCounter(), 0);
    EXPECT_FALSE(fade.IsFinished());
}

// Drawn on the recording device: the whole window plus a pixel, in screen space.
class ScreenFadeDrawTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no drawing is tried
    // without an engine.
    void SetUp() override { ASSERT_TRUE(frameworktest::StartEngine(dir_ / "Log.txt")); }
    void TearDown() override { frameworktest::StopEngine(); }
    // Returned by reference, so clearing it empties the backend's own list.
    std::vector<platform::RecordingBackend::DrawRecord>& Draws() { return platform::LastRecordingBackend()->draws; }

    testsupport::TempDir dir_;
};

TEST_F(ScreenFadeDrawTest, CoversTheWindowWhileOnAndNothingWhenOff) {
    ScreenFade fade(900);
    EXPECT_EQ(fade.GetSprite().modifier, Tolm::GetIdentityModifier());
    EXPECT_EQ(fade.GetSprite().viewMask, 1);
    // The priority is the constructor's argument.
    EXPECT_EQ(fade.GetSprite().priority, 900);
    fade.Draw();  // off: nothing queued
    Tolm::System::GetGraphics()->Render();
    EXPECT_TRUE(Draws().empty());

    fade.FadeOut(2, 0xFF000000u);
    fade.Update();
    // The second update shows step 1 of 2: 255 / 2 without its fraction is 127, the 0x7F expected
    // in the vertices.
    fade.Update();
    fade.Draw();
    Tolm::System::GetGraphics()->Render();
    ASSERT_EQ(Draws().size(), 1u);
    const auto& quad = Draws()[0].vertices;
    ASSERT_GE(quad.size(), 4u);  // one quad, as the device batches it
    // Taking the extremes over all vertices keeps the check independent of their order and number.
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (const Tolm::DrawVertex& v : quad) {
        EXPECT_EQ(v.color, 0x7F000000u);
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // (-1, -1) to (1024, 768), snapped as every rectangle sprite is.
    EXPECT_FLOAT_EQ(minX, -1.1f);
    // Every edge lies 0.1 below its nominal place: -1 becomes -1.1 and 768 becomes 767.9.
    EXPECT_FLOAT_EQ(minY, -1.1f);
    EXPECT_FLOAT_EQ(maxX, 1023.9f);
    EXPECT_FLOAT_EQ(maxY, 767.9f);

    // Drops the quad recorded above, so the final check sees only what is drawn from here on.
    Draws().clear();
    fade.FadeIn(0, 0xFF000000u);
    fade.Update();  // ends at once
    fade.Draw();
    Tolm::System::GetGraphics()->Render();
    EXPECT_TRUE(Draws().empty());
}
