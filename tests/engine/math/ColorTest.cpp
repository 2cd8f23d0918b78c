// Color: clamped setting, byte layout and the wrapping blend.
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Tolm {
namespace {

// Pins down how four channels share one 32-bit word and what happens to values that do not fit a
// channel. Set and SetAlpha clamp to 0 to 255, whereas LerpColor keeps only the low eight bits, so
// factors outside 0 to 1 wrap around.
TEST(ColorTest, SetClampsEachChannelAndReturnsAlpha) {
    Color c;
    EXPECT_EQ(c.Set(300, -5, 128, 1000), 255);
    EXPECT_EQ(c.Red(), 255);
    EXPECT_EQ(c.Green(), 0);
    EXPECT_EQ(c.Blue(), 128);
    EXPECT_EQ(c.Alpha(), 255);
    // The return value is the alpha as stored, 0, not the -1 passed in.
    EXPECT_EQ(c.Set(1, 2, 3, -1), 0);
    EXPECT_EQ(c.argb, 0x00010203u);
}

TEST(ColorTest, WordIsArgbAndBytesAreBgraInMemory) {
    Color c = Color::FromRGBA(0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(c.argb, 0x44112233u);
    unsigned char bytes[4];
    // Blue is the lowest byte of the word, so it comes first in memory on a little-endian machine.
    std::memcpy(bytes, &c, 4);
    EXPECT_EQ(bytes[0], 0x33);
    EXPECT_EQ(bytes[1], 0x22);
    EXPECT_EQ(bytes[2], 0x11);
    EXPECT_EQ(bytes[3], 0x44);
    c.SetAlpha(300);
    EXPECT_EQ(c.argb, 0xFF112233u);
}

TEST(ColorTest, LerpBlendsTruncatesAndWrapsOutsideUnitRange) {
    const Color orange = Color::FromRGBA(255, 128, 0, 255);
    const Color green = Color::FromRGBA(64, 255, 128, 255);
    struct Case {
        float t;
        Color want;
    } cases[] = {
        {0.0f, orange},
        {1.0f, green},
        // 255 + trunc(-95.5) = 160, 128 + trunc(63.5) = 191, 0 + 64 = 64.
        {0.5f, Color::FromRGBA(160, 191, 64, 255)},
        // 255 - 382 = -127 -> 129, 128 + 254 = 382 -> 126, 0 + 256 -> 0.
        {2.0f, Color::FromRGBA(129, 126, 0, 255)},
        // 255 + 191 = 446 -> 190, 128 - 127 = 1, 0 - 128 -> 128.
        {-1.0f, Color::FromRGBA(190, 1, 128, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(LerpColor(orange, green, c.t).argb, c.want.argb);
    }
}

TEST(ColorTest, LerpWithNonFiniteFactorStaysDefined) {
    const Color a = Color::FromRGBA(10, 20, 30, 40);
    const Color b = Color::FromRGBA(200, 20, 0, 40);
    EXPECT_EQ(LerpColor(a, b, std::numeric_limits<float>::quiet_NaN()), a);
    // A zero difference stays put even for infinite t (inf x 0 is NaN).
    Color far = LerpColor(a, b, std::numeric_limits<float>::infinity());
    // Only green and alpha are equal in both colours; red and blue differ, and their results for
    // an infinite factor are not fixed here.
    EXPECT_EQ(far.Green(), 20);
    EXPECT_EQ(far.Alpha(), 40);
}

TEST(ColorTest, MultiplyScalesByTheOtherOver255) {
    const Color c = Color::FromRGBA(255, 128, 0, 128);
    // Dividing by 255 makes white leave a colour unchanged; dividing by 256 would turn 255 into
    // 254.
    EXPECT_EQ(MultiplyColor(c, kColorWhite), c);
    // For green and alpha, 128 x 128 / 255 = 64.25, which is stored as 64.
    EXPECT_EQ(MultiplyColor(c, Color::FromRGBA(128, 128, 255, 128)), Color::FromRGBA(128, 64, 0, 64));
}

}  // namespace
}  // namespace Tolm
