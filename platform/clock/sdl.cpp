// The clock's table: SDL ticks, and a counting clock that never sleeps.
#include <SDL.h>

#include "platform/clock.h"

namespace platform {

namespace {

class SdlClock : public Clock {
public:
    uint32_t NowMs() override { return SDL_GetTicks(); }
    void WaitMs(uint32_t ms) override {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
        } else {
            SDL_Delay(ms);
        }
    }
};

// Time moves with every reading, so a spin on it ends.
class CountingClock : public Clock {
public:
    uint32_t NowMs() override { return now_++; }
    void WaitMs(uint32_t ms) override { now_ += ms; }

private:
    uint32_t now_ = 0;
};

Clock& Ticks() {
    static SdlClock clock;
    return clock;
}

Clock& Counting() {
    static CountingClock clock;
    return clock;
}

constexpr BackendRow<ClockEntry> kRows[] = {
    {BackendKind::Real, "sdl ticks", &Ticks},
    {BackendKind::Headless, "sdl ticks", &Ticks},
    {BackendKind::Null, "counting", &Counting},
};

}  // namespace

ClockChoice& ClockBackends() {
    static ClockChoice choice{kRows, kClockBackendVariable};
    return choice;
}

Clock& GetClock() {
    return ClockBackends().Get();
}

}  // namespace platform
