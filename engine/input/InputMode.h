// Query modes shared by every input query: held, pressed, released, pressed with auto-repeat.
#pragma once

namespace Tolm {

enum InputMode : int {
    kInputHeld = 0,      // down in this frame's sample
    kInputPressed = 1,   // down now, up in the previous sample
    kInputReleased = 2,  // up now, down in the previous sample
    kInputRepeat = 3,    // pressed, or held long enough to repeat
};

// Repeats start after 20 frames of holding, then every 5th frame.
inline bool IsRepeatTick(int holdCount) {
    return holdCount >= 20 && holdCount % 5 == 0;
}

// A two-state input (key or button) in the mode; any other mode is false.
inline bool CheckInputMode(bool now, bool before, int holdCount, int mode) {
    switch (mode) {
        case kInputHeld:
            return now;
        case kInputPressed:
            return now && !before;
        case kInputReleased:
            return !now && before;
        case kInputRepeat:
            return IsRepeatTick(holdCount) ? now : (now && !before);
        default:
            return false;
    }
}

}  // namespace Tolm
