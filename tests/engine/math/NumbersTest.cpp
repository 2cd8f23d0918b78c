// FastSqrt (bounded for huge input) and Catmull-Rom.
#include "engine/math/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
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

// The plain path: the same integer start as FastSqrt's, then all ten steps with no early end.
float FastSqrtTenSteps(float x) {
    if (std::isinf(x) && x > 0.0f) {
        return x;
    }
    float r = 1.0f;
    if (x > 1.0f) {
        const double root = std::ceil(std::sqrt(static_cast<double>(x)));
        r = static_cast<float>(root);
        if (root <= 16777216.0) {
            while (r > 1.0f && (r - 1.0f) * (r - 1.0f) >= x) {
                r -= 1.0f;
            }
            while (r * r < x) {
                r += 1.0f;
            }
        }
    }
    for (int i = 0; i < 10 && r != 0.0f; ++i) {
        r = (r + x / r) * 0.5f;
    }
    return r;
}

TEST(NumbersTest, FastSqrtStopsOnlyWhereTenStepsEndAlike) {
    // A sweep over the bit patterns of the non-negative floats, the specials and the negatives among them.
    for (uint64_t bits = 0; bits <= 0x7F800000u; bits += 997) {
        float x;
        const auto b = static_cast<uint32_t>(bits);
        std::memcpy(&x, &b, sizeof(x));
        for (float v : {x, -x}) {
            const float fast = FastSqrt(v);
            const float plain = FastSqrtTenSteps(v);
            ASSERT_TRUE(std::memcmp(&fast, &plain, sizeof(fast)) == 0 || (std::isnan(fast) && std::isnan(plain)))
                << v << " " << fast << " " << plain;
        }
    }
    for (float x : {0.0f, 1.0f, 2.0f, 16777216.0f, 16777217.0f, 3.0e14f, std::numeric_limits<float>::max()}) {
        EXPECT_EQ(FastSqrt(x), FastSqrtTenSteps(x)) << x;
    }
}

// FastSqrt against the whole-number start on the floats of [from, to) whose bit patterns are step apart.
void ExpectRootStartAgrees(uint32_t from, uint32_t to, uint32_t step) {
    for (uint64_t bits = from; bits < to; bits += step) {
        float x;
        const auto b = static_cast<uint32_t>(bits);
        std::memcpy(&x, &b, sizeof(x));
        const float fast = FastSqrt(x);
        const float plain = FastSqrtFromWholeStart(x);
        ASSERT_EQ(std::memcmp(&fast, &plain, sizeof(fast)), 0) << x << " " << fast << " " << plain;
    }
}

constexpr uint32_t kOneBits = 0x3F800000u;  // 1.0f
constexpr uint32_t kTwoBits = 0x40000000u;
constexpr uint32_t kInfinityBits = 0x7F800000u;

TEST(NumbersTest, FastSqrtFromTheRootMatchesTheWholeStart) {
    // Every float of [1, 2), where the whole-number start lies farthest from the root, then a sweep up to
    // the largest float.
    ExpectRootStartAgrees(kOneBits, kTwoBits, 1);
    ExpectRootStartAgrees(kTwoBits, kInfinityBits, 151);
    for (float x : {1.0f, 1.0000001f, 2.0f, 16777216.0f, 3.0e14f, std::numeric_limits<float>::max()}) {
        EXPECT_EQ(FastSqrt(x), FastSqrtFromWholeStart(x)) << x;
    }
}

// Every float from 1 to the largest (some twenty seconds): run by hand with --gtest_also_run_disabled_tests
// after touching either root.
TEST(NumbersTest, DISABLED_FastSqrtFromTheRootMatchesOnEveryFloat) {
    ExpectRootStartAgrees(kOneBits, kInfinityBits, 1);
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
