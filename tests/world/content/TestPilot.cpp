// TestPilot: the pilot's choices handed to the harness as the frame's controls and mouse.
#include "world/content/TestPilot.h"

#include "world/core/World.h"
#include "world/player/Player.h"

namespace contenttest {

TestPilot::TestPilot(worldtest::WorldHarness& harness) : harness_(harness) {
    if (Player* player = harness_.GetWorld().FindTask<Player>()) {
        player->SetPointerSource([this] { return pointer_; });
    }
}

void TestPilot::Step() {
    const PilotControls controls = brain_.Decide(harness_.GetWorld(), harness_.GetFrame());
    pointer_ = controls.pointer;
    worldtest::FrameInput input;
    input.bits = controls.bits;
    harness_.Step(input);
}

}  // namespace contenttest
