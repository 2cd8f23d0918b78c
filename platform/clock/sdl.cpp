// System clock on SDL ticks; tests swap in their own through SetClock.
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

Clock* g_override = nullptr;

}  // namespace

Clock& GetClock() {
    static SdlClock system;
    return g_override ? *g_override : system;
}

void SetClock(Clock* clock) {
    g_override = clock;
}

}  // namespace platform
