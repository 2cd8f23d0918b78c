// Pads that SDL knows as game controllers: one generic numbering, the player's mappings, re-acquiring.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/input/VirtualPadFixture.h"

namespace {

using namespace Tolm;

using GameControllerTest = inputtest::VirtualPadTest;

// The virtual controller's raw buttons, in SDL's order for it.
enum RawButton {
    kA,
    kB,
    kX,
    kY,
    kBack,
    kGuide,
    kStart,
    kLeftStick,
    kRightStick,
    kLeftShoulder,
    kRightShoulder,
    kDpadUp,
    kDpadDown,
    kDpadLeft,
    kDpadRight
};

TEST_F(GameControllerTest, ButtonsTakeTheGenericNumbers) {
    SDL_Joystick* j = AttachController();
    InputManager& input = Start();
    Pad& pad = PadOf(0);
    const struct {
        int raw;
        int generic;
    } cases[] = {
        {kA, 0},                                                              // Ok and Main by default
        {kB, 1},                                                              // Cancel and Side
        {kX, 2},                                                              // Pod
        {kY, 3},       {kLeftShoulder, 4}, {kRightShoulder, 5}, {kStart, 8},  // Pause
        {kBack, 9},    {kLeftStick, 10},   {kRightStick, 11},   {kGuide, 12},
        {kDpadUp, 19}, {kDpadDown, 20},    {kDpadLeft, 21},     {kDpadRight, 22},
    };
    for (const auto& c : cases) {
        SDL_JoystickSetVirtualButton(j, c.raw, SDL_PRESSED);
        input.Update();
        for (int b = 0; b < kPadButtonCount; ++b) {
            EXPECT_EQ(pad.GetButton(b, kInputHeld), b == c.generic) << "raw " << c.raw << " generic " << b;
        }
        SDL_JoystickSetVirtualButton(j, c.raw, SDL_RELEASED);
    }
}

TEST_F(GameControllerTest, SticksTriggersAndTheDpadTakeTheGenericAxes) {
    SDL_Joystick* j = AttachController();
    InputManager& input = Start();
    Pad& pad = PadOf(0);
    pad.SetDeadZone(0);
    // Triggers resting at the low end of their raw range read as centred, not held.
    input.Update();
    for (int axis = 0; axis < kPadAxisCount; ++axis) {
        EXPECT_EQ(pad.GetAxis(axis, kInputHeld), 0.0f) << "axis " << axis;
    }
    EXPECT_FALSE(pad.GetButton(6, kInputHeld));
    EXPECT_FALSE(pad.GetButton(7, kInputHeld));

    SDL_JoystickSetVirtualAxis(j, 0, -32768);  // left stick
    SDL_JoystickSetVirtualAxis(j, 1, 32767);
    SDL_JoystickSetVirtualAxis(j, 2, 32767);  // right stick
    SDL_JoystickSetVirtualAxis(j, 3, -32768);
    SDL_JoystickSetVirtualAxis(j, 4, 32767);  // left trigger all the way
    SDL_JoystickSetVirtualAxis(j, 5, 0);      // right trigger half way
    SDL_JoystickSetVirtualButton(j, kDpadUp, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(j, kDpadRight, SDL_PRESSED);
    input.Update();
    EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisX, kInputHeld), -1.0f);
    EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisY, kInputHeld), 1.0f);
    EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisRX, kInputHeld), 1.0f);
    EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisRY, kInputHeld), -1.0f);
    EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisZ, kInputHeld), 1.0f);
    EXPECT_NEAR(pad.GetAxis(kPadAxisRZ, kInputHeld), 0.5f, 0.001f);
    EXPECT_TRUE(pad.GetButton(6, kInputHeld));
    EXPECT_TRUE(pad.GetButton(7, kInputHeld));
    SDL_JoystickSetVirtualAxis(j, 5, -28000);  // a light touch
    input.Update();
    EXPECT_FALSE(pad.GetButton(7, kInputHeld));
    EXPECT_GT(pad.GetAxis(kPadAxisRZ, kInputHeld), 0.0f);
    EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisPov1X, kInputHeld), 0.70710677f);
    EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisPov1Y, kInputHeld), -0.70710677f);
}

TEST_F(GameControllerTest, ThePlayersMappingIsHonoured) {
    char text[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(AttachController()), text, sizeof text);
    // A mapping line as SDL's own database writes them: the GUID with its name check moved to "crc:".
    std::string guid = text;
    std::string crc = guid.substr(6, 2) + guid.substr(4, 2);
    guid.replace(4, 4, "0000");
    // The bottom and right face buttons swapped, as a player would for a pad of another region.
    std::string mapping = guid +
                          ",Swapped,a:b1,b:b0,x:b2,y:b3,back:b4,guide:b5,start:b6,leftx:a0,lefty:a1,rightx:a2,"
                          "righty:a3,lefttrigger:a4,righttrigger:a5,crc:" +
                          crc + ",";
    setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
    // SDL reads it when its joystick service starts: start it again, as the game does once.
    for (SDL_Joystick* handle : handles_) {
        SDL_JoystickClose(handle);
    }
    handles_.clear();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    SDL_Joystick* j = AttachController();
    InputManager& input = Start();
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    Pad& pad = PadOf(0);
    SDL_JoystickSetVirtualButton(j, kA, SDL_PRESSED);
    input.Update();
    EXPECT_TRUE(pad.GetButton(1, kInputHeld));
    EXPECT_FALSE(pad.GetButton(0, kInputHeld));
}

TEST_F(GameControllerTest, AnUnpluggedPadIsReacquiredWhenItComesBack) {
    SDL_Joystick* j = AttachController();
    InputManager& input = Start();
    Pad& pad = PadOf(0);
    SDL_JoystickSetVirtualButton(j, kA, SDL_PRESSED);
    input.Update();
    ASSERT_TRUE(pad.GetButton(0, kInputHeld));

    Detach(j);
    input.Update();
    EXPECT_TRUE(pad.GetButton(0, kInputReleased));  // unplugged: centred

    // Another kind of device is not the lost pad.
    SDL_Joystick* other = Attach(2, 4, 0);
    SDL_JoystickSetVirtualButton(other, 0, SDL_PRESSED);
    input.Update();
    EXPECT_FALSE(pad.GetButton(0, kInputHeld));

    SDL_Joystick* back = AttachController();
    SDL_JoystickSetVirtualButton(back, kB, SDL_PRESSED);
    input.Update();  // re-acquired: reads from the next frame
    input.Update();
    EXPECT_TRUE(pad.GetButton(1, kInputHeld));
    EXPECT_EQ(input.GetPadCount(), baseline_ + 1);
}

TEST_F(GameControllerTest, AReturningPadNeverTakesOneAnotherPadHolds) {
    SDL_Joystick* first = AttachController();
    SDL_Joystick* second = AttachController();  // the same model: the same GUID
    InputManager& input = Start();
    ASSERT_EQ(input.GetPadCount(), baseline_ + 2);
    Detach(first);
    input.Update();
    SDL_JoystickSetVirtualButton(second, kX, SDL_PRESSED);
    input.Update();
    input.Update();
    EXPECT_FALSE(PadOf(0).GetButton(2, kInputHeld));  // still waiting for its own device
    EXPECT_TRUE(PadOf(1).GetButton(2, kInputHeld));

    SDL_Joystick* again = AttachController();
    SDL_JoystickSetVirtualButton(again, kY, SDL_PRESSED);
    input.Update();
    input.Update();
    EXPECT_TRUE(PadOf(0).GetButton(3, kInputHeld));
    EXPECT_FALSE(PadOf(1).GetButton(3, kInputHeld));
    EXPECT_TRUE(PadOf(1).GetButton(2, kInputHeld));
}

}  // namespace
