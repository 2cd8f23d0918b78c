// Angles: normalising (bounded for huge and non-finite input), the sine table, direction and turning.
#include "engine/math/Angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Tolm {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Read during static initialisation: the table must already be filled.
const float kEarlySin = Sin(kPiHalf);
const float kEarlyAtan = AngleOfXY(-1, 0);

// The defining rule, one float step per turn.
float NormalizeStepwise(float a) {
    if (a < 0.0f) {
        while (a < 0.0f) {
            a += kPi2;
        }
    } else {
        while (a > kPi2) {
            a -= kPi2;
        }
    }
    return a;
}

// Distance on the circle, for results near the 0 / 2pi seam.
float AngleGap(float a, float b) {
    float d = std::fabs(a - b);
    return std::fmin(d, kPi2 - d);
}

TEST(AngleTest, NormalizeKnownValues) {
    struct Case {
        float in, want;
    } cases[] = {
        {-0.1f, -0.1f + kPi2},  // 6.1831855
        {kPi2, kPi2},           // 2pi itself stays
        {7.0f, 7.0f - kPi2},   {0.0f, 0.0f}, {-kPi2, 0.0f}, {2 * kPi2, kPi2},
        {-kPi, -kPi + kPi2},   {kInf, 0.0f}, {-kInf, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizeAngle(c.in), c.want) << c.in;
    }
    EXPECT_TRUE(std::isnan(NormalizeAngle(kNaN)));
}

TEST(AngleTest, NormalizeMatchesStepwiseTurnsExactly) {
    // Binade edges and ordinary values, up to just below 2^27 where a float step of 2pi stops moving.
    const float values[] = {15.999999f, 16.0f,      16.000002f, 31.99f,     32.0f,     100.25f,    1000.0f,
                            4096.0f,    12345.678f, 65536.0f,   1.0e5f,     262144.5f, 1048576.f,  3.3e6f,
                            1.6777e7f,  3.2e7f,     67108860.f, 67108864.f, 1.0e8f,    134217720.f};
    for (float v : values) {
        for (float a : {v, -v}) {
            EXPECT_EQ(NormalizeAngle(a), NormalizeStepwise(a)) << a;
        }
    }
    // A spread of values in between, with fractional parts.
    float a = 17.3f;
    while (a < 2.0e5f) {
        ASSERT_EQ(NormalizeAngle(a), NormalizeStepwise(a)) << a;
        ASSERT_EQ(NormalizeAngle(-a), NormalizeStepwise(-a)) << -a;
        a = a * 1.37f + 0.71f;
    }
}

TEST(AngleTest, NormalizeOfHugeValuesEndsInRange) {
    for (float a : {134217728.0f, -134217728.0f, 1.0e20f, -3.0e38f, std::numeric_limits<float>::max()}) {
        float n = NormalizeAngle(a);
        EXPECT_GE(n, 0.0f) << a;
        EXPECT_LE(n, kPi2) << a;
        EXPECT_TRUE(std::isfinite(Sin(a)));
        EXPECT_TRUE(std::isfinite(Cos(a)));
    }
}

TEST(AngleTest, TableEntries) {
    // All float arithmetic: 1.5707964 x 10430.378 rounds to 16384.0 and reads 16384; 16383 and 16384
    // both hold 1.0, so Sin(pi/2) is 1 either way.
    struct Case {
        int index;
        float want;
        float tolerance;
    } cases[] = {
        {0, 0.0f, 0.0f},
        {16383, 1.0f, 0.0f},
        {16384, 1.0f, 0.0f},
        {32768, 0.0f, 1e-7f},
        {49152, -1.0f, 0.0f},
        {65535, -9.5669e-5f, 1e-8f},              // sin(2pi_f - step): the float 2pi lies 1.7e-7 past 2pi
        {kSineSteps, kPiHalf, 0.0f},              // atan side: pi/2 at ratio 0
        {kSineSteps + 65535, 0.78539819f, 0.0f},  // pi/4 at ratio 1
        {kSineTableSize, 0.0f, 0.0f},             // outside
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SineTableEntry(c.index), c.want, c.tolerance) << c.index;
    }
}

// Angles of vectors work the arc tangent out; any entry off by one step would steer every shot a
// little differently from the table the rest of the game reads.
TEST(AngleTest, WorkedOutArcTangentMatchesEveryTableEntry) {
    int wrong = 0;
    for (int k = 0; k < kSineSteps; ++k) {
        const float got = ArcTangentEntry(k);
        if (std::memcmp(&got, &SineTable[kSineSteps + k], sizeof got) != 0 && ++wrong <= 5) {
            ADD_FAILURE() << "entry " << k << ": " << got << " against " << SineTable[kSineSteps + k];
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(AngleTest, TableIsFilledBeforeOtherStaticInitializers) {
    EXPECT_EQ(kEarlySin, 1.0f);
    EXPECT_NEAR(kEarlyAtan, kPiHalf, 1e-6f);
}

TEST(AngleTest, SinAndCosLookUps) {
    struct Case {
        float a, sin, cos;
    } cases[] = {
        {0.0f, 0.0f, 1.0f},
        {kPiHalf, 1.0f, 0.0f},
        {kPi, 0.0f, -1.0f},
        {kPi2, 0.0f, 1.0f},
        {-kPiHalf, -1.0f, 0.0f},
        {kPi2 + 0.5f, 0.47942554f, 0.87758256f},
        {-100.0f, 0.50636564f, 0.86231887f},

    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        // One table step is 9.6e-5 rad.
        EXPECT_NEAR(Sin(c.a), c.sin, 2e-4f);
        EXPECT_NEAR(Cos(c.a), c.cos, 2e-4f);
    }
    EXPECT_EQ(Sin(1.5707964f), 1.0f);
    EXPECT_EQ(Cos(0.0f), 1.0f);
    EXPECT_EQ(Sin(kNaN), 0.0f);
    EXPECT_EQ(Sin(kInf), 0.0f);
}

// The short path skips normalising only where that changes nothing: floats spread across the
// turn, both sides of every table step, the seams, negatives and non-finite values all give
// Cos and Sin bit for bit.
TEST(AngleTest, CosSinMatchesCosAndSin) {
    auto same = [](float a) {
        float c;
        float s;
        CosSin(a, &c, &s);
        const float wantC = Cos(a);
        const float wantS = Sin(a);
        return std::memcmp(&c, &wantC, sizeof c) == 0 && std::memcmp(&s, &wantS, sizeof s) == 0;
    };
    int mismatches = 0;
    uint32_t last;
    std::memcpy(&last, &kPi2, sizeof last);
    for (uint32_t bits = 0; bits <= last; bits += 4093) {
        float a;
        std::memcpy(&a, &bits, sizeof a);
        mismatches += same(a) ? 0 : 1;
    }
    for (int i = 0; i <= kSineSteps; ++i) {
        const float step = static_cast<float>(i) / kSineTableScale;
        for (float a : {std::nextafter(step, 0.0f), step, std::nextafter(step, kInf)}) {
            mismatches += same(a) ? 0 : 1;
        }
    }
    EXPECT_EQ(mismatches, 0);
    for (float a : {-0.0f, kPiHalf, kPi, kPi2, std::nextafter(kPi2, kInf), -1.0f, 100.0f, -kPi2, kInf, -kInf}) {
        EXPECT_TRUE(same(a)) << a;
    }
    float c;
    float s;
    CosSin(kNaN, &c, &s);
    EXPECT_TRUE(std::isnan(c) == std::isnan(Cos(kNaN)) && std::isnan(s) == std::isnan(Sin(kNaN)));
}

TEST(AngleTest, AngleOfXYCardinalsAndSweep) {
    EXPECT_EQ(AngleOfXY(0, 0), 0.0f);
    EXPECT_EQ(AngleOfXY(0, 1), 0.0f);
    EXPECT_FALSE(std::signbit(AngleOfXY(0, 1)));
    EXPECT_NEAR(AngleOfXY(-1, 0), kPiHalf, 1e-6f);
    EXPECT_NEAR(AngleOfXY(0, -1), kPi, 1e-6f);
    EXPECT_NEAR(AngleOfXY(1, 0), 3 * kPiHalf, 1e-6f);
    EXPECT_EQ(AngleOfVector({0, -5}), AngleOfXY(0, -1));

    for (int i = 0; i < 720; ++i) {
        double t = i * (2 * M_PI / 720) + 0.001;
        float x = static_cast<float>(-std::sin(t) * 3.0);
        float y = static_cast<float>(std::cos(t) * 3.0);
        float got = AngleOfXY(x, y);
        ASSERT_GE(got, 0.0f);
        ASSERT_LE(got, kPi2);
        ASSERT_LT(AngleGap(got, static_cast<float>(t)), 5e-5f) << t;
    }
}

// AngleOfXY as the rule reads: the arc tangent entry, the quadrant, then both normalisations in full.
float AngleOfXYPlain(float x, float y) {
    if (x == 0.0f && y == 0.0f) {
        return 0.0f;
    }
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    const float ratio = ay > ax ? ax / ay : ay / ax;
    const int k = ratio >= 0.0f && ratio <= 1.0f ? static_cast<int>(ratio * 65535.0f) : 0;
    float t = SineTable[kSineSteps + k];
    if (ay > ax) {
        t = kPiHalf - t;
    }
    if (x < 0.0f) {
        t = y >= 0.0f ? -t : t + kPi;
    } else if (y < 0.0f) {
        t = kPi - t;
    }
    return NormalizeAngle(-NormalizeAngle(t)) + 0.0f;
}

TEST(AngleTest, AngleOfXYMatchesThePlainReadingBitForBit) {
    // Every direction the table tells apart, at a few lengths, the axes with zeros of both signs, and the
    // non-finite inputs.
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int i = 0; i < 65536 * 4; ++i) {
        const double t = i * (2 * M_PI / (65536 * 4));
        for (double length : {0.001, 1.0, 3000.0}) {
            const float x = static_cast<float>(-std::sin(t) * length);
            const float y = static_cast<float>(std::cos(t) * length);
            ASSERT_TRUE(same(AngleOfXY(x, y), AngleOfXYPlain(x, y))) << x << "," << y;
        }
    }
    const float odd[] = {0.0f, -0.0f, 1.0f, -1.0f, kInf, -kInf, kNaN};
    for (float x : odd) {
        for (float y : odd) {
            const float got = AngleOfXY(x, y);
            const float want = AngleOfXYPlain(x, y);
            EXPECT_TRUE(same(got, want) || (std::isnan(got) && std::isnan(want))) << x << "," << y;
        }
    }
}

TEST(AngleTest, AngleOfXYNonFiniteStaysInRange) {
    const float odd[][2] = {{kInf, 1}, {1, -kInf}, {kInf, kInf}, {kNaN, 1}, {1, kNaN}};
    for (const auto& p : odd) {
        float a = AngleOfXY(p[0], p[1]);
        EXPECT_TRUE(a >= 0.0f && a <= kPi2) << p[0] << "," << p[1];
    }
}

TEST(AngleTest, DifferenceTakesTheShortWayOnce) {
    struct Case {
        float from, to, want;
    } cases[] = {
        {6.0f, 0.2f, 0.4831855f}, {0.2f, 6.0f, -0.4831855f},         {0.0f, kPi, kPi},
        {1.0f, 2.0f, 1.0f},       {0.0f, 3 * kPi2, 3 * kPi2 - kPi2},  // once only
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AngleDifference(c.from, c.to), c.want, 3e-7f) << c.from << " -> " << c.to;
    }
}

TEST(AngleTest, ClampLerpAndTurn) {
    EXPECT_EQ(ClampAngle(1.0f, 0.5f, 2.0f), 1.0f);
    EXPECT_EQ(ClampAngle(0.2f, 0.5f, 2.0f), 0.5f);
    EXPECT_EQ(ClampAngle(2.5f, 0.5f, 2.0f), 2.0f);
    EXPECT_EQ(ClampAngle(0.1f, 6.0f, 0.3f), 0.1f);  // a range across the seam

    EXPECT_NEAR(LerpAngle(6.0f, 0.2f, 0.5f), 6.0f + 0.4831855f * 0.5f, 1e-6f);
    EXPECT_NEAR(LerpAngle(6.0f, 0.2f, 1.0f), 0.2f, 1e-6f);

    struct Case {
        float from, to, step, want;
    } cases[] = {{0.0f, 1.0f, 0.3f, 0.3f},
                 {0.0f, 1.0f, 2.0f, 1.0f},
                 {0.2f, 6.0f, 0.1f, 0.1f},
                 {0.1f, 6.2f, 0.5f, 6.2f},
                 {1.0f, 0.5f, 0.2f, 0.8f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(TurnAngleToward(c.from, c.to, c.step), c.want, 1e-6f) << c.from << " -> " << c.to;
    }
}

TEST(AngleTest, CurveUnwrapsAcrossTheSeam) {
    // 6.0, 6.2, 0.1, 0.3 rise steadily through 2pi.
    EXPECT_NEAR(CurveAngle(6.0f, 6.2f, 0.1f, 0.3f, 0.0f), 6.2f, 1e-6f);
    EXPECT_NEAR(CurveAngle(6.0f, 6.2f, 0.1f, 0.3f, 1.0f), 0.1f, 1e-5f);
    float mid = CurveAngle(6.0f, 6.2f, 0.1f, 0.3f, 0.5f);
    EXPECT_LT(AngleGap(mid, 6.2f + (0.1f + kPi2 - 6.2f) * 0.5f), 1e-3f);
}

}  // namespace
}  // namespace Tolm
