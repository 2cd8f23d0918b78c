// InputManager: keyboard, mouse and pads, sampled once per engine frame after sound.
#pragma once

#include <memory>

#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Pad.h"
#include "platform/input.h"

namespace Tolm {

class InputManager {
public:
    InputManager();
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // Takes the devices of the input table's chosen row (platform::InputBackends),
    // then the keyboard, mouse and pads; false when the pad service cannot start.
    bool Init();
    // Samples everything once; all queries of the frame read this sample.
    bool Update();
    void AddWheelStep(int step);
    // A text widget starts (true) or stops (false) typing: the system's text input, and with it any
    // input method, is on only while one types. Every start is matched by a stop.
    void SetTextInput(bool typing);
    bool IsTextInput() const { return typists_ > 0; }

    Keyboard* GetKeyboard() const { return keyboard_.get(); }
    Mouse* GetMouse() const { return mouse_.get(); }
    PadManager* GetPadManager() const { return pads_.get(); }
    // Pad i, or null when i is not below the number of pads.
    Pad* GetPad(int i) const;
    int GetPadCount() const;

private:
    platform::BackendRef<platform::InputBackend> backend_;
    std::unique_ptr<Keyboard> keyboard_;
    std::unique_ptr<Mouse> mouse_;
    std::unique_ptr<PadManager> pads_;
    int typists_ = 0;
};

}  // namespace Tolm
