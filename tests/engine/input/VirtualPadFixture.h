// The real SDL pad devices, fed by SDL's virtual joysticks, with the log in a temporary folder.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputManager.h"
#include "engine/system/Log.h"
#include "support/TempDir.h"

namespace inputtest {

class VirtualPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tolm::SetLogPath(log_.c_str());
        // The real SDL devices, fed by SDL's virtual joysticks.
        platform::InputBackends().Choose(platform::BackendKind::Real);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        baseline_ = SDL_NumJoysticks();
    }
    void TearDown() override {
        input_.reset();
        for (SDL_Joystick* j : handles_) {
            SDL_JoystickClose(j);
        }
        while (SDL_NumJoysticks() > baseline_) {
            SDL_JoystickDetachVirtual(SDL_NumJoysticks() - 1);
        }
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        platform::InputBackends().Reset();
        Tolm::SetLogPath("Log.txt");
    }

    // Attaches a virtual pad and returns a handle to move its controls. A flight stick is no game
    // controller to SDL: it reads as the raw joystick.
    SDL_Joystick* Attach(int axes, int buttons, int hats, SDL_JoystickType type = SDL_JOYSTICK_TYPE_FLIGHT_STICK) {
        int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        EXPECT_NE(j, nullptr) << SDL_GetError();
        for (int i = 0; i < axes; ++i) {
            SDL_JoystickSetVirtualAxis(j, i, 0);
        }
        handles_.push_back(j);
        return j;
    }

    // A virtual game controller: SDL maps its buttons a, b, x, y, back, guide, start, the stick
    // presses, the shoulders and the d-pad (up, down, left, right) in that order, and its axes as the
    // left stick, the right stick and the two triggers, which rest at the low end of the raw range.
    SDL_Joystick* AttachController() {
        SDL_Joystick* j = Attach(6, 15, 0, SDL_JOYSTICK_TYPE_GAMECONTROLLER);
        SDL_JoystickSetVirtualAxis(j, 4, -32768);
        SDL_JoystickSetVirtualAxis(j, 5, -32768);
        return j;
    }
    // Unplugs the k-th virtual joystick (the test's handle to it goes too).
    void Detach(SDL_Joystick* j) {
        SDL_JoystickID id = SDL_JoystickInstanceID(j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                ASSERT_EQ(SDL_JoystickDetachVirtual(i), 0) << SDL_GetError();
                break;
            }
        }
        SDL_JoystickClose(j);
        handles_.erase(std::remove(handles_.begin(), handles_.end(), j), handles_.end());
    }

    Tolm::InputManager& Start() {
        input_ = std::make_unique<Tolm::InputManager>();
        EXPECT_TRUE(input_->Init());
        return *input_;
    }

    // The pad the manager made of the k-th virtual joystick.
    Tolm::Pad& PadOf(int k) {
        Tolm::Pad* pad = input_->GetPad(baseline_ + k);
        EXPECT_NE(pad, nullptr);
        return *pad;
    }

    testsupport::TempDir dir_;
    std::string log_ = dir_ / "Log.txt";
    int baseline_ = 0;
    std::vector<SDL_Joystick*> handles_;
    std::unique_ptr<Tolm::InputManager> input_;
};

}  // namespace inputtest
