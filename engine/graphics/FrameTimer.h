// FrameTimer: paces frames to a 16 ms grid when vertical sync does not (display not at 60 Hz).
#pragma once

#include <cstdint>

namespace Tolm {

class FrameTimer {
public:
    // The time the timer paces by, in microseconds of a steady clock; a test puts in its own.
    class Clock {
    public:
        virtual ~Clock() = default;
        virtual int64_t NowUs() = 0;
        // Sleeps until the clock reads deadline (or a little later); may come back early.
        virtual void SleepUntilUs(int64_t deadline) = 0;
    };
    // The system's monotonic clock, slept on to an absolute deadline.
    static Clock& SystemClock();

    // clock: null for SystemClock(), or for the platform's clock while that one is a stand-in (a
    // test's lent clock, or the counting clock of an unpaced run); the caller keeps its own alive.
    explicit FrameTimer(Clock* clock = nullptr);
    ~FrameTimer();
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    // After each present: sleeps to the step's end and spins out only an early wake-up inside
    // its last kSpinUs. Input does not end the wait: the next pump reads it anyway. A frame that
    // is already late restarts the grid at now instead of catching up.
    void Wait();
    int64_t GetStepStartUs() const { return stepStart_; }

    static constexpr int64_t kStepUs = 16000;
    static constexpr int64_t kSpinUs = 500;

private:
    Clock& Current() const;

    Clock* clock_;
    int64_t stepStart_;
};

}  // namespace Tolm
