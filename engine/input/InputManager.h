// InputManager: keyboard, mouse and pads, sampled once per engine frame after sound.
#pragma once

#include <memory>

#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Pad.h"

namespace platform {
class InputBackend;
class ScriptedInput;
}  // namespace platform

namespace Tolm {

// Names a script file of per-frame input that stands in for the devices.
inline constexpr char kInputScriptVariable[] = "VESKARO_INPUT_SCRIPT";

class InputManager {
public:
    InputManager();
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // Picks the devices (a backend a test installed, else the script named by
    // VESKARO_INPUT_SCRIPT, else the real ones), then the keyboard, mouse and
    // pads; false when the pad service cannot start.
    bool Init();
    // Samples everything once; all queries of the frame read this sample.
    bool Update();
    void AddWheelStep(int step);

    Keyboard* GetKeyboard() const { return keyboard_.get(); }
    Mouse* GetMouse() const { return mouse_.get(); }
    PadManager* GetPadManager() const { return pads_.get(); }
    // Pad i, or null when i is not below the number of pads.
    Pad* GetPad(int i) const;
    int GetPadCount() const;

private:
    platform::InputBackend* SelectBackend();

    std::unique_ptr<platform::ScriptedInput> script_;  // read from the script file, if one is named
    platform::InputBackend* backend_ = nullptr;
    std::unique_ptr<Keyboard> keyboard_;
    std::unique_ptr<Mouse> mouse_;
    std::unique_ptr<PadManager> pads_;
};

}  // namespace Tolm
