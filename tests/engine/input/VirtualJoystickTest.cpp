// Pads on SDL raw joysticks, driven by SDL virtual joysticks: axis map, dead zone, hats, buttons, start-up.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Texts.h"
#include "engine/input/VirtualPadFixture.h"

namespace {

using namespace Tolm;

using VirtualJoystickTest = inputtest::VirtualPadTest;

// Checks how raw SDL joystick state becomes Pad axes and buttons. Pads are looked up once, so a
// test attaches its virtual joysticks before Start creates the manager, then moves controls
// through the SDL handle and calls Update before reading the Pad. PadOf counts from the joysticks
// present before the test, so devices already plugged in do not shift the indices. Pressed and
// released compare one Update with the one before, which makes the number of Update calls between
// steps matter.
TEST_F(VirtualJoystickTest, AxesMapInOrderOntoTheJoystickRecord) {
    SDL_Joystick* j = Attach(8, 4, 1);
    InputManager& input = Start();
    Pad& pad = PadOf(0);
    // Without this, a small value such as raw 1 could vanish in the dead zone and the scaling
    // would not be tested alone.
    pad.SetDeadZone(0);
    const int16_t raw[8] = {32767, -32768, 16384, -16384, 0, 1, 32767, -32768};
    // The positive half is stretched so that both ends reach the full range.
    const float expected[8] = {1.0f, -1.0f, 16385.0f / 32768.0f, -0.5f, 0.0f, 1.0f / 32768.0f, 1.0f, -1.0f};
    for (int i = 0; i < 8; ++i) {
        SDL_JoystickSetVirtualAxis(j, i, raw[i]);
    }
    input.Update();
    for (int i = 0; i < 8; ++i) {
        // Raw 16384 is expected as 16385 / 32768 but raw 1 as 1 / 32768, so the stretch grows with
        // the value and is no fixed offset. Negative values are simply divided by 32768.
        EXPECT_FLOAT_EQ(pad.GetAxis(i, kInputHeld), expected[i]) << "axis " << i;
    }
}

TEST_F(VirtualJoystickTest, MissingAxesReadZero) {
    SDL_Joystick* j = Attach(2, 2, 0);
    InputManager& input = Start();
    Pad& pad = PadOf(0);
    SDL_JoystickSetVirtualAxis(j, 0, -32768);
    SDL_JoystickSetVirtualAxis(j, 1, 32767);
    input.Update();
    EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisX, kInputHeld), -1.0f);
    EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisY, kInputHeld), 1.0f);
    for (int axis = kPadAxisZ; axis < kPadAxisCount; ++axis) {
        EXPECT_EQ(pad.GetAxis(axis, kInputHeld), 0.0f) << "axis " << axis;
    }
}

TEST_F(VirtualJoystickTest, DeadZoneRescalesTheRest) {
    SDL_Joystick* j = Attach(2, 0, 0);
    InputManager& input = Start();
    Pad& pad = PadOf(0);
    // The dead zone is in ten-thousandths of the range: 2000 covers about 6554 raw units, so 6000
    // and -6553 read 0. The rest is stretched back to full range: (19661 - 6554) / (32768 - 6554)
    // = 0.5. For 5000 the edge is 16384, and (24576 - 16384) / 16384 = 0.5.
    const struct {
        int deadZone;
        int16_t raw;
        float value;
    } cases[] = {
        {2000, 6000, 0.0f},    {2000, -6553, 0.0f},   {2000, -19661, -0.5f},           {2000, 32767, 1.0f},
        {2000, -32768, -1.0f}, {5000, -24576, -0.5f}, {0, -6000, -6000.0f / 32768.0f}, {0, 6000, 6000.0f / 32768.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deadZone << " " << c.raw);
        pad.SetDeadZone(c.deadZone);
        SDL_JoystickSetVirtualAxis(j, 1, c.raw);
        input.Update();
        EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisY, kInputHeld), c.value);
    }
}

TEST_F(VirtualJoystickTest, HatsAndButtons) {
    SDL_Joystick* j = Attach(0, 12, 2);
    InputManager& input = Start();
    Pad& pad = PadOf(0);
    // Half the square root of 2, so a diagonal has length 1 like a straight direction.
    const float d = 0.70710677f;
    const struct {
        Uint8 hat;
        float x, y;
    } hats[] = {
        {SDL_HAT_CENTERED, 0, 0},  {SDL_HAT_UP, 0, -1},       {SDL_HAT_RIGHTUP, d, -d},
        {SDL_HAT_RIGHT, 1, 0},     {SDL_HAT_RIGHTDOWN, d, d}, {SDL_HAT_DOWN, 0, 1},
        {SDL_HAT_LEFTDOWN, -d, d}, {SDL_HAT_LEFT, -1, 0},     {SDL_HAT_LEFTUP, -d, -d},
    };
    for (const auto& h : hats) {
        SCOPED_TRACE(static_cast<int>(h.hat));
        // Only the second hat moves; it shows up on axes 10 and 11, with up as negative y.
        SDL_JoystickSetVirtualHat(j, 1, h.hat);
        input.Update();
        EXPECT_FLOAT_EQ(pad.GetAxis(10, kInputHeld), h.x);
        EXPECT_FLOAT_EQ(pad.GetAxis(11, kInputHeld), h.y);
        EXPECT_EQ(pad.GetAxis(kPadAxisPov1X, kInputHeld), 0.0f);  // hat 0 stays centred
        EXPECT_EQ(pad.GetAxis(kPadAxisPov1Y, kInputHeld), 0.0f);
    }

    SDL_JoystickSetVirtualButton(j, 11, SDL_PRESSED);
    input.Update();
    EXPECT_TRUE(pad.GetButton(11, kInputPressed));
    EXPECT_FALSE(pad.GetButton(0, kInputHeld));
    EXPECT_FALSE(pad.GetButton(12, kInputHeld));  // not on this pad
    // Nothing changed on the device, yet this Update ends the pressed state, which lasts for one
    // Update, while held goes on.
    input.Update();
    EXPECT_TRUE(pad.GetButton(11, kInputHeld));
    EXPECT_FALSE(pad.GetButton(11, kInputPressed));
    SDL_JoystickSetVirtualButton(j, 11, SDL_RELEASED);
    input.Update();
    EXPECT_TRUE(pad.GetButton(11, kInputReleased));
}

TEST_F(VirtualJoystickTest, PadsAreFoundOnceAtStartUpInListOrder) {
    SDL_Joystick* first = Attach(2, 2, 0);
    SDL_Joystick* second = Attach(2, 2, 0);
    InputManager& input = Start();
    ASSERT_EQ(input.GetPadCount(), baseline_ + 2);
    // Each pad gets a different button, pressed in the reverse of the attach order, so swapped
    // pads or a shared state would fail the checks below.
    SDL_JoystickSetVirtualButton(second, 1, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(first, 0, SDL_PRESSED);
    Attach(2, 2, 0);  // plugged in late: never seen
    input.Update();
    EXPECT_EQ(input.GetPadCount(), baseline_ + 2);
    EXPECT_TRUE(PadOf(0).GetButton(0, kInputHeld));
    EXPECT_FALSE(PadOf(0).GetButton(1, kInputHeld));
    EXPECT_TRUE(PadOf(1).GetButton(1, kInputHeld));
    EXPECT_FALSE(PadOf(1).GetButton(0, kInputHeld));
    EXPECT_TRUE(PadOf(0).NeedsPolling());

    std::string log = testsupport::ReadFileBytes(log_);
    EXPECT_NE(log.find(std::string(inputtext::PadsInitDone) + "\n"), std::string::npos);
    char line[128];
    // The polling text is a format string, so it must be filled in before the log can be searched
    // for it.
    std::snprintf(line, sizeof line, inputtext::PadPolling, inputtext::PadPollingNeeded);
    EXPECT_NE(log.find(line), std::string::npos);
}

TEST_F(VirtualJoystickTest, UnpluggedPadReadsCentred) {
    SDL_Joystick* j = Attach(2, 2, 1);
    InputManager& input = Start();
    Pad& pad = PadOf(0);
    SDL_JoystickSetVirtualAxis(j, 0, 32767);
    SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_RIGHT);
    SDL_JoystickSetVirtualButton(j, 1, SDL_PRESSED);
    // This Update records the controls as held, so that the unplugging has something to release.
    input.Update();
    ASSERT_FLOAT_EQ(pad.GetAxis(kPadAxisX, kInputHeld), 1.0f);
    SDL_JoystickClose(j);
    // The handle is closed already; left in the list, it would be closed a second time by
    // TearDown.
    handles_.clear();
    // The pad was attached last, so it is expected at the last device index.
    ASSERT_EQ(SDL_JoystickDetachVirtual(SDL_NumJoysticks() - 1), 0);
    EXPECT_TRUE(input.Update());
    // The lost pad keeps its place in the list, and references and indices to it stay usable.
    EXPECT_EQ(input.GetPadCount(), baseline_ + 1);
    EXPECT_EQ(pad.GetAxis(kPadAxisX, kInputHeld), 0.0f);
    // Released gives the value the axis held before it fell to zero, here 1.
    EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisX, kInputReleased), 1.0f);
    EXPECT_EQ(pad.GetAxis(kPadAxisPov1X, kInputHeld), 0.0f);
    EXPECT_EQ(pad.GetAxis(kPadAxisPov1Y, kInputHeld), 0.0f);
    EXPECT_TRUE(pad.GetButton(1, kInputReleased));
}

}  // namespace
