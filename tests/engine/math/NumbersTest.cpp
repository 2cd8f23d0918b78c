// FastSqrt (bounded for huge input) and Catmull-Rom.
#include "engine/math/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Tolm {
namespace {

// The defining rule: count up from 1, then ten Newton steps.
float FastSqrtByCounting(float x) {
    float r = 1.0f;
    if (x > 1.0f) {
        while (r * r < x) {
            r += 1.0f;
        }
    }
    for (int i = 0; i < 10 && r != 0.0f; ++i) {
        r = (r + x / r) * 0.5f;
    }
    return r;
}

TEST(NumbersTest, FastSqrtKnownValues) {
    EXPECT_EQ(FastSqrt(0.0f), 0.0009765625f);
    EXPECT_EQ(FastSqrt(1.0f), 1.0f);
    EXPECT_EQ(FastSqrt(4.0f), 2.0f);
    EXPECT_FLOAT_EQ(FastSqrt(2.0f), 1.4142135f);
    EXPECT_EQ(FastSqrt(0.25f), 0.5f);
}

TEST(NumbersTest, FastSqrtMatchesCountingStart) {
    const float values[] = {0.5f,  1.5f,   2.0f,        3.0f,        15.9f,  16.0f,     16.1f,
                            99.0f, 1.0e4f, 16777215.0f, 16777217.0f, 1.0e8f, 1.23456e9f};
    for (float x : values) {
        EXPECT_EQ(FastSqrt(x), FastSqrtByCounting(x)) << x;
    }
}

TEST(NumbersTest, FastSqrtOfHugeAndNonFiniteEnds) {
    for (float x : {2.9e14f, 1.0e20f, 1.0e30f, std::numeric_limits<float>::max()}) {
        EXPECT_NEAR(FastSqrt(x) / std::sqrt(x), 1.0f, 1e-6f) << x;
    }
    EXPECT_EQ(FastSqrt(std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(FastSqrt(std::numeric_limits<float>::quiet_NaN())));
    FastSqrt(-4.0f);  // no root, but it ends
}

TEST(NumbersTest, CatmullRomPassesThroughTheInnerPoints) {
    EXPECT_EQ(CatmullRom(5.0f, 1.0f, 2.0f, -7.0f, 0.0f), 1.0f);
    EXPECT_EQ(CatmullRom(5.0f, 1.0f, 2.0f, -7.0f, 1.0f), 2.0f);
    EXPECT_EQ(CatmullRom(0.0f, 1.0f, 2.0f, 3.0f, 0.5f), 1.5f);  // evenly spaced points stay linear
    EXPECT_EQ(CatmullRom(0.0f, 0.0f, 1.0f, 1.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(CatmullRom(0.0f, 0.0f, 1.0f, 1.0f, 0.25f), 0.203125f);
}

}  // namespace
}  // namespace Tolm
