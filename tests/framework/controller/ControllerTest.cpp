// Controller bit tests, the direction table, and the player's controller read from keys, mouse and pad 0.
#include <gtest/gtest.h>

#include "InputRig.h"
#include "engine/input/VirtualKey.h"
#include "framework/controller/ManualController.h"
#include "framework/controller/ScriptedController.h"

namespace {

using controllertest::InputRig;
using controllertest::kFull;

// Checks the controllers at two levels. A ScriptedController is fed bit sets directly, which
// isolates the held, pressed and released logic and the direction table; a ManualController reads
// keys, mouse and pad through the rig. The order there is fixed: change a key, button or axis,
// take a sample with Frame, then Poll, and only then ask the controller. Expected values are built
// by OR-ing one mask for each listed bit number.
constexpr ControlBits Bits(std::initializer_list<int> bits) {
    ControlBits out = 0;
    for (int bit : bits) {
        out |= BitMask(bit);
    }
    return out;
}

TEST(Controller, CheckHeldPressedReleased) {
    struct Case {
        bool before;
        bool now;
        bool held;
        bool pressed;
        bool released;
    };
    const Case cases[] = {
        {false, false, false, false, false},
        {false, true, true, true, false},
        {true, true, true, false, false},
        {true, false, false, false, true},
    };
    for (const Case& c : cases) {
        // The script holds one bit set per poll. The first poll loads the state before and the
        // second moves it to the previous bits and loads the state now, so each row tests one
        // transition.
        ScriptedController controller(
            {c.before ? Bits({kBitPod}) : ControlBits(0), c.now ? Bits({kBitPod}) : ControlBits(0)});
        controller.Poll();
        controller.Poll();
        EXPECT_EQ(controller.Check(kBitPod, kControlHeld), c.held);
        EXPECT_EQ(controller.Check(kBitPod, kControlPressed), c.pressed);
        EXPECT_EQ(controller.Check(kBitPod, kControlReleased), c.released);
        // Any other mode answers false, even in the rows where the bit is held.
        for (int mode : {3, -1, 4}) {
            EXPECT_FALSE(controller.Check(kBitPod, mode)) << "no repeat here";
        }
        EXPECT_FALSE(controller.Check(kBitMain, kControlHeld));
    }
    // Eight set bits make sure that bit numbers 8 and -1 are refused by range and not because the
    // controller is idle.
    ScriptedController controller({0xFF});
    controller.Poll();
    EXPECT_FALSE(controller.Check(8, kControlHeld));
    EXPECT_FALSE(controller.Check(-1, kControlHeld));
    controller.Poll();  // past the script: nothing held
    EXPECT_EQ(controller.GetBits(), 0);
    EXPECT_EQ(controller.GetPreviousBits(), 0xFF);
}

TEST(Controller, DirectionFromBits) {
    // One over the square root of two, so that a diagonal has length 1 like a straight direction.
    // The comparison below is exact, so the table has to produce this very float.
    const float d = 0.70710677f;
    struct Case {
        ControlBits bits;
        float x;
        float y;
    };
    // y grows downward, so up is -1. An opposite pair cancels the whole direction, not just its
    // own axis: left, up and right together give zero, not up.
    const Case cases[] = {
        {0, 0, 0},
        {Bits({kBitLeft}), -1, 0},
        {Bits({kBitUp}), 0, -1},
        {Bits({kBitRight}), 1, 0},
        {Bits({kBitDown}), 0, 1},
        {Bits({kBitLeft, kBitUp}), -d, -d},
        {Bits({kBitRight, kBitUp}), d, -d},
        {Bits({kBitLeft, kBitDown}), -d, d},
        {Bits({kBitRight, kBitDown}), d, d},
        {Bits({kBitLeft, kBitRight}), 0, 0},
        {Bits({kBitUp, kBitDown}), 0, 0},
        {Bits({kBitLeft, kBitUp, kBitRight}), 0, 0},
        {Bits({kBitLeft, kBitUp, kBitRight, kBitDown}), 0, 0},
        {Bits({kBitMain, kBitSide, kBitPod, kBitRight}), 1, 0},  // the button bits do not count
        {Bits({kBitMain}), 0, 0},
    };
    for (const Case& c : cases) {
        const Tolm::Vec2 v = DirectionFromBits(c.bits);
        EXPECT_EQ(v.x, c.x) << "bits " << int(c.bits);
        EXPECT_EQ(v.y, c.y) << "bits " << int(c.bits);
    }
    // Only the direction cancels; both bits still read as held.
    ScriptedController both({Bits({kBitLeft, kBitRight})});
    both.Poll();
    EXPECT_TRUE(both.GetDirection().IsZero());
    EXPECT_TRUE(both.Check(kBitLeft, kControlHeld));
    EXPECT_TRUE(both.Check(kBitRight, kControlHeld));
}

TEST(ManualController, KeysAndMouseFrameByFrame) {
    InputRig rig;
    rig.UseConfig();
    ManualController controller;
    struct Frame {
        int key;  // pressed (positive) or let go (negative) before the frame
        ControlBits held;
        ControlBits pressed;
        ControlBits released;
    };
    // The rows build on each other: a key stays down until a row with its negative code. Left goes
    // down in the first row and is still held in the third, but counts as pressed only in the
    // first. J is bound to no control bit and changes nothing.
    const Frame frames[] = {
        {'A', Bits({kBitLeft}), Bits({kBitLeft}), 0},
        {Tolm::kKeyLButton, Bits({kBitLeft, kBitMain}), Bits({kBitMain}), 0},
        {'W', Bits({kBitLeft, kBitMain, kBitUp}), Bits({kBitUp}), 0},
        {-'A', Bits({kBitMain, kBitUp}), 0, Bits({kBitLeft})},
        {-Tolm::kKeyLButton, Bits({kBitUp}), 0, Bits({kBitMain})},
        {Tolm::kKeyMButton, Bits({kBitUp, kBitPod}), Bits({kBitPod}), 0},
        {Tolm::kKeyRButton, Bits({kBitUp, kBitPod, kBitSide}), Bits({kBitSide}), 0},
        {'J', Bits({kBitUp, kBitPod, kBitSide}), 0, 0},
    };
    int number = 0;
    for (const Frame& f : frames) {
        ++number;
        // The sign carries the action and the absolute value the key code.
        rig.Key(f.key > 0 ? f.key : -f.key, f.key > 0);
        rig.Frame();
        controller.Poll();
        for (int bit = 0; bit < kControlBitCount; ++bit) {
            EXPECT_EQ(controller.Check(bit, kControlHeld), (f.held >> bit) & 1) << "frame " << number << " bit " << bit;
            EXPECT_EQ(controller.Check(bit, kControlPressed), (f.pressed >> bit) & 1)
                << "frame " << number << " bit " << bit;
            EXPECT_EQ(controller.Check(bit, kControlReleased), (f.released >> bit) & 1)
                << "frame " << number << " bit " << bit;
        }
    }
}

TEST(ManualController, AKeyHeldAtTheStartCountsAsPressed) {
    InputRig rig;
    rig.UseConfig();
    rig.Key('D', true);
    rig.Frame();
    // After the second sample the key is no longer newly pressed for the input manager. The
    // controller still reports a press, because it compares with its own previous bits, which are
    // empty before its first poll.
    rig.Frame();
    ManualController controller;
    controller.Poll();
    EXPECT_TRUE(controller.Check(kBitRight, kControlPressed));
}

TEST(ManualController, CombinationsSetTheirTargetsWithEverythingElse) {
    InputRig rig(1);
    // One key sets both of its targets. The Target attribute appears twice, which standard XML
    // forbids, yet both values have to be read.
    rig.UseConfig(
        "<Input><P>"
        "<Keyboard><Concurrent Key='SPACE' Target='Main' Target='Side' /></Keyboard>"
        "<Pad><Concurrent Key='5' Target='Pod' Target='Down' /></Pad>"
        "</P></Input>");
    ManualController controller;
    rig.Key(Tolm::kKeySpace, true);
    rig.Key('W', true);
    rig.Frame();
    controller.Poll();
    EXPECT_EQ(controller.GetBits(), Bits({kBitMain, kBitSide, kBitUp}));
    rig.Key(Tolm::kKeySpace, false);
    rig.Button(0, 5, true);
    rig.Frame();
    controller.Poll();
    // Space is up again, so its two targets are gone, while W is still down and keeps up set
    // beside the pad's combination.
    EXPECT_EQ(controller.GetBits(), Bits({kBitPod, kBitDown, kBitUp}));
}

TEST(ManualController, PadZeroAxesAndButtons) {
    struct Case {
        const char* config;
        int32_t x;
        int32_t y;
        int button;  // -1 none
        ControlBits expected;
    };
    // A null config means the default bindings. In the row that moves the axes to AXIS_Z and
    // AXIS_RZ the result is zero because the rig still drives axes 0 and 1, which nothing reads
    // any more.
    const Case cases[] = {
        {nullptr, kFull, 0, -1, Bits({kBitRight})},
        {nullptr, -kFull, -kFull, -1, Bits({kBitLeft, kBitUp})},
        {nullptr, 0, kFull, 1, Bits({kBitDown, kBitSide})},
        {nullptr, 500, 0, -1, 0},  // inside the device's dead zone
        {nullptr, 0, 0, 8, 0},     // the pause button binds no control bit
        {"<Input><P><Pad><AxisX Reverse='true' /></Pad></P></Input>", kFull, 0, -1, Bits({kBitLeft})},
        {"<Input><P><Pad><AxisY Reverse='true' /></Pad></P></Input>", 0, -kFull, -1, Bits({kBitDown})},
        {"<Input><P><Pad><AxisX Axis='AXIS_Z' /><AxisY Axis='AXIS_RZ' /></Pad></P></Input>", kFull, kFull, -1, 0},
        {"<Input><P><Pad><Main Key='9' /></Pad></P></Input>", 0, 0, 9, Bits({kBitMain})},
    };
    for (const Case& c : cases) {
        // A new rig for each row keeps buttons and bindings of one case out of the next.
        InputRig rig(1);
        rig.UseConfig(c.config);
        rig.Axis(0, 0, c.x);
        rig.Axis(0, 1, c.y);
        if (c.button >= 0) {
            rig.Button(0, c.button, true);
        }
        rig.Frame();
        ManualController controller;
        controller.Poll();
        EXPECT_EQ(controller.GetBits(), c.expected) << (c.config ? c.config : "defaults") << " x " << c.x;
    }
}

TEST(ManualController, OnlyPadZeroAndRecordZeroCount) {
    InputRig rig(2);
    rig.UseConfig(
        "<Input><P><Keyboard><Main Key='Z' /></Keyboard></P><Q><Keyboard><Main Key='X' /></Keyboard></Q></Input>");
    // Everything held here belongs to the second pad or the second record, so the first poll must
    // find nothing. Z, from record 0, then shows that the controller does respond.
    rig.Button(1, 0, true);
    rig.Axis(1, 0, kFull);
    rig.Key('X', true);
    rig.Frame();
    ManualController controller;
    controller.Poll();
    EXPECT_EQ(controller.GetBits(), 0);
    rig.Key('Z', true);
    rig.Frame();
    controller.Poll();
    EXPECT_EQ(controller.GetBits(), Bits({kBitMain}));
}

TEST(ManualController, WithoutSettingsTheDefaultBindingsWork) {
    InputRig rig;
    // The rig alone creates no settings. The check makes sure that none are left from another
    // test, since the default bindings are to be used without them.
    ASSERT_EQ(GetConfig(), nullptr);
    rig.Key('S', true);
    rig.Frame();
    ManualController controller;
    controller.Poll();
    EXPECT_EQ(controller.GetBits(), Bits({kBitDown}));
}

TEST(InputSource, WithoutAnEngineNothingIsDown) {
    // Built without an input manager, the source must answer every question with "not there" or
    // zero.
    const EngineInputSource engine;
    EXPECT_FALSE(engine.GetKey('A', 0));
    EXPECT_FALSE(engine.HasPad(0));
    EXPECT_FALSE(engine.GetPadButton(0, 0, 0));
    EXPECT_EQ(engine.GetPadAxis(0, 0, 0), 0.0f);
    // With no source installed, two calls must return the same object.
    EXPECT_EQ(&GetInputSource(), &GetInputSource());
}

}  // namespace
