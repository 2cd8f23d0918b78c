// Random numbers: the fixed default sequence, seeding, and the float draws' ends.
#include "engine/math/Random.h"

#include <gtest/gtest.h>

namespace Tolm {
namespace {

// Hands out fixed words, to reach the ends of the float draw.
class FixedRand : public Rand {
public:
    explicit FixedRand(uint32_t word) : word_(word) {}
    void Seed(uint32_t value) override { word_ = value; }
    void SeedDefault() override {}
    uint32_t Next() override {
        ++draws;
        return word_;
    }
    // Counts calls to Next, so a test can tell that no word was taken from the sequence.
    int draws = 0;

private:
    uint32_t word_;
};

TEST(RandomTest, DefaultWordsGiveTheSameSequenceEveryRun) {
    const uint32_t want[] = {3701687786u, 458299110u, 2500872618u, 3633119408u, 516391518u};
    XORRand fresh;
    XORRand reseeded;
    // One draw moves the state off its defaults. Without it, a SeedDefault that did nothing would
    // still pass.
    reseeded.Next();
    reseeded.SeedDefault();
    for (uint32_t w : want) {
        EXPECT_EQ(fresh.Next(), w);
        EXPECT_EQ(reseeded.Next(), w);
    }
}

TEST(RandomTest, SeedReplacesOnlyTheFirstWord) {
    XORRand r;
    r.Next();
    // The earlier draw has already shifted the state. The expected words only come out if Seed
    // also puts the other words back to their defaults.
    r.Seed(42);
    EXPECT_EQ(r.Next(), 88621792u);
    EXPECT_EQ(r.Next(), 3266972369u);
}

// Bit 8 rounds the top 23 bits of the word into m, and u is m / 2^23. Word 0x100 gives m = 1,
// hence -2 + 8 / 8388608.
TEST(RandomTest, RangeMapsTheDrawOntoBothEnds) {
    struct Case {
        uint32_t word;
        float want;  // Range(-2, 6)
    } cases[] = {
        {0x00000000u, -2.0f},  // u = 0
        {0x000000FFu, -2.0f},  // below the rounding bit
        {0x00000100u, -2.0f + 8.0f / 8388608.0f},
        {0xFFFFFFFFu, 6.0f},  // m = 2^23: u = 1 exactly
        {0x80000000u, 2.0f},  // u = 0.5
    };
    for (const Case& c : cases) {
        FixedRand r(c.word);
        EXPECT_EQ(r.Range(-2.0f, 6.0f), c.want) << std::hex << c.word;
        // Centre 2 with spread 4 covers the same -2 to 6, so one table serves both calls.
        EXPECT_EQ(r.RangeAround(2.0f, 4.0f), c.want) << std::hex << c.word;
    }
}

TEST(RandomTest, EmptyRangeReturnsLowWithoutDrawing) {
    FixedRand r(0xFFFFFFFFu);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(r.RangeAround(1.5f, 0.0f), 1.5f);
    EXPECT_EQ(r.draws, 0);

    // The same rule on the real generator: the next word is still the first of the default
    // sequence.
    XORRand x;
    x.Range(2.0f, 2.0f);
    EXPECT_EQ(x.Next(), 3701687786u);
}

TEST(RandomTest, DefaultSequenceDrawsInsideTheRange) {
    XORRand r;
    EXPECT_FLOAT_EQ(r.Range(0.0f, 1.0f), 0.86186635f);
    for (int i = 0; i < 10000; ++i) {
        float v = r.RangeAround(10.0f, 0.5f);
        // Both bounds are inclusive because u can reach exactly 1.
        ASSERT_GE(v, 9.5f);
        ASSERT_LE(v, 10.5f);
    }
}

}  // namespace
}  // namespace Tolm
