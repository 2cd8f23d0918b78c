// Controller: bit tests against this frame and the previous one.
#include "framework/controller/Controller.h"

bool Controller::Check(int bit, int mode) const {
    if (bit < 0 || bit >= 8) {
        return false;
    }
    const bool now = (current_ >> bit) & 1;
    const bool before = (previous_ >> bit) & 1;
    switch (mode) {
        case kControlHeld:
            return now;
        case kControlPressed:
            return now && !before;
        case kControlReleased:
            return !now && before;
        default:
            return false;
    }
}

void Controller::SetBits(ControlBits bits) {
    previous_ = current_;
    current_ = bits;
}
