// Autopilot: the test pilot of end-to-end runs: it plays through the scripted input as a plain player
// would, tapping Ok through the menus and, in a mission, steering toward the nearest target and firing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vec2.h"
#include "platform/input/pilot.h"

class Unit;
class World;
struct ControllerConfig;

class Autopilot : public platform::InputPilot {
public:
    // A pilot when VESKARO_INPUT_PILOT is "1", else null: players never meet it.
    static std::unique_ptr<Autopilot> FromEnvironment();

    void Steer(platform::ScriptedInput& input) override;

private:
    // The control bits (engine numbering) for this frame of a mission, and where the mouse points.
    uint32_t Fly(World& world);
    // The nearest living unit of another side, a beacon first (a unit nothing can strike: a waypoint).
    Unit* ChooseTarget(World& world, Unit* craft, bool* beacon) const;
    void AimAt(const World& world, Tolm::Vec2 point);
    // Presses what the bindings give the bits and Ok, releases the rest of the bound keys.
    void Press(platform::ScriptedInput& input, const ControllerConfig& keys, uint32_t bits, bool ok);

    Tolm::Vec2 mouse_{1.0f, 1.0f};
    int menuFrames_ = 0;
    int podFrames_ = 0;
    int stuckFrames_ = 0;
    bool handsOff_ = false;  // the pause menu is the script's
    Tolm::Vec2 lastPosition_;
};
