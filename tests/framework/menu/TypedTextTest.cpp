// TypedText: one character a step, two-byte characters whole, the wait between characters.
#include <gtest/gtest.h>

#include "framework/menu/TypedText.h"

namespace {

// Feeds Shift-JIS bytes to the text and checks the shown part and the position after each Step.
// Both count bytes, so a two-byte character moves them by 2. Set must come first, since it gives
// the text and the wait that Step works through.
TEST(TypedText, DoubleByteCharactersRevealWhole) {
    TypedText text;
    text.Set("\x82\xa0\x82\xa2\x82\xa4", 0);
    const int shown[] = {2, 4, 6};
    for (int expected : shown) {
        text.Step();
        EXPECT_EQ(static_cast<int>(text.GetShownText().size()), expected);
    }
    EXPECT_TRUE(text.IsComplete());
}

TEST(TypedText, WaitsFramesPerCharacter) {
    TypedText text;
    text.Set("ab", 2);
    // With a wait of 2, steps 1 and 2 hold, step 3 shows "a", steps 4 and 5 hold, step 6 shows
    // "b".
    const int positions[] = {0, 0, 1, 1, 1, 2};
    for (int expected : positions) {
        text.Step();
        EXPECT_EQ(text.GetPosition(), expected);
    }
}

TEST(TypedText, LoneLeadByteAtTheEndAndHalfWidthKana) {
    TypedText text;
    text.Set("a\xb1\x82", 0);  // a, half-width katakana, a lead byte with no trail
    text.Step();
    text.Step();
    EXPECT_EQ(text.GetShownText(), "a\xb1");
    text.Step();
    // The lone lead byte still counts as two, so the position goes from 2 to 4, past the 3 bytes
    // there are; the shown text must stop at the real end.
    EXPECT_EQ(text.GetPosition(), 4);
    EXPECT_EQ(text.GetShownText(), "a\xb1\x82");
    EXPECT_TRUE(text.IsComplete());
}

TEST(TypedText, SetRestarts) {
    TypedText text;
    text.Set("abc", 0);
    text.Step();
    text.Set("xy", 0);
    EXPECT_EQ(text.GetShownText(), "");
    text.Step();
    EXPECT_EQ(text.GetShownText(), "x");
    TypedText* held = new TypedText;
    DeleteTypedText(held);
    EXPECT_EQ(held, nullptr);
    // The first call set the pointer to null, so this one must accept null.
    DeleteTypedText(held);
}

}  // namespace
