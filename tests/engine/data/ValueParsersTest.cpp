// Value texts: what each parser reads, where it stops, and its defaults.
#include "engine/data/ValueParsers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <iterator>
#include <string>

namespace {

// Runs each value parser on short texts and checks the result, the place where reading stops, and
// what null, empty or malformed text gives. Bool texts must match "true" as a whole, ignoring
// case. Number parsers take the leading part that forms a number and ignore the rest. The comma
// forms build on this, return how many numbers they read and fill the others with 0, while colours
// have their own default for alpha. FormatText goes the other way and writes into a buffer of
// fixed size.
TEST(ValueParsersTest, Bool) {
    EXPECT_TRUE(Tolm::StringToBool("true"));
    EXPECT_TRUE(Tolm::StringToBool("True"));
    EXPECT_TRUE(Tolm::StringToBool("TRUE"));
    EXPECT_FALSE(Tolm::StringToBool("true "));
    EXPECT_FALSE(Tolm::StringToBool("1"));
    EXPECT_FALSE(Tolm::StringToBool(""));
    EXPECT_FALSE(Tolm::StringToBool(nullptr));
}

TEST(ValueParsersTest, Int) {
    struct Case {
        const char* text;
        int value;
    };
    // Reading ends at the first byte that is no digit, so "0x10" gives the 0 before the x. A sign
    // must touch its digits: "- 1" gives 0. Numbers out of range stop at the nearest limit instead
    // of wrapping.
    const Case cases[] = {
        {"12", 12},
        {"  -7x", -7},
        {"+3", 3},
        {"\t\n42", 42},
        {"abc", 0},
        {"", 0},
        {"- 1", 0},
        {"1.9", 1},
        {"0x10", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tolm::StringToInt(c.text), c.value) << c.text;
    }
    EXPECT_EQ(Tolm::StringToInt(nullptr), 0);
}

TEST(ValueParsersTest, Float) {
    struct Case {
        const char* text;
        float value;
    };
    // An exponent counts only when digits follow it: "1e" is 1, "1e+2x" is 100. Results too large
    // for a float become FLT_MAX with their sign, whether they fit a double, as 1e39 does, or not,
    // as -1e400. A hex text gives only its leading 0, and "inf" and "nan" are not numbers.
    const Case cases[] = {
        {"1.5", 1.5f},
        {"  -2.25e1", -22.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e", 1.0f},
        {"1e+2x", 100.0f},
        {"+0.1", 0.1f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"-", 0.0f},
        {".", 0.0f},
        {"inf", 0.0f},
        {"nan", 0.0f},
        {"0x1p3", 0.0f},
        {"1,5", 1.0f},
        {"1e39", FLT_MAX},
        {"-1e400", -FLT_MAX},
        {"1e-400", 0.0f},
        {"0.1", 0.1f},
        {"90", 90.0f},
        {"0.000000000000000000000000000000000000000000000000000000000000001e370", FLT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tolm::StringToFloat(c.text), c.value) << c.text;
    }
    // Read as a double first, then narrowed, as atof would.
    EXPECT_EQ(Tolm::StringToFloat("0.333333333333333333"), static_cast<float>(0.333333333333333333));
    // ParseFloat reads the same number and tells when there is none.
    const std::string noNumber[] = {"abc", "", "-", ".", "inf", "nan"};
    for (const Case& c : cases) {
        // No row has the value 7, so finding it afterwards proves that ParseFloat left the output
        // alone.
        float out = 7.0f;
        bool none = std::find(std::begin(noNumber), std::end(noNumber), c.text) != std::end(noNumber);
        EXPECT_EQ(Tolm::ParseFloat(c.text, &out), !none) << c.text;
        EXPECT_EQ(out, none ? 7.0f : c.value) << c.text;
    }
    float out = 7.0f;
    EXPECT_FALSE(Tolm::ParseFloat(nullptr, &out));
}

TEST(ValueParsersTest, CommaForms) {
    struct Case {
        const char* text;
        int count;
        float a, b, c, d;
    };
    // The comma must directly follow the number, so "1 ,2,3,4" ends after one, while blanks after
    // a comma are skipped. An empty field ends the reading as well: "1.5,,3" counts one and does
    // not go on to the 3. A fifth number is ignored.
    const Case rects[] = {
        {"1,2,3,4", 4, 1, 2, 3, 4},        {"1,2", 2, 1, 2, 0, 0},       {"1 ,2,3,4", 1, 1, 0, 0, 0},
        {" 1, 2,\t3, -4", 4, 1, 2, 3, -4}, {"", 0, 0, 0, 0, 0},          {"x,2", 0, 0, 0, 0, 0},
        {"1.5,,3", 1, 1.5f, 0, 0, 0},      {"1,2,3,4,5", 4, 1, 2, 3, 4}, {"1e2,2", 2, 100, 2, 0, 0},
    };
    for (const Case& c : rects) {
        // Starting from 9 shows that fields without a number are written as 0 and not just left as
        // they were.
        float l = 9, t = 9, r = 9, b = 9;
        EXPECT_EQ(Tolm::ParseRect(c.text, &l, &t, &r, &b), c.count) << c.text;
        EXPECT_EQ(l, c.a) << c.text;
        EXPECT_EQ(t, c.b) << c.text;
        EXPECT_EQ(r, c.c) << c.text;
        EXPECT_EQ(b, c.d) << c.text;
    }
    float x = 9, y = 9;
    EXPECT_EQ(Tolm::ParseFloatPair("1.5,-2", &x, &y), 2);
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, -2.0f);
    EXPECT_EQ(Tolm::ParseFloatPair(nullptr, &x, &y), 0);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
}

TEST(ValueParsersTest, Color) {
    struct Case {
        const char* text;
        uint32_t argb;
    };
    // The order is red, green, blue, alpha, with alpha 255 when it is missing: "1,2,3,4" gives
    // 0x04010203. Parts are whole numbers and the comma must follow at once, so "1.9,2" stops at
    // the point after red 1 and gives 0xFF010000. Values out of range are clamped, even those too
    // large for an int.
    const Case cases[] = {
        {"255,0,0", 0xFFFF0000u},         {"300,-5,0,128", 0x80FF0000u}, {"", 0xFF000000u},
        {"1,2,3,4", 0x04010203u},         {"10 ,20", 0xFF0A0000u},       {"0,0,0,0", 0x00000000u},
        {"99999999999,0,0", 0xFFFF0000u}, {"1.9,2", 0xFF010000u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tolm::ParseColor(c.text), c.argb) << c.text;
    }
    EXPECT_EQ(Tolm::ParseColor(nullptr), 0xFF000000u);
}

TEST(ValueParsersTest, FormatTextCutsWholeCharacters) {
    // Six bytes hold five characters and the terminating zero. The result is the length actually
    // written, not the length the full text would have had.
    char buffer[6];
    EXPECT_EQ(Tolm::FormatText(buffer, sizeof buffer, "%d-%s", 12, "ab"), 5u);
    EXPECT_STREQ(buffer, "12-ab");
    // Five bytes fit, but the fifth would be half of a two-byte character.
    EXPECT_EQ(Tolm::FormatText(buffer, sizeof buffer, "%s", "ab\x83\x5C\x83\x5C"), 4u);
    EXPECT_STREQ(buffer, "ab\x83\x5C");
    // With a size of 1 there is room for the terminating zero alone, so the text becomes empty and
    // the length 0.
    EXPECT_EQ(Tolm::FormatText(buffer, 1, "%s", "abc"), 0u);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
