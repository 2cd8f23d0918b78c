// ScriptedController: a controller that plays a list of control bits, one entry per poll
// (replays and tests put it where a ManualController would be).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "framework/controller/Controller.h"

class ScriptedController : public Controller {
public:
    explicit ScriptedController(std::vector<ControlBits> frames = {}) : frames_(std::move(frames)) {}

    // The next entry; 0 once the list has run out.
    void Poll() override { SetBits(next_ < frames_.size() ? frames_[next_++] : 0); }
    void Append(ControlBits bits) { frames_.push_back(bits); }

private:
    std::vector<ControlBits> frames_;
    size_t next_ = 0;
};
