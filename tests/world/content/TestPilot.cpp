// TestPilot: target choice, steering, aim and fire of the scripted pilot.
#include "world/content/TestPilot.h"

#include <cmath>
#include <limits>

#include "framework/controller/ControlBits.h"
#include "world/camera/CameraView.h"
#include "world/core/World.h"
#include "world/player/Player.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitData.h"
#include "world/unit/UnitManager.h"

namespace contenttest {

namespace {

constexpr float kDeadZone = 12.0f;
constexpr float kFireRange = 900.0f;
constexpr int kPodHold = 36;      // frames the pod's button is held to lock on
constexpr int kPodRelease = 4;    // then let go: the locked targets are fired at
constexpr int kStuckFrames = 90;  // frames without moving before the pilot climbs out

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

}  // namespace

TestPilot::TestPilot(worldtest::WorldHarness& harness) : harness_(harness) {
    if (Player* player = harness_.GetWorld().FindTask<Player>()) {
        player->SetPointerSource([this] { return mouse_; });
    }
}

Unit* TestPilot::Craft() const {
    const Player* player = harness_.GetWorld().FindTask<Player>();
    return player != nullptr ? player->GetUnit() : nullptr;
}

Unit* TestPilot::ChooseTarget(Unit* craft, bool* beacon) const {
    const UnitManager* units = harness_.GetWorld().FindTask<UnitManager>();
    if (units == nullptr) {
        return nullptr;
    }
    const Tolm::Vec2 at = craft->GetCenter();
    Unit* best = nullptr;
    bool bestBeacon = false;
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
            if ((isBeacon && !bestBeacon) || (isBeacon == bestBeacon && distance < bestDistance)) {
                best = unit.get();
                bestBeacon = isBeacon;
                bestDistance = distance;
            }
        }
    }
    *beacon = bestBeacon;
    return best;
}

void TestPilot::AimAt(Tolm::Vec2 world) {
    const CameraView* camera = harness_.GetWorld().GetPlayerCamera();
    if (camera == nullptr) {
        return;
    }
    const Tolm::Rect& v = camera->GetVisibleRect();
    if (v.Width() <= 0.0f || v.Height() <= 0.0f) {
        return;
    }
    mouse_ = {(world.x - v.x0) * camera->GetWidth() / v.Width(), (world.y - v.y0) * camera->GetHeight() / v.Height()};
}

worldtest::FrameInput TestPilot::Decide() {
    worldtest::FrameInput input;
    Unit* craft = Craft();
    if (craft == nullptr || !craft->IsAlive()) {
        return input;
    }
    const Tolm::Vec2 centre = craft->GetCenter();
    bool beacon = false;
    Unit* target = ChooseTarget(craft, &beacon);
    if (target == nullptr) {
        AimAt(centre + craft->FacingVector() * 200.0f);
        podFrames_ = 0;
        return input;
    }

    // Where to go: onto a beacon (a little below it, so that one on the ground is landed on), or to
    // a firing position level with the target (above one on the ground) on the side the craft is on.
    Tolm::Vec2 goal;
    Tolm::Vec2 from = centre;
    if (beacon) {
        goal = target->GetPosition() + Tolm::Vec2{0.0f, 40.0f};
        from = craft->GetPosition();
    } else {
        const Tolm::Vec2 t = target->GetCenter();
        float side = centre.x < t.x ? -1.0f : 1.0f;
        const float off = StandOff(*target);
        const Tolm::Rect field = harness_.GetWorld().GetFieldRect();
        if (t.x + side * off < field.x0 + 40.0f || t.x + side * off > field.x1 - 40.0f) {
            side = -side;
        }
        goal = {t.x + side * off, t.y - (target->IsAirType() ? 0.0f : 80.0f)};
    }
    const Tolm::Vec2 d = goal - from;
    ControlBits bits = 0;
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
        bits = static_cast<ControlBits>((bits & ~BitMask(kBitDown)) | BitMask(kBitUp));
        if (++stuckFrames_ > kStuckFrames + 45) {
            stuckFrames_ = 0;
        }
    }
    lastPosition_ = craft->GetPosition();

    AimAt(beacon ? craft->GetCenter() + (target->GetCenter() - craft->GetCenter()) : target->GetCenter());
    if (!beacon && Length(target->GetCenter() - centre) < kFireRange) {
        bits |= BitMask(kBitMain) | BitMask(kBitSide);
        podFrames_ = (podFrames_ + 1) % (kPodHold + kPodRelease);
        if (podFrames_ < kPodHold) {
            bits |= BitMask(kBitPod);
        }
    } else {
        podFrames_ = 0;
    }
    input.bits = bits;
    return input;
}

void TestPilot::Step() {
    harness_.Step(Decide());
}

}  // namespace contenttest
