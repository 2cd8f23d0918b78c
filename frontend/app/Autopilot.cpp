// Autopilot: the scene it is in, Ok through the menus, and in a mission the target choice, steering, aim
// and fire of a plain player (held fire, the pod held to lock on and let go).
#include "frontend/app/Autopilot.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "framework/app/GameRoot.h"
#include "framework/config/Config.h"
#include "framework/controller/ControlBits.h"
#include "framework/scene/SceneManager.h"
#include "frontend/scene/WorldScene.h"
#include "platform/input/scripted.h"
#include "world/camera/CameraView.h"
#include "world/core/World.h"
#include "world/core/WorldPause.h"
#include "world/player/Player.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitData.h"
#include "world/unit/UnitManager.h"

namespace {

constexpr int kOkInterval = 30;  // frames between Ok taps in the menus
constexpr float kDeadZone = 12.0f;
constexpr float kFireRange = 900.0f;
constexpr int kPodHold = 36;      // frames the pod is held to lock on
constexpr int kPodRelease = 4;    // then let go: the locked targets are fired at
constexpr int kStuckFrames = 90;  // frames without moving before the pilot climbs out
// In the menus the pointer rests in a corner that no menu puts an object in.
constexpr Tolm::Vec2 kRestingPointer{1.0f, 1.0f};

float Length(Tolm::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A unit no attack can strike (no part has a collider): a waypoint to fly to, not a foe.
bool IsBeacon(const Unit& unit) {
    const UnitData* data = unit.GetData();
    if (data == nullptr) {
        return false;
    }
    for (const auto& [name, part] : data->Parts()) {
        if (!part->collides.empty()) {
            return false;
        }
    }
    return true;
}

// How far off the pilot holds from a target of that size: bigger ones are engaged from further.
float StandOff(const Unit& unit) {
    const UnitCollideData* collide = unit.GetData() != nullptr ? unit.GetData()->GetCollide() : nullptr;
    const float height = collide != nullptr ? collide->height : 30.0f;
    return height > 80.0f ? 430.0f : 240.0f;
}

// The mission being flown, when there is one that takes controls now.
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
        const WorldPause* pause = world->FindTask<WorldPause>();
        if (pause != nullptr && pause->IsPaused()) {
            // Paused, the script has the keys: the pilot lets go of its own once and keeps off.
            if (!handsOff_) {
                Press(input, keys, 0u, false);
                handsOff_ = true;
            }
            return;
        }
        handsOff_ = false;
        Press(input, keys, world->IsFinished() ? 0u : Fly(*world), false);
        input.SetCursor(mouse_.x, mouse_.y);
        return;
    }
    // A menu: Ok now and then, nothing else, the pointer out of the way.
    handsOff_ = false;
    podFrames_ = 0;
    stuckFrames_ = 0;
    mouse_ = kRestingPointer;
    input.SetCursor(mouse_.x, mouse_.y);
    const bool ok = menuFrames_ % kOkInterval == kOkInterval - 1;
    ++menuFrames_;
    Press(input, keys, 0u, ok);
}

void Autopilot::Press(platform::ScriptedInput& input, const ControllerConfig& keys, uint32_t bits, bool ok) {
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

Unit* Autopilot::ChooseTarget(World& world, Unit* craft, bool* beacon) const {
    const UnitManager* units = world.FindTask<UnitManager>();
    *beacon = false;
    if (units == nullptr) {
        return nullptr;
    }
    const Tolm::Vec2 at = craft->GetCenter();
    Unit* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& [group, list] : units->Groups()) {
        for (const auto& unit : list) {
            if (unit.get() == craft || unit->GetSideKey() == craft->GetSideKey() || !unit->IsAlive() ||
                unit->IsDeleteRequested()) {
                continue;
            }
            const bool isBeacon = IsBeacon(*unit);
            const float distance = Length(unit->GetCenter() - at);
            // A beacon is the mission's next step: it goes before any foe.
            if ((isBeacon && !*beacon) || (isBeacon == *beacon && distance < bestDistance)) {
                best = unit.get();
                *beacon = isBeacon;
                bestDistance = distance;
            }
        }
    }
    return best;
}

void Autopilot::AimAt(const World& world, Tolm::Vec2 point) {
    const CameraView* camera = world.GetPlayerCamera();
    if (camera == nullptr) {
        return;
    }
    const Tolm::Rect& v = camera->GetVisibleRect();
    if (v.Width() <= 0.0f || v.Height() <= 0.0f) {
        return;
    }
    mouse_ = {(point.x - v.x0) * camera->GetWidth() / v.Width(), (point.y - v.y0) * camera->GetHeight() / v.Height()};
}

uint32_t Autopilot::Fly(World& world) {
    const Player* player = world.FindTask<Player>();
    Unit* craft = player != nullptr ? player->GetUnit() : nullptr;
    if (craft == nullptr || !craft->IsAlive()) {
        return 0;
    }
    const Tolm::Vec2 centre = craft->GetCenter();
    bool beacon = false;
    Unit* target = ChooseTarget(world, craft, &beacon);
    if (target == nullptr) {
        AimAt(world, centre + craft->FacingVector() * 200.0f);
        podFrames_ = 0;
        return 0;
    }
    // Onto a beacon (a little below it, so one on the ground is landed on), or to a firing position
    // level with the target (above one on the ground) on the side the craft is on.
    Tolm::Vec2 goal;
    Tolm::Vec2 from = centre;
    if (beacon) {
        goal = target->GetPosition() + Tolm::Vec2{0.0f, 40.0f};
        from = craft->GetPosition();
    } else {
        const Tolm::Vec2 t = target->GetCenter();
        float side = centre.x < t.x ? -1.0f : 1.0f;
        const float off = StandOff(*target);
        const Tolm::Rect field = world.GetFieldRect();
        if (t.x + side * off < field.x0 + 40.0f || t.x + side * off > field.x1 - 40.0f) {
            side = -side;
        }
        goal = {t.x + side * off, t.y - (target->IsAirType() ? 0.0f : 80.0f)};
    }
    const Tolm::Vec2 d = goal - from;
    uint32_t bits = 0;
    if (d.x > kDeadZone) {
        bits |= BitMask(kBitRight);
    } else if (d.x < -kDeadZone) {
        bits |= BitMask(kBitLeft);
    }
    if (d.y > kDeadZone) {
        bits |= BitMask(kBitDown);
    } else if (d.y < -kDeadZone) {
        bits |= BitMask(kBitUp);
    }
    // Caught on the terrain: climb for a while.
    if (Length(craft->GetPosition() - lastPosition_) < 1.0f && Length(d) > 60.0f) {
        ++stuckFrames_;
    } else if (stuckFrames_ < kStuckFrames) {
        stuckFrames_ = 0;
    }
    if (stuckFrames_ >= kStuckFrames) {
        bits = (bits & ~BitMask(kBitDown)) | BitMask(kBitUp);
        if (++stuckFrames_ > kStuckFrames + 45) {
            stuckFrames_ = 0;
        }
    }
    lastPosition_ = craft->GetPosition();

    AimAt(world, beacon ? craft->GetCenter() + (target->GetCenter() - craft->GetCenter()) : target->GetCenter());
    if (!beacon && Length(target->GetCenter() - centre) < kFireRange) {
        bits |= BitMask(kBitMain) | BitMask(kBitSide);
        podFrames_ = (podFrames_ + 1) % (kPodHold + kPodRelease);
        if (podFrames_ < kPodHold) {
            bits |= BitMask(kBitPod);
        }
    } else {
        podFrames_ = 0;
    }
    return bits;
}
