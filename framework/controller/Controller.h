// Controller: this frame's and the previous frame's control bits, with held, pressed and released tests.
#pragma once

#include "framework/controller/ControlBits.h"

// The modes of Controller::Check; there is no repeat here.
enum ControlMode : int {
    kControlHeld = 0,
    kControlPressed = 1,
    kControlReleased = 2,
};

class Controller {
public:
    virtual ~Controller() = default;
    // Computes this frame's bits and stores them with SetBits; once per frame.
    virtual void Poll() = 0;

    // Held: set now; pressed: set now, clear before; released: clear now, set before. Other modes false.
    bool Check(int bit, int mode) const;
    // previous = current, current = bits.
    void SetBits(ControlBits bits);
    // DirectionFromBits of the current bits.
    Tolm::Vec2 GetDirection() const { return DirectionFromBits(current_); }

    ControlBits GetBits() const { return current_; }
    ControlBits GetPreviousBits() const { return previous_; }

private:
    ControlBits current_ = 0;
    ControlBits previous_ = 0;
};
