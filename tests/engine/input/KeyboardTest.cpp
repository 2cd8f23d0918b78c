// Keyboard and mouse queries over scripted frames: the four modes, ranges, swap, cursor and wheel.
#include <gtest/gtest.h>

#include "engine/input/InputFixture.h"
#include "engine/input/VirtualKey.h"

namespace {

using namespace Tolm;
using inputtest::ScriptedInputTest;

class KeyboardTest : public ScriptedInputTest {};

// One row per frame: "down" is the raw state given to the script, and the other four are the
// answers expected from the four modes after that frame.
struct KeyFrame {
    bool down;
    bool held, pressed, released, repeat;
};

TEST_F(KeyboardTest, ModesFollowTheSamples) {
    // Pressed and released each last one frame, at the change from one sample to the next. The
    // sixth row goes down straight after an idle frame and must count as a new press, with its
    // repeat starting over.
    const KeyFrame frames[] = {
        {false, false, false, false, false},  // up
        {true, true, true, false, true},      // pressed: repeat answers as pressed
        {true, true, false, false, false},    // held
        {false, false, false, true, false},   // released
        {false, false, false, false, false},  // up again
        {true, true, true, false, true},      // pressed anew
        {false, false, false, true, false},
    };
    Keyboard& keyboard = *Start().GetKeyboard();
    int n = 0;
    for (const KeyFrame& f : frames) {
        script_.SetKey(kKeySpace, f.down);
        Frame();
        SCOPED_TRACE(++n);
        EXPECT_EQ(keyboard.GetKey(kKeySpace, kInputHeld), f.held);
        EXPECT_EQ(keyboard.GetKey(kKeySpace, kInputPressed), f.pressed);
        EXPECT_EQ(keyboard.GetKey(kKeySpace, kInputReleased), f.released);
        EXPECT_EQ(keyboard.GetKey(kKeySpace, kInputRepeat), f.repeat);
        // Values outside the four modes answer false, even in the rows where the key is down.
        EXPECT_FALSE(keyboard.GetKey(kKeySpace, 4));
        EXPECT_FALSE(keyboard.GetKey(kKeySpace, -1));
    }
}

TEST_F(KeyboardTest, HeldKeyRepeatsFromFrameTwentyEveryFifthFrame) {
    Keyboard& keyboard = *Start().GetKeyboard();
    script_.SetKey(kKeyDown, true);
    for (int frame = 1; frame <= 41; ++frame) {
        Frame();
        // Over 41 frames this expects frames 1, 20, 25, 30, 35 and 40. Frame 41 checks that the
        // key falls silent again after the last tick.
        bool expected = frame == 1 || (frame >= 20 && frame % 5 == 0);
        EXPECT_EQ(keyboard.GetKey(kKeyDown, kInputRepeat), expected) << "frame " << frame;
        EXPECT_EQ(keyboard.GetKey(kKeyDown, kInputPressed), frame == 1) << "frame " << frame;
        // The count includes the frame of the press, so it equals the frame number here.
        EXPECT_EQ(keyboard.GetHoldCount(kKeyDown), frame);
    }
    script_.SetKey(kKeyDown, false);
    Frame();
    // The count is already 0 in the frame of the release, so code that needs the length of a hold
    // must read it before then.
    EXPECT_EQ(keyboard.GetHoldCount(kKeyDown), 0);
    EXPECT_TRUE(keyboard.GetKey(kKeyDown, kInputReleased));
}

TEST_F(KeyboardTest, RepeatTickRule) {
    // The rule itself is false for a count of 1, although a key in repeat mode does answer in its
    // first frame, so the press is handled apart from it. Counts 5 and 15 are multiples of five
    // but come before the start at 20.
    const struct {
        int count;
        bool tick;
    } cases[] = {{0, false},  {1, false},  {5, false}, {15, false}, {19, false}, {20, true},
                 {21, false}, {24, false}, {25, true}, {100, true}, {101, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsRepeatTick(c.count), c.tick) << c.count;
    }
}

TEST_F(KeyboardTest, KeysOutsideTheTableAreNeverDown) {
    Keyboard& keyboard = *Start().GetKeyboard();
    for (int key = 0; key < kKeyCount; ++key) {
        script_.SetKey(key, true);
    }
    Frame();
    // Key 254 is the last one answered for. Numbers beyond it, or below 0, give false or a count
    // of 0, so callers need no range check of their own.
    EXPECT_TRUE(keyboard.GetKey(254, kInputHeld));
    EXPECT_FALSE(keyboard.GetKey(255, kInputHeld));
    EXPECT_FALSE(keyboard.GetKey(-1, kInputHeld));
    EXPECT_FALSE(keyboard.GetKey(1000, kInputPressed));
    EXPECT_EQ(keyboard.GetHoldCount(255), 0);
}

TEST_F(KeyboardTest, FindKeyGivesTheFirstKeyOfTheRangeInTheMode) {
    Keyboard& keyboard = *Start().GetKeyboard();
    script_.SetKey('7', true);
    script_.SetKey('3', true);
    script_.SetKey('Q', true);
    Frame();
    // The search runs upwards by key number, so '3' is found although '7' was set first.
    EXPECT_EQ(keyboard.FindKey(kInputPressed, kKey0, kKey9), '3');
    // Both ends of the range belong to it. Starting at '4' leaves out '3', and the next key down
    // is '7'.
    EXPECT_EQ(keyboard.FindKey(kInputPressed, '4', kKey9), '7');
    EXPECT_EQ(keyboard.FindKey(kInputPressed, kKeyNumpad0, kKeyNumpad9), 0);
    EXPECT_EQ(keyboard.FindKey(kInputRepeat, kKeyA, kKeyZ), 'Q');
    // A range wider than the table is cut to fit instead of being refused, so -50 to 1000 searches
    // every key.
    EXPECT_EQ(keyboard.FindKey(kInputHeld, -50, 1000), '3');
    Frame();
    // Still held, no longer pressed.
    EXPECT_EQ(keyboard.FindKey(kInputPressed, kKey0, kKey9), 0);
    EXPECT_EQ(keyboard.FindKey(kInputHeld, kKey0, kKey9), '3');
    script_.SetKey(254, true);
    Frame();
    // The upper end is cut to the table too, and its last key, 254, is still found. The other held
    // keys lie below 200.
    EXPECT_EQ(keyboard.FindKey(kInputPressed, 200, 1000), 254);
}

TEST_F(KeyboardTest, MouseButtonsAreKeysOneTwoAndFour) {
    InputManager& input = Start();
    Keyboard& keyboard = *input.GetKeyboard();
    Mouse& mouse = *input.GetMouse();
    const struct {
        int key;
        int button;
    } buttons[] = {{kKeyLButton, kMouseLeft}, {kKeyRButton, kMouseRight}, {kKeyMButton, kMouseMiddle}};
    for (const auto& b : buttons) {
        // Names the key in any failure, since the same checks run for three buttons. Each round
        // releases its button before the next begins.
        SCOPED_TRACE(b.key);
        script_.SetKey(b.key, true);
        Frame();
        EXPECT_TRUE(keyboard.GetKey(b.key, kInputPressed));
        EXPECT_TRUE(mouse.GetButton(b.button, kInputPressed));
        EXPECT_TRUE(mouse.GetButton(b.button, kInputHeld));
        EXPECT_FALSE(mouse.GetButton(b.button, kInputRepeat));  // the mouse has no repeat
        Frame();
        EXPECT_FALSE(mouse.GetButton(b.button, kInputPressed));
        EXPECT_TRUE(mouse.GetButton(b.button, kInputHeld));
        script_.SetKey(b.key, false);
        Frame();
        EXPECT_TRUE(mouse.GetButton(b.button, kInputReleased));
        EXPECT_FALSE(mouse.GetButton(b.button, kInputHeld));
    }
    // Only buttons 0 to 2 exist; other numbers read as not held.
    EXPECT_FALSE(mouse.GetButton(3, kInputHeld));
    EXPECT_FALSE(mouse.GetButton(-1, kInputHeld));
}

TEST_F(KeyboardTest, SwappedButtonsReportThePhysicalRightButtonAsButtonZero) {
    // Must come before Start, because the setting is read while the manager starts.
    script_.SetSwapButtons(true);
    Mouse& mouse = *Start().GetMouse();
    EXPECT_TRUE(mouse.IsSwapped());
    script_.SetKey(kKeyRButton, true);
    Frame();
    EXPECT_TRUE(mouse.GetButton(kMouseLeft, kInputPressed));
    // The swap is a true exchange: the physical right button no longer answers under its own
    // number.
    EXPECT_FALSE(mouse.GetButton(kMouseRight, kInputHeld));
    script_.SetKey(kKeyMButton, true);
    Frame();
    EXPECT_TRUE(mouse.GetButton(kMouseMiddle, kInputPressed));  // the middle button stays
}

TEST_F(KeyboardTest, SwapSettingIsReadOnceAtStart) {
    Mouse& mouse = *Start().GetMouse();
    // Comes after Start on purpose: the change is ignored, so the left key still reports as the
    // left button.
    script_.SetSwapButtons(true);
    script_.SetKey(kKeyLButton, true);
    Frame();
    EXPECT_TRUE(mouse.GetButton(kMouseLeft, kInputHeld));
}

TEST_F(KeyboardTest, CursorKeepsThePreviousPosition) {
    Mouse& mouse = *Start().GetMouse();
    script_.SetCursor(100.0f, 200.0f);
    Frame();
    script_.SetCursor(512.0f, 384.0f);
    Frame();
    EXPECT_FLOAT_EQ(mouse.GetX(), 512.0f);
    EXPECT_FLOAT_EQ(mouse.GetY(), 384.0f);
    // The previous position is that of the frame before, not the last different one, so it is the
    // first cursor set above.
    EXPECT_FLOAT_EQ(mouse.GetPrevX(), 100.0f);
    EXPECT_FLOAT_EQ(mouse.GetPrevY(), 200.0f);
}

TEST_F(KeyboardTest, WheelStepsCountForOneFrame) {
    InputManager& input = Start();
    Mouse& mouse = *input.GetMouse();
    input.AddWheelStep(1);
    input.AddWheelStep(1);
    input.AddWheelStep(-1);
    input.AddWheelStep(1);
    EXPECT_EQ(mouse.GetWheel(), 0);  // collected, not yet this frame's
    Frame();
    // The four steps are summed with their signs: 1 + 1 - 1 + 1 = 2.
    EXPECT_EQ(mouse.GetWheel(), 2);
    Frame();
    // A frame takes the collected sum and empties it, so a frame without new steps reads 0.
    EXPECT_EQ(mouse.GetWheel(), 0);
    input.AddWheelStep(-1);
    Frame();
    EXPECT_EQ(mouse.GetWheel(), -1);
}

TEST_F(KeyboardTest, ScheduledChangesApplyAtTheStartOfTheirFrame) {
    Keyboard& keyboard = *Start().GetKeyboard();
    // The change runs before the keyboard samples its frame, so the key planned for frame 2
    // already reads as held in frame 2, and the one planned for frame 3 as up in frame 3.
    script_.At(2, [](platform::ScriptedInput& s) { s.SetKey(kKeyReturn, true); });
    script_.At(3, [](platform::ScriptedInput& s) { s.SetKey(kKeyReturn, false); });
    const bool held[] = {false, true, false, false};
    for (bool h : held) {
        Frame();
        EXPECT_EQ(keyboard.GetKey(kKeyReturn, kInputHeld), h) << script_.GetFrame();
    }
}

}  // namespace
