// Key names both ways, pad axis names and control bit names.
#include <gtest/gtest.h>

#include <string>

#include "framework/config/KeyNames.h"

namespace {

// Table-driven checks of the name lookups, run in both directions for keys and one way for pad
// axes, control bits and menu keys. One row type serves both directions: the first test feeds the
// name and expects the code, the second does the reverse. Unknown input has a fixed answer for
// each lookup, such as 255 for a key name and an empty string for a key code.
struct NameToCode {
    const char* name;
    int code;
};

TEST(KeyNames, NameToCode) {
    // Case counts for one character but not for longer names: "p" gives 112, the same code as
    // "F1", while "esc" and "ESC" both give 27.
    const NameToCode cases[] = {
        {"a", 97},  // one character is its own code: the keypad's 1
        {"A", 65},      {"p", 112},    {"1", 49},      {":", 58},   {"@", 64},    {"esc", 27},   {"ESC", 27},
        {"Pg Up", 33},  {"PG DN", 34}, {"num .", 110}, {"F1", 112}, {"f13", 124}, {"F24", 135},  {"L_SHT", 160},
        {"r_alt", 165}, {"SPACE", 32}, {"BACK", 8},    {"", 255},   {"F25", 255}, {"PGUP", 255}, {"SPACE ", 255},
    };
    for (const NameToCode& c : cases) {
        EXPECT_EQ(KeyNameToCode(c.name), c.code) << '"' << c.name << '"';
    }
    EXPECT_EQ(KeyNameToCode(nullptr), 255);
}

TEST(KeyNames, CodeToName) {
    // The two directions differ for single characters: code 186 is named ":", but the name ":"
    // gives 58.
    const NameToCode cases[] = {
        {"ESC", 27}, {"NUM 1", 97}, {":", 186}, {"@", 192},   {"\\", 220}, {"~", 222},  {"_", 226},
        {"-", 189},  {"A", 65},     {"Z", 90},  {"0", 48},    {"9", 57},   {"", 1},     {"", 4},
        {"", 255},   {"", 91},      {"", -1},   {"F24", 135}, {"END", 35}, {"INS", 45},
    };
    for (const NameToCode& c : cases) {
        EXPECT_STREQ(KeyCodeToName(c.code), c.name) << "code " << c.code;
    }
}

TEST(KeyNames, EveryLongNameFindsItsCodeAgain) {
    int named = 0;
    for (int code = 0; code < 256; ++code) {
        const std::string name = KeyCodeToName(code);
        // Shorter names are skipped because a single character does not lead back to its key code.
        if (name.size() > 1) {
            EXPECT_EQ(KeyNameToCode(name.c_str()), code) << name;
            ++named;
        }
    }
    EXPECT_EQ(named, 64);  // 76 names, 12 of them one character long
}

TEST(KeyNames, AxisNames) {
    const char* names[] = {"AXIS_X",     "AXIS_Y",     "AXIS_Z",     "AXIS_RX",    "AXIS_RY",    "AXIS_RZ",
                           "AXIS_SL1",   "AXIS_SL2",   "AXIS_POV1X", "AXIS_POV1Y", "AXIS_POV2X", "AXIS_POV2Y",
                           "AXIS_POV3X", "AXIS_POV3Y", "AXIS_POV4X", "AXIS_POV4Y"};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(AxisNameToIndex(names[i], -1), i) << names[i];
    }
    EXPECT_EQ(AxisNameToIndex("axis_ry", -1), 4);
    // An unknown name returns the caller's second argument.
    EXPECT_EQ(AxisNameToIndex("AXIS_POV5X", 1), 1);
    EXPECT_EQ(AxisNameToIndex("", 0), 0);
}

TEST(KeyNames, ControlBitAndMenuKeyNames) {
    const char* bits[] = {"Main", "Side", "Pod", "Left", "Up", "Right", "Down"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ControlBitFromName(bits[i]), i);
    }
    EXPECT_EQ(ControlBitFromName("DOWN"), 6);
    EXPECT_EQ(ControlBitFromName("Fire"), 0xFF);
    EXPECT_EQ(MenuKeyFromName("ok"), 0);
    EXPECT_EQ(MenuKeyFromName("Cancel"), 1);
    EXPECT_EQ(MenuKeyFromName("PAUSE"), 2);
    EXPECT_EQ(MenuKeyFromName("Exit"), -1);
}

}  // namespace
