// Pads over scripted devices: start-up log, axes with dead zone, hats, buttons, modes, failures.
#include <gtest/gtest.h>

#include "engine/input/InputFixture.h"
#include "engine/input/Texts.h"
#include "engine/system/Texts.h"

namespace {

using namespace Tolm;
using inputtest::Format;
using inputtest::ScriptedInputTest;

class PadTest : public ScriptedInputTest {
protected:
    // One pad with the dead zone set; its raw state is script_.GetPad(0).state.
    Pad& StartOnePad(int deadZone) {
        // The pad has to be in the script before Start, because pads are looked for only then.
        script_.AddPad();
        Pad* pad = Start().GetPad(0);
        EXPECT_NE(pad, nullptr);
        pad->SetDeadZone(deadZone);
        return *pad;
    }
    // A reference to the live scripted state, not a copy. What a test writes here is seen by the
    // pad at its next update.
    platform::PadState& Raw() { return script_.GetPad(0).state; }
};

// The four lines logged for a pad that opens. The number n counts the pads kept so far, not the
// place in the device list.
std::vector<std::string> PadBlock(int n, const char* polling) {
    return {Format(inputtext::PadInitBegin, n), Format(inputtext::PadPolling, polling),
            Format(inputtext::PadInitDone, n), inputtext::Dash40Level3};
}

TEST_F(PadTest, StartUpLogsEveryPadAndSkipsThoseThatFail) {
    const struct {
        platform::PadOpenStep step;
        const char* line;
    } failures[] = {
        {platform::PadOpenStep::Create, inputtext::PadCreateFailed},
        {platform::PadOpenStep::Format, inputtext::PadFormatFailed},
        {platform::PadOpenStep::Cooperation, inputtext::PadCooperationFailed},
        {platform::PadOpenStep::Axes, inputtext::PadAxesFailed},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.line);
        // A fresh script for each kind of failure, with three pads: the first opens, the second
        // fails at the step under test, the third opens and needs polling. The failure stands in
        // the middle to show that the pads after it are still tried.
        platform::ScriptedInput script;
        script.AddPad();
        script.GetPad(script.AddPad()).openFails = f.step;
        script.GetPad(script.AddPad()).polled = true;
        platform::InputBackends().Lend(&script);
        // The comparison below is with the whole log, so no lines of the round before may remain
        // in it.
        Tolm::SetLogPath(log_.c_str());
        // A manager of its own for each round, as every round needs a new start. It is declared
        // after the script, so it is destroyed before it.
        InputManager input;
        ASSERT_TRUE(input.Init());
        EXPECT_EQ(input.GetPadCount(), 2);

        std::vector<std::string> expected = {inputtext::InputInitBegin, inputtext::PadsInitBegin};
        for (const std::string& line : PadBlock(0, inputtext::PadPollingNotNeeded)) {
            expected.push_back(line);
        }
        // The failing pad was the second listed; the next one kept is still pad 1.
        expected.push_back(Format(inputtext::PadInitBegin, 1));
        // A pad that fails logs its opening line and then the reason, without the polling and
        // closing lines. Its number is given again to the next pad.
        expected.push_back(f.line);
        for (const std::string& line : PadBlock(1, inputtext::PadPollingNeeded)) {
            expected.push_back(line);
        }
        for (const char* line :
             {inputtext::PadsInitDone, inputtext::Dash40Level2, inputtext::InputInitDone, text::Dash40Level1}) {
            expected.push_back(line);
        }
        EXPECT_EQ(LogLines(), expected);
        // The local script ends with this round, so the fixture's script is lent again before the
        // pointer goes stale.
        platform::InputBackends().Lend(&script_);
    }
}

TEST_F(PadTest, NoPadIsNotAFailure) {
    InputManager& input = Start();
    EXPECT_EQ(input.GetPadCount(), 0);
    EXPECT_EQ(input.GetPad(0), nullptr);
    EXPECT_TRUE(input.Update());
}

TEST_F(PadTest, EnumerationFailureGoesOnWithoutPads) {
    // A pad is present, so the count of 0 can only come from the failed listing.
    script_.AddPad();
    script_.SetEnumerationFails(true);
    InputManager& input = Start();
    EXPECT_EQ(input.GetPadCount(), 0);
    // A failed listing adds one line, and the closing lines still follow, since the start goes on
    // and succeeds.
    const std::vector<std::string> expected = {
        inputtext::InputInitBegin, inputtext::PadsInitBegin, inputtext::PadsEnumFailed, inputtext::PadsInitDone,
        inputtext::Dash40Level2,   inputtext::InputInitDone, text::Dash40Level1};
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(PadTest, PadServiceFailureFailsTheStart) {
    script_.SetStartFails(true);
    // Calls Init directly, because the fixture's Start expects success.
    EXPECT_FALSE(input_.Init());
    // The log stops at the failure: unlike a failed listing, this ends the start, so no closing
    // lines are written.
    const std::vector<std::string> expected = {inputtext::InputInitBegin, inputtext::PadsInitBegin,
                                               inputtext::PadsServiceFailed};
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(PadTest, PadsAreFoundOnlyAtStartUp) {
    script_.AddPad();
    InputManager& input = Start();
    // Added after the start, so neither the count nor GetPad(1) changes, even after an update.
    script_.AddPad();
    Frame();
    EXPECT_EQ(input.GetPadCount(), 1);
    EXPECT_NE(input.GetPad(0), nullptr);
    EXPECT_EQ(input.GetPad(1), nullptr);
    EXPECT_EQ(input.GetPad(-1), nullptr);
    EXPECT_EQ(&input.GetPad(0)->GetManager(), input.GetPadManager());
}

TEST_F(PadTest, AxesAreScaledAfterTheDeadZone) {
    // Dead zone 2000 is 6553 of 32768: inside reads 0, the rest is stretched back to full range.
    const struct {
        // In ten-thousandths of the full range, cut to 0 to 10000: 2000 gives 2000 * 32768 / 10000
        // = 6553. The stretched value is cut to a whole number before it is divided by 32768. For
        // raw 19661 that is (19661 - 6553) * 32768 / 26215 = 16384, exactly 0.5. For 6554 it is
        // 1.25, cut to 1, so the smallest step is 1/32768.
        int deadZone;
        int32_t raw;
        float value;
    } cases[] = {
        {2000, 0, 0.0f},
        {2000, 6553, 0.0f},
        {2000, -6553, 0.0f},
        {2000, 6554, 1.0f / 32768.0f},
        {2000, 19661, 0.5f},
        {2000, -19661, -0.5f},
        {2000, 32768, 1.0f},
        {2000, -32768, -1.0f},
        {0, 1, 1.0f / 32768.0f},
        {0, 16384, 0.5f},
        {0, -32768, -1.0f},
        {5000, 16384, 0.0f},
        {5000, 24576, 0.5f},
        {10000, 32768, 0.0f},  // all dead
        {20000, 32768, 0.0f},  // beyond 100 % is 100 %
        {-5, 100, 100.0f / 32768.0f},
    };
    Pad& pad = StartOnePad(2000);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deadZone << " " << c.raw);
        pad.SetDeadZone(c.deadZone);
        // Six slots and two sliders make up the eight analogue axes, and all of them get the same
        // raw value, so one loop can check that they share one rule.
        for (int slot = 0; slot < 6; ++slot) {
            Raw().axes[slot] = c.raw;
        }
        Raw().sliders[0] = Raw().sliders[1] = c.raw;
        Frame();
        for (int axis = kPadAxisX; axis <= kPadAxisSlider2; ++axis) {
            EXPECT_FLOAT_EQ(pad.GetAxis(axis, kInputHeld), c.value) << "axis " << axis;
        }
    }
}

TEST_F(PadTest, DefaultDeadZoneIsTwoThousand) {
    script_.AddPad();
    Pad& pad = *Start().GetPad(0);
    EXPECT_EQ(pad.GetDeadZone(), kPadDefaultDeadZone);
    // 6000 is inside the default zone of 6553. Without a zone it would read about 0.18.
    Raw().axes[0] = 6000;
    Frame();
    EXPECT_EQ(pad.GetAxis(kPadAxisX, kInputHeld), 0.0f);
}

TEST_F(PadTest, HatsSnapToTheFortyFiveDegreeStepBelow) {
    // The square root of one half: a diagonal has length 1, like a straight direction.
    const float d = 0.70710677f;
    // Angles are in hundredths of a degree, clockwise from up, and up is y = -1. They are cut down
    // to a step of 4500: 4499 is still up, and 35999 / 4500 gives step 7, up and left. From 36000
    // on there is no direction and the hat reads as centred, which covers 0xFFFF and the other
    // large values.
    const struct {
        uint32_t pov;
        float x, y;
    } cases[] = {
        {0xFFFF, 0, 0}, {0xFFFFFFFF, 0, 0}, {0x1FFFF, 0, 0}, {0, 0, -1},    {4499, 0, -1},
        {4500, d, -d},  {9000, 1, 0},       {13500, d, d},   {18000, 0, 1}, {22500, -d, d},
        {27000, -1, 0}, {31500, -d, -d},    {35999, -d, -d}, {36000, 0, 0}, {0xFFFE, 0, 0},
    };
    Pad& pad = StartOnePad(2000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pov);
        for (uint32_t& pov : Raw().povs) {
            pov = c.pov;
        }
        Frame();
        for (int hat = 0; hat < 4; ++hat) {
            EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisPov1X + 2 * hat, kInputHeld), c.x) << "hat " << hat;
            EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisPov1Y + 2 * hat, kInputHeld), c.y) << "hat " << hat;
        }
    }
}

TEST_F(PadTest, HatsReadSeparately) {
    Pad& pad = StartOnePad(2000);
    Raw().povs[1] = 9000;
    Frame();
    EXPECT_EQ(pad.GetAxis(kPadAxisPov1X, kInputHeld), 0.0f);
    // Axis 10 is the x of the second hat, two after the first hat's. The untouched hats read 0 and
    // not up, so a scripted pad starts with its hats centred.
    EXPECT_EQ(pad.GetAxis(10, kInputHeld), 1.0f);
    EXPECT_EQ(pad.GetAxis(12, kInputHeld), 0.0f);
}

TEST_F(PadTest, AxisModesFollowTheSamples) {
    // An axis counts as down while its value is not 0. Pressed gives the value in the frame it
    // leaves the centre. Released gives the last value before the return, so here it is 1.0 from
    // the third row and not the 0.5 it was pressed with.
    const struct {
        int32_t raw;
        float held, pressed, released;
    } frames[] = {
        {0, 0, 0, 0},        {16384, 0.5f, 0.5f, 0},  // moved off centre
        {32768, 1.0f, 0, 0},                          // moved further: not pressed again
        {0, 0, 0, 1.0f},                              // back to centre: the last value, once
        {0, 0, 0, 0},        {-32768, -1.0f, -1.0f, 0},
    };
    // With no dead zone, raw 16384 reads as exactly 0.5.
    Pad& pad = StartOnePad(0);
    int n = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(++n);
        Raw().axes[1] = f.raw;
        Frame();
        EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisY, kInputHeld), f.held);
        EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisY, kInputPressed), f.pressed);
        EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisY, kInputReleased), f.released);
        // The axis never stays off centre for 20 frames here, so repeat can only answer in the
        // frame of the press.
        EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisY, kInputRepeat), f.pressed);
        EXPECT_EQ(pad.GetAxis(kPadAxisY, 4), 0.0f);
    }
}

TEST_F(PadTest, HeldAxisAndButtonRepeat) {
    Pad& pad = StartOnePad(2000);
    Raw().povs[0] = 27000;  // left
    Raw().buttons[5] = 1;
    for (int frame = 1; frame <= 30; ++frame) {
        Frame();
        // The same rule as for keys: the first frame, then frame 20 and every fifth one after it.
        // Axes and buttons share it.
        bool tick = frame == 1 || frame == 20 || frame == 25 || frame == 30;
        EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisPov1X, kInputRepeat), tick ? -1.0f : 0.0f) << frame;
        // The hat's y stays 0, so it never repeats.
        EXPECT_EQ(pad.GetAxis(kPadAxisPov1Y, kInputRepeat), 0.0f) << frame;
        EXPECT_EQ(pad.GetButton(5, kInputRepeat), tick) << frame;
    }
}

TEST_F(PadTest, ButtonModesAndRange) {
    Pad& pad = StartOnePad(2000);
    const struct {
        bool down;
        bool held, pressed, released;
    } frames[] = {{true, true, true, false}, {true, true, false, false}, {false, false, false, true}};
    for (const auto& f : frames) {
        // Button 31 is the last one, so this also covers the upper end of the range.
        Raw().buttons[31] = f.down ? 1 : 0;
        Frame();
        EXPECT_EQ(pad.GetButton(31, kInputHeld), f.held);
        EXPECT_EQ(pad.GetButton(31, kInputPressed), f.pressed);
        EXPECT_EQ(pad.GetButton(31, kInputReleased), f.released);
    }
    // With every button down, a false answer for 32 or -1 comes from the range check and not from
    // a button that is up.
    for (uint8_t& b : Raw().buttons) {
        b = 1;
    }
    Frame();
    EXPECT_TRUE(pad.GetButton(0, kInputHeld));
    EXPECT_FALSE(pad.GetButton(32, kInputHeld));
    EXPECT_FALSE(pad.GetButton(-1, kInputHeld));
    EXPECT_FALSE(pad.GetButton(0, 7));
    // The first axis is at full range, so an index wrongly brought back to 0 would read 1 instead
    // of 0.
    Raw().axes[0] = 32768;
    Frame();
    EXPECT_EQ(pad.GetAxis(kPadAxisCount, kInputHeld), 0.0f);
    EXPECT_EQ(pad.GetAxis(-1, kInputHeld), 0.0f);
    EXPECT_EQ(pad.GetAxis(1000, kInputHeld), 0.0f);
}

TEST_F(PadTest, SilentPadReadsCentredAndComesBack) {
    Pad& pad = StartOnePad(2000);
    Raw().povs[0] = 9000;
    Raw().axes[0] = 32768;
    Raw().buttons[2] = 1;
    Frame();
    // The raw state keeps its hat, axis and button. The zeros below therefore come from the pad
    // itself, which drops what it last read when the device stops answering.
    script_.GetPad(0).answering = false;
    for (int frame = 0; frame < 3; ++frame) {
        // Updates the pad directly to see its result: a silent device is not an error, and the
        // update still returns true.
        EXPECT_TRUE(pad.Update());
        EXPECT_EQ(pad.GetAxis(kPadAxisPov1X, kInputHeld), 0.0f);
        // A hat angle of 0 means up, so clearing the state to zeros would read as y = -1. The
        // centred state needs an angle outside the circle.
        EXPECT_EQ(pad.GetAxis(kPadAxisPov1Y, kInputHeld), 0.0f);  // not "up"
        EXPECT_EQ(pad.GetAxis(kPadAxisX, kInputHeld), 0.0f);
        EXPECT_FALSE(pad.GetButton(2, kInputHeld));
    }
    script_.GetPad(0).answering = true;
    Frame();
    // The silent frames counted as released, so a button held all along reads as newly pressed
    // when the device answers again, and the hat does too.
    EXPECT_TRUE(pad.GetButton(2, kInputPressed));
    EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisPov1X, kInputPressed), 1.0f);
}

TEST_F(PadTest, PolledPadIsPolledOncePerFrame) {
    script_.GetPad(script_.AddPad()).polled = true;
    script_.AddPad();
    InputManager& input = Start();
    EXPECT_TRUE(input.GetPad(0)->NeedsPolling());
    EXPECT_FALSE(input.GetPad(1)->NeedsPolling());
    Frame();
    Frame();
    // Two frames give exactly two polls, so the start itself makes none. The second pad does not
    // ask for polling and is never polled.
    EXPECT_EQ(script_.GetPad(0).polls, 2);
    EXPECT_EQ(script_.GetPad(1).polls, 0);
}

}  // namespace
