// Input inside a running engine: the window's wheel notches and the window's client area reach the mouse.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/InputFixture.h"
#include "engine/system/System.h"
#include "engine/system/Window.h"

namespace {

using namespace Tolm;

// Runs the engine with a 1024 by 768 window and checks what System::Update carries from SDL events
// and the scripted devices to the input manager. StartSystem has to come first in each test, since
// the manager, mouse and window all come from the running System and are not to be used after
// TearDown. Wheel events wait in SDL's queue until the next Update. The last test goes past the
// script and drives SDL directly.
class SystemInputTest : public inputtest::ScriptedInputTest {
protected:
    void TearDown() override {
        // The engine goes down before the base fixture, so it never outlives what that fixture set
        // up.
        System::Destroy();
        ScriptedInputTest::TearDown();
    }
    InputManager& StartSystem() {
        WindowDesc desc;
        desc.title = "input";
        desc.width = 1024.0f;
        desc.height = 768.0f;
        EXPECT_TRUE(System::Create(&desc));
        InputManager* input = System::GetInputManager();
        EXPECT_NE(input, nullptr);
        return *input;
    }
    void PushWheel(int y) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    }
};

TEST_F(SystemInputTest, WheelNotchesOfTheFrameReachTheMouse) {
    Mouse& mouse = *StartSystem().GetMouse();
    PushWheel(1);
    PushWheel(1);
    PushWheel(-1);
    PushWheel(3);  // one event is one notch
    // Counted by sign, the four events give 1 + 1 - 1 + 1 = 2; adding up their sizes would give 4.
    ASSERT_TRUE(System::Update());
    EXPECT_EQ(mouse.GetWheel(), 2);
    // With no new events the wheel falls back to 0, so notches belong to one frame and do not pile
    // up.
    ASSERT_TRUE(System::Update());
    EXPECT_EQ(mouse.GetWheel(), 0);
}

TEST_F(SystemInputTest, CursorIsReadInTheWindowsClientArea) {
    StartSystem();
    script_.SetCursor(40.0f, 30.0f);
    ASSERT_TRUE(System::Update());
    const platform::CursorArea& area = script_.GetLastCursorArea();
    EXPECT_EQ(area.window, System::GetWindow()->GetHandle());
    EXPECT_EQ(area.width, 1024.0f);
    EXPECT_EQ(area.height, 768.0f);
    EXPECT_EQ(System::GetInputManager()->GetMouse()->GetX(), 40.0f);
    EXPECT_EQ(script_.GetFrame(), 1);
}

TEST_F(SystemInputTest, TextInputIsOnOnlyWhileSomeWidgetTypes) {
    InputManager& input = StartSystem();
    // SDL starts with it on; the engine turns it off until a widget types.
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_FALSE(script_.IsTextInput());
    input.SetTextInput(true);
    input.SetTextInput(true);  // a second widget
    EXPECT_TRUE(script_.IsTextInput());
    // Requests are counted: two were made, so the first release leaves text input on and only the
    // second ends it.
    input.SetTextInput(false);
    EXPECT_TRUE(script_.IsTextInput());
    input.SetTextInput(false);
    EXPECT_FALSE(script_.IsTextInput());
    input.SetTextInput(false);  // unmatched: stays off
    // Had the unmatched release taken the count to -1, this request would only bring it back to 0
    // and typing would stay off.
    input.SetTextInput(true);
    EXPECT_TRUE(input.IsTextInput());
}

TEST_F(SystemInputTest, DevicesSwitchTheSystemsTextInput) {
    StartSystem();
    std::unique_ptr<platform::InputBackend> devices = platform::CreateSdlInputBackend();
    devices->SetTextInput(true);
    EXPECT_TRUE(SDL_IsTextInputActive());
    devices->SetTextInput(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
