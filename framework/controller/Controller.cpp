// Controller: bit tests against this frame and the previous one.
#include "framework/controller/Controller.h"

#include "engine/input/InputMode.h"

bool Controller::Check(int bit, int mode) const {
    // The engine's held, pressed and released; control bits have no repeat.
    if (bit < 0 || bit >= 8 || mode == Tolm::kInputRepeat) {
        return false;
    }
    return Tolm::CheckInputMode((current_ >> bit) & 1, (previous_ >> bit) & 1, 0, mode);
}

void Controller::SetBits(ControlBits bits) {
    previous_ = current_;
    current_ = bits;
}
