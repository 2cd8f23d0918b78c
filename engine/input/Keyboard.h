// Keyboard: one state byte and hold count per virtual key, sampled once per frame.
#pragma once

#include <cstdint>

#include "engine/input/InputMode.h"
#include "engine/input/VirtualKey.h"

namespace platform {
class InputBackend;
}

namespace Tolm {

class Keyboard {
public:
    explicit Keyboard(platform::InputBackend& backend) : backend_(backend) {}

    void Update();
    // Virtual key 0 to 254 in the mode (InputMode); any other key is false.
    bool GetKey(int key, int mode) const;
    // The first key in [from, to] that is in the mode; 0 when none.
    int FindKey(int mode, int from, int to) const;
    // Consecutive frames the key has been down; 0 when up.
    int GetHoldCount(int key) const;

private:
    platform::InputBackend& backend_;
    uint8_t current_[kKeyCount] = {};
    uint8_t previous_[kKeyCount] = {};
    int hold_[kKeyCount] = {};
};

}  // namespace Tolm
