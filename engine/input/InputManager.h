// InputManager: keyboard, mouse and pads, read once per engine frame.
#pragma once

namespace Tolm {

// Placeholder until input lands: only the wheel steps are collected.
class InputManager {
public:
    bool Init() { return true; }
    void Update() {}
    // The window adds +1 or -1 per wheel notch between updates.
    void AddWheelStep(int step) { wheelCollected_ += step; }

private:
    int wheelCollected_ = 0;
};

}  // namespace Tolm
