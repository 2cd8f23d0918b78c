// Autopilot: the test pilot of end-to-end runs at the scripted input: Ok now and then through the menus
// and, in a mission, the keys and mouse of the pilot's controls; the pause menu it leaves to the script.
#pragma once

#include <memory>

#include "platform/input/pilot.h"
#include "world/player/PilotBrain.h"

class World;
struct ControllerConfig;

class Autopilot : public platform::InputPilot {
public:
    // A pilot when VESKARO_INPUT_PILOT is "1", else null: players never meet it.
    static std::unique_ptr<Autopilot> FromEnvironment();

    void Steer(platform::ScriptedInput& input) override;

private:
    // Presses the keys the bindings give the bits and Ok, releases the rest of those keys.
    static void Press(platform::ScriptedInput& input, const ControllerConfig& keys, ControlBits bits, bool ok);

    std::unique_ptr<PilotBrain> brain_;  // of the mission being flown
    const World* world_ = nullptr;       // that mission
    int worldFrames_ = 0;
    int menuFrames_ = 0;
    bool handsOff_ = false;  // the pause menu is the script's
};
