// PlayerControl: one poll of the player's controls, the long-range mode and the weapon slots.
#include "world/player/PlayerControl.h"

#include <vector>

#include "engine/math/Numbers.h"
#include "framework/controller/Controller.h"
#include "world/attack/Attack.h"
#include "world/camera/CameraView.h"
#include "world/core/ControllerManager.h"
#include "world/core/World.h"
#include "world/player/LockOn.h"
#include "world/player/Player.h"
#include "world/player/PlayerData.h"
#include "world/player/PlayerHud.h"
#include "world/player/PlayerRadar.h"
#include "world/unit/Unit.h"
#include "world/weapon/Weapon.h"
#include "world/weapon/WeaponCarrier.h"

namespace {

// Turns the direction, pointer and buttons of one frame into the move, the aim points, the turn
// flag, the camera request and the weapon actions. Poll takes the aim from the camera view, lets
// PollCamera use it, replaces it with the radar's point in long-range mode, and then decides the
// turn and runs the slots. longRange_ ties the steps together: SlotMayAct switches it through
// SetLongRange, and the next Poll reads it for aim and camera. Poll checks the player and the unit
// first, and the private steps rely on that.
const Controller* FindController(const Player& player) {
    const World* world = player.GetWorld();
    const ControllerManager* controllers = world != nullptr ? world->FindTask<ControllerManager>() : nullptr;
    return controllers != nullptr ? controllers->GetController() : nullptr;
}

// A missing controller reads as no button in any mode, so callers pass the pointer on untested.
bool Check(const Controller* controller, int32_t bit, int mode) {
    return controller != nullptr && controller->Check(bit, mode);
}

}  // namespace

// With bounds 100 and 300, a value of 150 gives 0.25. Descending bounds work too, as both
// differences change sign: 7 between 10 and 5 gives 0.6.
float PlayerControl::InverseLerp(float value, float from, float to) {
    // Equal bounds (both left at 0 in a file) have no span to divide by: a step at the bound.
    if (to == from) {
        return value < from ? 0.0f : 1.0f;
    }
    const float t = (value - from) / (to - from);
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

void PlayerControl::Poll() {
    Unit* unit = player_ != nullptr ? player_->GetUnit() : nullptr;
    if (unit == nullptr) {
        return;
    }
    // A dead craft leaves long-range mode once; without the flag test, SetLongRange would restart
    // the closing animation and release the locks on each poll. The move, aim and turn keep their
    // last values.
    if (!unit->IsAlive() || unit->IsDeleteRequested()) {
        if (longRange_) {
            SetLongRange(false);
        }
        return;
    }
    const Controller* controller = FindController(*player_);
    const Tolm::Vec2 direction = controller != nullptr ? controller->GetDirection() : Tolm::Vec2();
    move = direction * moveSpeed_;

    const Tolm::Vec2 mouse = player_->GetPointer();
    CameraView* camera = player_->GetWorld() != nullptr ? player_->GetWorld()->GetPlayerCamera() : nullptr;
    if (camera != nullptr) {
        aimPoint = camera->ScreenToWorld(mouse.x, mouse.y);
    }
    const PlayerLockOn* lockOn = player_->GetLockOn();
    // Taken before the radar replaces aimPoint below, so the lock is given the camera's point in
    // both modes.
    lockAimPoint = lockOn != nullptr ? lockOn->GetAimPoint(aimPoint) : aimPoint;

    const Tolm::Vec2 centre = unit->GetCenter();
    PollCamera(centre);
    PlayerIndicator* hud = player_->GetIndicator();
    if (longRange_) {
        if (const PlayerRadar* radar = player_->GetRadar()) {
            // In long-range mode the pointer is read on the radar. The new point feeds the HUD
            // target, the turn test and the lock searches; without a radar the camera's point
            // stays.
            aimPoint = radar->ScreenToWorld(mouse);
        }
        if (hud != nullptr) {
            hud->SetLongRangeTarget(aimPoint.x, aimPoint.y);
        }
    }

    // While the long-range animation plays, turn keeps its last value. Otherwise the aim must pass
    // the craft by more than the width: with a width of 20, dx = 15 never turns, and dx = 25 turns
    // facing 0 but not facing 1.
    if (hud == nullptr || !hud->IsLongRangeAnimating()) {
        const float dx = aimPoint.x - centre.x;
        const float width = player_->GetData() != nullptr ? player_->GetData()->GetParam().turnWidth : 0.0f;
        turn = (dx > width && unit->GetFacing() == 0) || (dx < -width && unit->GetFacing() == 1);
    }
    PollSlots();
}

void PlayerControl::PollCamera(Tolm::Vec2 centre) {
    const PlayerData* data = player_->GetData();
    CameraView* camera = player_->GetWorld() != nullptr ? player_->GetWorld()->GetPlayerCamera() : nullptr;
    if (longRange_ || data == nullptr) {
        cameraOffset_ = {};
        if (camera != nullptr) {
            camera->SetTargetZoom(1.0f);
        }
        return;
    }
    const PlayerCameraParam& c = data->GetCamera();
    const Tolm::Vec2 d = aimPoint - centre;
    const float dist = Tolm::FastSqrt(d.x * d.x + d.y * d.y);
    const float t = InverseLerp(dist, c.zoomStartRange, c.zoomEndRange);
    // A ZoomMax of 0 asks for zoom 0 at full distance; the camera keeps its own smallest zoom.
    if (camera != nullptr) {
        camera->SetTargetZoom(t * (c.zoomMax - 1.0f) + 1.0f);
    }
    cameraOffset_ = d * (t * c.offsetMax);
}

// Does not test whether the mode already holds, so a repeated call replays the animation and drops
// the locks again. The flag and the move factor are set even without a player; without data the
// factor stays 1.
void PlayerControl::SetLongRange(bool on) {
    longRange_ = on;
    const PlayerData* data = player_ != nullptr ? player_->GetData() : nullptr;
    moveSpeed_ = on && data != nullptr ? data->GetParam().longRangeMoveSpeed : 1.0f;
    if (player_ == nullptr) {
        return;
    }
    if (PlayerIndicator* hud = player_->GetIndicator()) {
        hud->SetLongRange(on);
    }
    if (PlayerLockOn* lockOn = player_->GetLockOn()) {
        lockOn->Release();
    }
    const Unit* unit = player_->GetUnit();
    for (int32_t i = 0; unit != nullptr && i < Player::kSlotCount; ++i) {
        Weapon* weapon = unit->FindWeapon(Player::SlotName(i));
        if (weapon == nullptr) {
            continue;
        }
        // A lock weapon starts with its trigger off, since PollSlots raises it while the button is
        // held. Any other weapon is on when its range suits the mode: turning the mode on raises
        // long-range weapons and lowers plain ones.
        weapon->SetTrigger(weapon->HasLockData() ? false : weapon->HasLongRange() == on);
        weapon->SetAimFollowsControl(weapon->HasLongRange() == on);
    }
}

// Assumes the normal mode, as longRange_ is not read here. Triggers of long-range and lock weapons
// are left as they are.
void PlayerControl::RefreshReady() {
    const Unit* unit = player_ != nullptr ? player_->GetUnit() : nullptr;
    for (int32_t i = 0; unit != nullptr && i < Player::kSlotCount; ++i) {
        Weapon* weapon = unit->FindWeapon(Player::SlotName(i));
        if (weapon == nullptr) {
            continue;
        }
        if (!weapon->HasLongRange() && !weapon->HasLockData()) {
            weapon->SetTrigger(true);
        }
        weapon->SetAimFollowsControl(!weapon->HasLongRange());
    }
}

// More than a query: it may switch the mode, so call it once per slot and poll, with a weapon that
// is not null. During the animation no slot acts or switches, which keeps a held button from
// flipping the mode back.
bool PlayerControl::SlotMayAct(int32_t bit, Weapon* weapon) {
    const PlayerIndicator* hud = player_->GetIndicator();
    if (hud != nullptr && hud->IsLongRangeAnimating()) {
        return false;
    }
    const Controller* controller = FindController(*player_);
    if (!longRange_) {
        // Held is enough to enter, so a button kept down through the closing animation opens the
        // mode again. The poll that switches returns false and fires nothing.
        if (weapon->HasLongRange() && Check(controller, bit, kControlHeld)) {
            SetLongRange(true);
            return false;
        }
        return true;
    }
    if (weapon->HasLongRange()) {
        return true;
    }
    // Leaving takes a press: a plain weapon's button already held on entry does not close the
    // mode.
    if (Check(controller, bit, kControlPressed)) {
        SetLongRange(false);
    }
    return false;
}

void PlayerControl::PollSlots() {
    Unit* unit = player_->GetUnit();
    const Controller* controller = FindController(*player_);
    PlayerLockOn* lockOn = player_->GetLockOn();
    for (int32_t i = 0; i < Player::kSlotCount; ++i) {
        Weapon* weapon = unit->FindWeapon(Player::SlotName(i));
        if (weapon == nullptr || !SlotMayAct(Player::SlotBit(i), weapon)) {
            continue;
        }
        const int32_t bit = Player::SlotBit(i);
        const bool held = Check(controller, bit, kControlHeld);
        const bool released = Check(controller, bit, kControlReleased);
        // Three kinds of weapon: without lock data it fires while held; with lock data it searches
        // while held and fires on release; a lock shot fires while held once something is locked.
        if (!weapon->HasLockData()) {
            if (weapon->CanFire() && held) {
                weapon->Shoot(nullptr, nullptr);
            }
        } else if (!weapon->IsLockShot()) {
            if (weapon->CanFire()) {
                if (held) {
                    weapon->SetTrigger(true);
                    if (lockOn != nullptr) {
                        lockOn->Search(aimPoint.x, aimPoint.y, weapon->GetLockData(), weapon->GetAmmo(),
                                       weapon->GetAttackSpeed());
                    }
                } else if (released) {
                    FireLocked(weapon);
                }
            }
        } else {
            if (held) {
                weapon->SetTrigger(true);
                if (lockOn != nullptr) {
                    lockOn->Search(aimPoint.x, aimPoint.y, weapon->GetLockData(), weapon->GetAmmo(),
                                   weapon->GetAttackSpeed());
                    // The search above runs even when the weapon cannot fire yet, so the lock is
                    // kept up between shots.
                    if (lockOn->HasLock() && weapon->CanFire()) {
                        weapon->Shoot(nullptr, nullptr);
                    }
                }
            } else if (released) {
                weapon->SetTrigger(false);
                if (lockOn != nullptr) {
                    lockOn->Release();
                }
            }
        }
        // Tests the press, not the hold, so holding an empty weapon's button does not restart the
        // animation each frame.
        if (weapon->GetAmmo() <= 0 && Check(controller, bit, kControlPressed)) {
            weapon->PlayEmptyAnime();
        }
    }
}

// The locked units are copied into a list of carriers before the shot, and the locks are released
// after it, so the next hold starts a new search. With nothing locked, Shoot still gets a list, an
// empty one.
void PlayerControl::FireLocked(Weapon* weapon) {
    PlayerLockOn* lockOn = player_->GetLockOn();
    std::vector<WeaponCarrier*> targets;
    if (lockOn != nullptr) {
        for (Unit* unit : lockOn->GetLocked()) {
            targets.push_back(unit);
        }
    }
    std::vector<Attack*> created;
    weapon->Shoot(&targets, &created);
    weapon->SetTrigger(false);
    if (lockOn != nullptr) {
        lockOn->Release();
    }
    if (!created.empty()) {
        if (PlayerIndicator* hud = player_->GetIndicator()) {
            hud->FollowAttack(created.front());
        }
    }
}
