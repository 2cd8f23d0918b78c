// PresentPacing: notices a vertical sync that does not wait, so the frame timer can take over.
#pragma once

#include <cstdint>

namespace Tolm {

// A driver may accept the swap interval and still return at once (vblank overrides, some compositors):
// the frame-counted game would run at hundreds of frames a second. When presents come back much
// faster than the 60 Hz refresh for a run of frames, the frame timer paces from then on.
class PresentPacing {
public:
    // A present has just come back at now (ms). True in the one frame the fallback is taken.
    bool OnPresent(uint32_t now);
    bool IsFallenBack() const { return fallenBack_; }

    // Vertical sync at 60 Hz spaces presents 16.7 ms apart; under 12 ms is no wait at all.
    static constexpr uint32_t kFastMs = 12;
    // A queue of a few frames may come back fast once; a second of them is no queue.
    static constexpr int kFastRun = 60;

private:
    bool started_ = false;
    uint32_t last_ = 0;
    int fastRun_ = 0;
    bool fallenBack_ = false;
};

}  // namespace Tolm
