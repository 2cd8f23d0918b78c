// PilotBrain: target choice, steering, aim and fire of the test pilot.
#include "world/player/PilotBrain.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "framework/collide/CollideHandle.h"
#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideShapeLine.h"
#include "framework/controller/ControlBits.h"
#include "world/attack/Attack.h"
#include "world/attack/AttackManager.h"
#include "world/camera/CameraView.h"
#include "world/core/World.h"
#include "world/player/Player.h"
#include "world/player/PlayerControl.h"
#include "world/player/PlayerRadar.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitData.h"
#include "world/unit/UnitManager.h"
#include "world/unit/UnitParts.h"
#include "world/weapon/Weapon.h"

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

PilotBrain::PilotBrain() : trace_(std::getenv("VESKARO_PILOT_TRACE") != nullptr) {}

Unit* PilotBrain::Craft() const {
    const Player* player = world_->FindTask<Player>();
    return player != nullptr ? player->GetUnit() : nullptr;
}

Unit* PilotBrain::ChooseTarget(Unit* craft, bool* beacon) const {
    const UnitManager* units = world_->FindTask<UnitManager>();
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

void PilotBrain::AimAt(Tolm::Vec2 world) {
    const CameraView* camera = world_->GetPlayerCamera();
    if (camera == nullptr) {
        return;
    }
    const Tolm::Rect& v = camera->GetVisibleRect();
    if (v.Width() <= 0.0f || v.Height() <= 0.0f) {
        return;
    }
    mouse_ = {(world.x - v.x0) * camera->GetWidth() / v.Width(), (world.y - v.y0) * camera->GetHeight() / v.Height()};
}

bool PilotBrain::Clear(Tolm::Vec2 from, Tolm::Vec2 to) const {
    if (Length(to - from) < 1.0f) {
        return true;
    }
    CollideShapeLineFromTo line(from.x, from.y, to.x, to.y, 2.0f);
    CollideHandle probe;
    probe.SetShape(&line);
    probe.SetGroupMask((1 << kCollideGroupGround) | (1 << kCollideGroupMapObject));
    probe.SetFlags(0);
    probe.SetTransform(nullptr);
    CollideResult result;
    return !probe.Query(&result);
}

Tolm::Vec2 PilotBrain::ChooseSpot(const Unit& craft, const Unit& target) const {
    const Tolm::Vec2 t = target.GetCenter();
    const Tolm::Rect field = world_->GetFieldRect();
    const float side = craft.GetCenter().x < t.x ? -1.0f : 1.0f;
    const float off = StandOff(target);
    // Level with a target in the air, above one on the ground; never steeper than the nose gun turns.
    static const float kAir[] = {0.0f, -60.0f, 60.0f, -120.0f, 120.0f};
    static const float kGround[] = {-60.0f, -100.0f, -150.0f, -200.0f, -40.0f};
    const float* heights = target.IsAirType() ? kAir : kGround;
    for (float d : {off, off + 120.0f, off + 260.0f, off + 400.0f}) {
        for (int i = 0; i < 5; ++i) {
            const float h = heights[(i + bias_) % 5];
            if (std::fabs(h) > d * 0.36f + 10.0f) {
                continue;
            }
            for (float s : {side, -side}) {
                const float sd = (bias_ % 2 == 0) ? s : -s;
                const Tolm::Vec2 p{t.x + sd * d, t.y + h};
                if (p.x < field.x0 + 40.0f || p.x > field.x1 - 40.0f || p.y < field.y0 + 60.0f ||
                    p.y > field.y1 - 40.0f) {
                    continue;
                }
                // In the open (nothing over it, so not inside the ground) and in sight of the target.
                if (Clear(t, p) && Clear(p, p - Tolm::Vec2{0.0f, 300.0f})) {
                    return p;
                }
            }
        }
    }
    return {t.x, t.y - 320.0f};
}

PilotControls PilotBrain::Decide(const World& world, int frame) {
    world_ = &world;
    frame_ = frame;
    PilotControls controls = Choose();
    controls.pointer = mouse_;
    world_ = nullptr;
    return controls;
}

PilotControls PilotBrain::Choose() {
    PilotControls input;
    Unit* craft = Craft();
    if (craft == nullptr || !craft->IsAlive()) {
        return input;
    }
    const Tolm::Vec2 centre = craft->GetCenter();
    bool beacon = false;
    Unit* target = ChooseTarget(craft, &beacon);

    // No kill for a long while: try the spots in another order.
    const int alive = CountFoes(craft);
    if (alive != lastAlive_) {
        lastAlive_ = alive;
        idleFrames_ = 0;
    } else if (++idleFrames_ > 900) {
        idleFrames_ = 0;
        ++bias_;
    }
    if (target == nullptr) {
        AimAt(centre + craft->FacingVector() * 200.0f);
        podFrames_ = 0;
        return input;
    }

    // Where to go: onto a beacon (a little below it, so that one on the ground is landed on), or to
    // an open spot in sight of the target, chosen again every half second.
    Tolm::Vec2 goal;
    Tolm::Vec2 from = centre;
    if (beacon) {
        goal = target->GetPosition() + Tolm::Vec2{0.0f, 40.0f};
        from = craft->GetPosition();
    } else {
        if (target != spotTarget_ || frame_ >= spotFrame_ + 30) {
            spot_ = ChooseSpot(*craft, *target) - target->GetCenter();
            spotTarget_ = target;
            spotFrame_ = frame_;
        }
        goal = target->GetCenter() + spot_;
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
    // Terrain in the way: over it.
    if (!beacon && !Clear(centre, goal)) {
        bits = static_cast<ControlBits>((bits & ~BitMask(kBitDown)) | BitMask(kBitUp));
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

    AimAt(target->GetCenter());
    const float range = Length(target->GetCenter() - centre);
    // A long-range main gun aims through the radar: its button held switches the mode on, and then
    // the mouse picks the target's place on the radar display; the other slots would switch it off.
    const Player* player = world_->FindTask<Player>();
    const Weapon* main = craft->FindWeapon(Player::SlotName(0));
    if (!beacon && main != nullptr && main->HasLongRange() && range < kFireRange * 1.5f) {
        if (player->GetControl() != nullptr && player->GetControl()->IsLongRange() && player->GetRadar() != nullptr) {
            mouse_ = player->GetRadar()->WorldToScreen(target->GetCenter(), player->GetRadar()->GetOrigin());
        }
        input.bits = static_cast<ControlBits>((bits & kDirectionMask) | BitMask(kBitMain));
        return input;
    }
    if (!beacon && range < kFireRange) {
        if (Clear(centre, target->GetCenter())) {
            bits |= BitMask(kBitMain) | BitMask(kBitSide);
        }
        podFrames_ = (podFrames_ + 1) % (kPodHold + kPodRelease);
        if (podFrames_ < kPodHold) {
            bits |= BitMask(kBitPod);
        }
    } else {
        podFrames_ = 0;
    }
    input.bits = bits;
    if (trace_ && frame_ % 60 == 0) {
        std::printf("pilot %5d: craft %.0f,%.0f target %.0f,%.0f%s goal %.0f,%.0f bits %02x life %.2f foes %d\n",
                    frame_, centre.x, centre.y, target->GetCenter().x, target->GetCenter().y, beacon ? " (beacon)" : "",
                    goal.x, goal.y, bits, craft->MeanLifeRatio(), alive);
        int shots[2] = {0, 0};
        if (const AttackManager* attacks = world_->FindTask<AttackManager>()) {
            for (size_t i = 0; i < attacks->GetCount(); ++i) {
                ++shots[attacks->GetAttack(i)->GetSideKey() == craft->GetSideKey() ? 0 : 1];
            }
        }
        std::printf("      shots in flight: ours %d, theirs %d; target parts:", shots[0], shots[1]);
        for (const auto& [name, part] : target->Parts()) {
            std::printf(" %s %.0f", name.ToString().c_str(), part->GetLife());
        }
        std::printf("\n");
    }
    return input;
}

int PilotBrain::CountFoes(const Unit* craft) const {
    const UnitManager* units = world_->FindTask<UnitManager>();
    int n = 0;
    if (units != nullptr) {
        for (const auto& [group, list] : units->Groups()) {
            for (const auto& unit : list) {
                n += unit->GetSideKey() != craft->GetSideKey() && unit->IsAlive() ? 1 : 0;
            }
        }
    }
    return n;
}
