// Keyboard sampling and key queries.
#include "engine/input/Keyboard.h"

#include <algorithm>

#include "platform/input.h"

namespace Tolm {

// Keeps the last two samples and a hold count per key, from which GetKey answers each mode. The
// old sample must be saved before the new one is read, or presses and releases would never show.
void Keyboard::Update() {
    std::copy(current_, current_ + kKeyCount, previous_);
    backend_.ReadKeys(current_);
    for (int key = 0; key < kKeyCount; ++key) {
        hold_[key] = current_[key] != 0 ? hold_[key] + 1 : 0;
    }
}

bool Keyboard::GetKey(int key, int mode) const {
    if (key < 0 || key >= kKeyCount) {
        return false;
    }
    return CheckInputMode(current_[key] != 0, previous_[key] != 0, hold_[key], mode);
}

int Keyboard::FindKey(int mode, int from, int to) const {
    // Both ends are clamped, so only the part of the range that holds real keys is searched.
    for (int key = std::max(from, 0); key <= std::min(to, kKeyCount - 1); ++key) {
        if (GetKey(key, mode)) {
            return key;
        }
    }
    return 0;
}

int Keyboard::GetHoldCount(int key) const {
    return key >= 0 && key < kKeyCount ? hold_[key] : 0;
}

}  // namespace Tolm
