// Clock and wait service: millisecond time and a wait that an event cuts short.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t NowMs() = 0;
    // Waits up to ms milliseconds or until a window event arrives.
    virtual void WaitMs(uint32_t ms) = 0;
};

// The clock in use: the system clock unless a test installed its own.
Clock& GetClock();
// Installs a clock (nullptr restores the system clock); the caller keeps it alive.
void SetClock(Clock* clock);

}  // namespace platform
