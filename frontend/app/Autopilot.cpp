// Autopilot: the scene it is in, Ok through the menus, the pilot's controls in a mission as keys and mouse.
#include "frontend/app/Autopilot.h"

#include <cstdlib>
#include <cstring>

#include "framework/app/GameRoot.h"
#include "framework/config/Config.h"
#include "framework/scene/SceneManager.h"
#include "frontend/scene/WorldScene.h"
#include "platform/input/scripted.h"
#include "world/core/World.h"
#include "world/core/WorldPause.h"

namespace {

constexpr int kOkInterval = 30;  // frames between Ok taps in the menus
// In the menus the pointer rests in a corner that no menu puts an object in.
constexpr float kRestingX = 1.0f;
constexpr float kRestingY = 1.0f;

// The mission being flown, when there is one.
World* FlyingWorld() {
    GameRoot* root = GetGameRoot();
    Scene* scene = root != nullptr ? root->GetSceneManager()->GetCurrent() : nullptr;
    if (scene == nullptr || !scene->GetName().EqualsString("World")) {
        return nullptr;
    }
    return static_cast<WorldScene*>(scene)->GetWorld();
}

}  // namespace

std::unique_ptr<Autopilot> Autopilot::FromEnvironment() {
    const char* on = std::getenv(platform::kInputPilotVariable);
    return on != nullptr && std::strcmp(on, "1") == 0 ? std::make_unique<Autopilot>() : nullptr;
}

void Autopilot::Steer(platform::ScriptedInput& input) {
    const Config* config = GetConfig();
    if (config == nullptr || GetGameRoot() == nullptr) {
        return;
    }
    const ControllerConfig& keys = config->GetController(0);
    World* world = FlyingWorld();
    if (world != nullptr) {
        menuFrames_ = 0;
        if (world != world_ || brain_ == nullptr) {
            // A new mission: a fresh mind for it.
            brain_ = std::make_unique<PilotBrain>();
            world_ = world;
            worldFrames_ = 0;
        }
        const WorldPause* pause = world->FindTask<WorldPause>();
        if (pause != nullptr && pause->IsPaused()) {
            // Paused, the script has the keys: the pilot lets go of its own once and keeps off.
            if (!handsOff_) {
                Press(input, keys, 0, false);
                handsOff_ = true;
            }
            return;
        }
        handsOff_ = false;
        if (world->IsFinished()) {
            Press(input, keys, 0, false);
            return;
        }
        const PilotControls controls = brain_->Decide(*world, ++worldFrames_);
        Press(input, keys, controls.bits, false);
        input.SetCursor(controls.pointer.x, controls.pointer.y);
        return;
    }
    // A menu: Ok now and then, nothing else, the pointer out of the way.
    brain_.reset();
    world_ = nullptr;
    handsOff_ = false;
    input.SetCursor(kRestingX, kRestingY);
    const bool ok = menuFrames_ % kOkInterval == kOkInterval - 1;
    ++menuFrames_;
    Press(input, keys, 0, ok);
}

void Autopilot::Press(platform::ScriptedInput& input, const ControllerConfig& keys, ControlBits bits, bool ok) {
    // A key bound twice (Main and Ok on one button) is down when either wants it.
    bool down[Tolm::kKeyCount] = {};
    for (int bit = 0; bit < kControlBitCount; ++bit) {
        down[keys.keys[bit]] = down[keys.keys[bit]] || (bits & BitMask(bit)) != 0;
    }
    down[keys.menuKeys[0]] = down[keys.menuKeys[0]] || ok;
    for (int bit = 0; bit < kControlBitCount; ++bit) {
        input.SetKey(keys.keys[bit], down[keys.keys[bit]]);
    }
    input.SetKey(keys.menuKeys[0], down[keys.menuKeys[0]]);
}
