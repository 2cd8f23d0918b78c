// FrameTimer: paces frames to a 16 ms grid when vertical sync does not (display not at 60 Hz).
#pragma once

#include <cstdint>

namespace Tolm {

class FrameTimer {
public:
    FrameTimer();
    ~FrameTimer();
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    // After each present: sleeps (cut short by input) for all but the last 3 ms, then spins to the step's end.
    // A late frame restarts the grid at now instead of catching up.
    void Wait();
    uint32_t GetStepStart() const { return stepStart_; }

    static constexpr uint32_t kStepMs = 16;

private:
    uint32_t stepStart_ = 0;
};

}  // namespace Tolm
