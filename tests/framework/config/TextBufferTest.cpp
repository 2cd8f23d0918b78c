// Insert, erase and replace inside 1024-character text buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/config/TextBuffer.h"

namespace {

// Runs the in-place edits on buffers of kTextBufferSize and compares the whole text afterwards.
// The array is zeroed before the constructor body copies at most 1023 bytes, so a terminator
// remains even for a longer text. Each case starts from a new buffer, so no edit sees the result
// of an earlier one.
struct Buffer {
    explicit Buffer(const std::string& text) { strncpy(chars, text.c_str(), kTextBufferSize - 1); }
    char chars[kTextBufferSize] = {};
};

TEST(TextBuffer, InsertAndErase) {
    struct Case {
        const char* text;
        int position;
        const char* insert;
        const char* expected;
    };
    // Positions are clamped to the text: 99 in "abc" appends and -4 inserts at the front.
    const Case inserts[] = {
        {"abcdef", 3, "XY", "abcXYdef"}, {"abc", 0, "X", "Xabc"},  {"abc", 3, "X", "abcX"},
        {"abc", 99, "X", "abcX"},        {"abc", -4, "X", "Xabc"}, {"", 0, "", ""},
    };
    for (const Case& c : inserts) {
        Buffer b(c.text);
        InsertText(b.chars, c.position, c.insert);
        EXPECT_STREQ(b.chars, c.expected) << c.text << " at " << c.position;
    }
    // Here the insert field holds the count as digits. A count past the end is cut, but a position
    // at the end or below zero erases nothing.
    const Case erases[] = {
        {"abcdef", 1, "2", "adef"},
        {"abcdef", 4, "9", "abcd"},
        {"abc", 3, "1", "abc"},
        {"abc", -1, "1", "abc"},
    };
    for (const Case& c : erases) {
        Buffer b(c.text);
        EraseText(b.chars, c.position, std::stoi(c.insert));
        EXPECT_STREQ(b.chars, c.expected) << c.text << " at " << c.position;
    }
}

TEST(TextBuffer, InsertCutsAt1023WithoutSplittingATwoByteCharacter) {
    // 1020 and 6 make 1026, so the last three x's fall off and the inserted text stays whole.
    Buffer b(std::string(1020, 'x'));
    InsertText(b.chars, 0, "abcdef");
    EXPECT_EQ(strlen(b.chars), 1023u);
    EXPECT_EQ(std::string(b.chars, 6), "abcdef");

    Buffer sjis(std::string(1022, 'x'));
    InsertText(sjis.chars, 1022, "\x83\x41");  // a two-byte character that would end at 1024
    EXPECT_EQ(strlen(sjis.chars), 1022u);
}

TEST(TextBuffer, Replace) {
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"a[[X]]b[[X]]", "[[X]]", "1", "a1b1"},
        {"aaa", "a", "aa", "aaaaaa"},  // scans on after each replacement
        {"abc", "", "x", "abc"},
        {"abc", "b", "", "ac"},
        {"abc", "z", "x", "abc"},
        {"[[X]][[X]]", "[[X]]", "[[X]]", "[[X]][[X]]"},
    };
    for (const Case& c : cases) {
        Buffer b(c.text);
        ReplaceText(b.chars, c.find, c.replacement);
        EXPECT_STREQ(b.chars, c.expected) << c.text;
    }
    // A null search text or replacement leaves the buffer unchanged.
    Buffer b("abc");
    ReplaceText(b.chars, nullptr, "x");
    ReplaceText(b.chars, "a", nullptr);
    EXPECT_STREQ(b.chars, "abc");
}

TEST(TextBuffer, ReplaceThatOutgrowsTheBufferStops) {
    // 255 replacements fill 1020 places and the next one fits only three of its four b's.
    Buffer b(std::string(600, 'a'));
    ReplaceText(b.chars, "a", "bbbb");
    EXPECT_EQ(strlen(b.chars), 1023u);
    EXPECT_EQ(std::string(b.chars), std::string(1023, 'b'));
}

TEST(TextBuffer, IntToString) {
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(IntToString(2147483647), "2147483647");
}

}  // namespace
