// Mouse: the three buttons, the cursor in client pixels and the wheel steps of the frame.
#pragma once

#include <cstdint>

#include "engine/input/InputMode.h"
#include "platform/input.h"

namespace Tolm {

enum MouseButton : int {
    kMouseLeft = 0,
    kMouseRight = 1,
    kMouseMiddle = 2,
};

class Mouse {
public:
    // Reads the system's button swap setting once.
    explicit Mouse(platform::InputBackend& backend);

    void Update(const platform::CursorArea& area);
    // Button 0 left, 1 right, 2 middle (exchanged first when the system swaps
    // them) in mode 0 to 2; the mouse has no repeat, so mode 3 is false.
    bool GetButton(int button, int mode) const;

    float GetX() const { return x_; }
    float GetY() const { return y_; }
    float GetPrevX() const { return prevX_; }
    float GetPrevY() const { return prevY_; }
    // Wheel notches of this frame: positive turned up (away from the player).
    int GetWheel() const { return wheel_; }
    // The window adds +1 or -1 per notch between updates.
    void AddWheelStep(int step) { wheelCollected_ += step; }
    bool IsSwapped() const { return swap_; }

private:
    platform::InputBackend& backend_;
    uint8_t current_[3] = {};
    uint8_t previous_[3] = {};
    bool swap_ = false;
    float x_ = 0.0f;
    float y_ = 0.0f;
    float prevX_ = 0.0f;
    float prevY_ = 0.0f;
    int wheel_ = 0;
    int wheelCollected_ = 0;
};

}  // namespace Tolm
