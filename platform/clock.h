// Clock and wait service: millisecond time and a wait that an event cuts short.
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t NowMs() = 0;
    // Waits up to ms milliseconds or until a window event arrives.
    virtual void WaitMs(uint32_t ms) = 0;
};

using ClockEntry = Clock& (*)();

// Overrides VESKARO_BACKEND for the clock alone: "null" paces nothing while the other services stay
// headless, so the real game plays a long script at the machine's speed.
inline constexpr char kClockBackendVariable[] = "VESKARO_BACKEND_CLOCK";

// The clock's backends:
//   real      "sdl ticks"  SDL's millisecond ticks; waits return early on window events
//   headless  "sdl ticks"  the same
//   null      "counting"   nothing sleeps: each reading is a millisecond on, a wait moves time by the wait
// A test lends its own clock through the same choice.
class ClockChoice : public BackendChoice<ClockEntry> {
public:
    using BackendChoice<ClockEntry>::BackendChoice;
    // The caller keeps it alive while it is lent; null ends the loan.
    void Lend(Clock* clock) { lent_ = clock; }
    void Reset() {
        BackendChoice<ClockEntry>::Reset();
        lent_ = nullptr;
    }
    // The lent clock, else the chosen row's.
    Clock& Get() const { return lent_ != nullptr ? *lent_ : GetRow().entry(); }
    // True when time is not the system's own: a lent clock or the counting row.
    bool IsStandIn() const { return lent_ != nullptr || GetKind() == BackendKind::Null; }

private:
    Clock* lent_ = nullptr;
};

ClockChoice& ClockBackends();
// The clock in use: ClockBackends().Get().
Clock& GetClock();

}  // namespace platform
