// MenuInput: menu keys and directions over every record, with the repeat mode.
#include <gtest/gtest.h>

#include <vector>

#include "InputRig.h"
#include "engine/input/InputMode.h"
#include "engine/input/VirtualKey.h"
#include "framework/controller/MenuInput.h"

namespace {

using controllertest::InputRig;
using controllertest::kFull;

// Asks MenuInput about keys and directions when two records are bound differently. Record 0
// belongs to pad 0 and record 1 to pad 1, and an answer is true as soon as one record with its own
// pad gives it. Unlike the controllers, MenuInput has no poll: the rig takes a sample and the
// question is answered from it. The bindings here differ between the records so that each case
// shows which one replied.
constexpr const char* kTwoRecords =
    "<Input>"
    "<P><Keyboard><Ok Key='ENTER' /><Up Key='UP' /></Keyboard><Pad><Ok Key='2' /></Pad></P>"
    "<Q><Keyboard><Ok Key='Z' /></Keyboard><Pad><Ok Key='3' /><AxisX Reverse='true' /></Pad></Q>"
    "</Input>";

TEST(MenuInput, OkOverEveryRecordAndItsPad) {
    struct Case {
        const char* what;
        int key;  // a key pressed, or 0
        int pad;  // a pad whose button is pressed, or -1
        int button;
        bool ok;
    };
    // Button 3 counts on pad 1 but not on pad 0, and button 2 the other way round, so a record
    // never reads the other's pad.
    const Case cases[] = {
        {"record 0 key", Tolm::kKeyReturn, -1, 0, true},
        {"record 1 key", 'Z', -1, 0, true},
        {"record 0 button on pad 0", 0, 0, 2, true},
        {"record 1 button on pad 1", 0, 1, 3, true},
        {"record 1 button on pad 0", 0, 0, 3, false},
        {"record 0 button on pad 1", 0, 1, 2, false},
        {"a default key no longer bound", Tolm::kKeyLButton, -1, 0, false},
        {"nothing", 0, -1, 0, false},
    };
    for (const Case& c : cases) {
        InputRig rig(2);
        rig.UseConfig(kTwoRecords);
        // One sample with everything up comes first, so the next one is a clear change to pressed.
        rig.Frame();
        if (c.key != 0) {
            rig.Key(c.key, true);
        }
        if (c.pad >= 0) {
            rig.Button(c.pad, c.button, true);
        }
        rig.Frame();
        // Made only after the sample, so the press it reports cannot come from state of its own.
        const MenuInput input;
        EXPECT_EQ(input.IsKey(kMenuOk, Tolm::kInputPressed), c.ok) << c.what;
        EXPECT_EQ(input.IsAnyKey(Tolm::kInputPressed), c.ok) << c.what;
        EXPECT_FALSE(input.IsKey(kMenuCancel, Tolm::kInputPressed)) << c.what;
        EXPECT_FALSE(input.IsKey(3, Tolm::kInputPressed)) << "one past the menu keys";
        EXPECT_FALSE(input.IsKey(-1, Tolm::kInputHeld));
        // The key is still down in this second sample: no longer pressed, but held.
        rig.Frame();
        EXPECT_FALSE(input.IsKey(kMenuOk, Tolm::kInputPressed)) << c.what << ": pressed once";
        EXPECT_EQ(input.IsKey(kMenuOk, Tolm::kInputHeld), c.ok) << c.what;
    }
}

TEST(MenuInput, DirectionsFromEveryRecordAndPad) {
    InputRig rig(2);
    rig.UseConfig(kTwoRecords);
    const MenuInput input;
    rig.Key(Tolm::kKeyUp, true);  // record 0's up
    rig.Key('S', true);           // record 1 keeps the default down
    rig.Axis(1, 0, kFull);        // record 1's x is reversed: left
    rig.Frame();
    // The answer joins both records. Record 1 rebinds only Ok on its keyboard, so S still means
    // down there, and its reversed axis turns a full positive x into left.
    EXPECT_EQ(input.GetDirectionBits(Tolm::kInputHeld), BitMask(kBitUp) | BitMask(kBitDown) | BitMask(kBitLeft));
    EXPECT_TRUE(input.IsDirection(kBitLeft, Tolm::kInputPressed));
    EXPECT_FALSE(input.IsDirection(kBitRight, Tolm::kInputHeld));
    EXPECT_FALSE(input.IsDirection(kBitMain, Tolm::kInputHeld));
    rig.Key(Tolm::kKeyUp, false);
    rig.Axis(1, 0, 0);
    rig.Frame();
    // S is still down, so down is missing from the released bits.
    EXPECT_EQ(input.GetDirectionBits(Tolm::kInputReleased), BitMask(kBitUp) | BitMask(kBitLeft));
}

TEST(MenuInput, HeldDirectionsAndKeysRepeat) {
    InputRig rig(1);
    rig.UseConfig();
    const MenuInput input;
    rig.Key('W', true);
    rig.Key(Tolm::kKeyEscape, true);
    rig.Axis(0, 0, -kFull);
    std::vector<int> up, left, pause;
    // The repeat fires on the first frame, again at frame 20 and then every 5 frames. 36 frames
    // are enough to see 35 but not 40. Keys, axes and menu keys must share this rhythm.
    for (int frame = 1; frame <= 36; ++frame) {
        rig.Frame();
        if (input.IsDirection(kBitUp, Tolm::kInputRepeat)) {
            up.push_back(frame);
        }
        if (input.IsDirection(kBitLeft, Tolm::kInputRepeat)) {
            left.push_back(frame);
        }
        if (input.IsKey(kMenuPause, Tolm::kInputRepeat)) {
            pause.push_back(frame);
        }
    }
    const std::vector<int> expected = {1, 20, 25, 30, 35};
    EXPECT_EQ(up, expected);
    EXPECT_EQ(left, expected);
    EXPECT_EQ(pause, expected);
}

TEST(MenuInput, WithoutSettingsNothingIsAsked) {
    InputRig rig;
    rig.Key(Tolm::kKeyEscape, true);
    rig.Key('W', true);
    rig.Frame();
    // MenuInput does not fall back to default bindings as ManualController does: without settings,
    // held Escape and W count for nothing.
    const MenuInput input;
    EXPECT_FALSE(input.IsAnyKey(Tolm::kInputHeld));
    EXPECT_EQ(input.GetDirectionBits(Tolm::kInputHeld), 0);
}

}  // namespace
