// Mouse sampling: buttons as virtual keys, the cursor in the logical client area.
#include "engine/input/Mouse.h"

#include "engine/input/VirtualKey.h"

namespace Tolm {

namespace {
// Indexed by button number, so entry order must follow MouseButton: left, right, middle.
constexpr int kButtonKeys[3] = {kKeyLButton, kKeyRButton, kKeyMButton};
}

Mouse::Mouse(platform::InputBackend& backend) : backend_(backend), swap_(backend.SwapsMouseButtons()) {}

// Meant to run once per frame: a second call would overwrite the previous button states and
// replace the frame's wheel count with whatever arrived since.
void Mouse::Update(const platform::CursorArea& area) {
    prevX_ = x_;
    prevY_ = y_;
    backend_.ReadCursor(area, x_, y_);
    uint8_t keys[kKeyCount] = {};
    backend_.ReadKeys(keys);
    for (int i = 0; i < 3; ++i) {
        previous_[i] = current_[i];
        current_[i] = keys[kButtonKeys[i]] != 0 ? 1 : 0;
    }
    wheel_ = wheelCollected_;
    wheelCollected_ = 0;
}

bool Mouse::GetButton(int button, int mode) const {
    if (button < 0 || button > 2 || mode == kInputRepeat) {
        return false;
    }
    // Samples keep the order of kButtonKeys; the exchange happens per query, 0 to 1 and 1 to 0,
    // leaving 2 alone.
    if (swap_ && button < 2) {
        button = 1 - button;
    }
    return CheckInputMode(current_[button] != 0, previous_[button] != 0, 0, mode);
}

}  // namespace Tolm
