// Enemy: setup, the frame, caution, and the state program's actions and conditions.
#include "world/enemy/Enemy.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/data/ParamSet.h"
#include "engine/math/Angle.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "framework/state/StateMachine.h"
#include "world/attack/Attack.h"
#include "world/attack/AttackManager.h"
#include "world/core/World.h"
#include "world/enemy/EnemyControl.h"
#include "world/enemy/EnemyData.h"
#include "world/enemy/EnemyManager.h"
#include "world/enemy/EnemyMover.h"
#include "world/enemy/EnemySensor.h"
#include "world/map/Map.h"
#include "world/player/Player.h"
#include "world/player/PlayerHud.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitManager.h"
#include "world/weapon/Weapon.h"
#include "world/weapon/WeaponCarrier.h"
#include "world/weapon/WeaponData.h"

namespace {

// Fallback for the name parameters a state program leaves out.
const Tolm::NameKey kZero;

float Length(Tolm::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The identity moved to a point: markers never turn.
Tolm::Matrix At(Tolm::Vec2 p) {
    return Tolm::Matrix::Translation(p.x, p.y);
}

}  // namespace

Enemy::Enemy(EnemyManager* manager) : manager_(manager) {}

// The mover and the sensor were built on this enemy, so they go while its unit link and control
// still exist. The unit belongs to the UnitManager: it is only detached and unlinked here, not
// deleted.
Enemy::~Enemy() {
    aimMarker_.reset();
    marker_.reset();
    mover_.reset();
    sensor_.reset();
    // A unit that outlives its enemy must not steer by a control that is gone.
    if (Unit* unit = unit_.Get()) {
        // Only this enemy's own control is taken away; a control set by someone else since Setup
        // stays in place.
        if (unit->GetControl() == control_.get()) {
            unit->SetControl(nullptr);
        }
    }
    control_.reset();
    states_.reset();
    unit_.Unlink();
}

World* Enemy::GetWorld() const {
    return manager_ != nullptr ? manager_->GetWorld() : nullptr;
}

Unit* Enemy::GetUnit() const {
    return unit_.Get();
}

// The target is kept by the sensor alone, so an enemy without sensor data never has one: its
// target conditions fail and its weapons shoot untargeted.
Unit* Enemy::GetTarget() const {
    return sensor_ != nullptr ? sensor_->GetTarget() : nullptr;
}

// Keeps raw pointers into data, which must therefore outlive the enemy. Null data returns before
// anything is changed.
void Enemy::Setup(const EnemyData* data, const Tolm::Matrix& start, int32_t facing) {
    if (data == nullptr) {
        return;
    }
    data_ = data;
    start_ = start;
    control_ = std::make_unique<EnemyControl>();
    World* world = GetWorld();
    UnitManager* units = world != nullptr ? world->FindTask<UnitManager>() : nullptr;
    // With no unit data or no UnitManager task in the world, no unit is made, and an enemy that
    // had none stays done from the start.
    if (data->GetUnitData() != nullptr && units != nullptr) {
        auto unit = std::make_unique<Unit>(units);
        unit->Setup(data->GetUnitData(), start, nullptr);
        unit->SetControl(control_.get());
        unit->SetFacing(facing);
        unit->SetSideKey(Unit::kSideEnemy);
        // The link has to be made before Add, because the move hands ownership to the UnitManager
        // and leaves the local pointer null.
        unit_.Link(unit.get());
        units->Add(std::move(unit), kUnitGroupEnemy);
    }
    // A fresh machine each time: a second Init would add a second resident runner.
    states_.reset();
    if (data->GetStateTable().GetStateCount() > 0) {
        states_ = std::make_unique<StateMachine>();
        states_->Init(&data->GetStateTable(), this);
    }
    mover_ = std::make_unique<EnemyMover>(this);
    sensor_.reset();
    if (data->GetSensorData() != nullptr) {
        sensor_ = std::make_unique<EnemySensor>(this);
        sensor_->SetData(data->GetSensorData());
    }
    marker_.reset();
    if (const SpriteFrameFile* file = data->GetMarker()) {
        marker_ = std::make_unique<SpriteFrame>();
        marker_->Init(file, start);
        marker_->Play(CautionLevelName(kCautionNone));
    }
}

// Tests the link, not the unit's health: a dead unit that is still linked gives false here and
// false from IsAlive as well. It is also true before Setup.
bool Enemy::IsDone() const {
    return unit_.IsNull();
}

bool Enemy::IsAlive() const {
    const Unit* unit = unit_.Get();
    return unit != nullptr && unit->IsAlive();
}

// Caution can only rise through this call. With caution_ at 2, a call with 1 is ignored, while
// another call with 2 moves the point but does not restart the marker's animation.
void Enemy::SetCaution(int32_t level, float x, float y) {
    if (level < caution_) {
        return;
    }
    cautionPoint_ = {x, y};
    if (level != caution_ && marker_ != nullptr) {
        marker_->Play(CautionLevelName(level));
    }
    caution_ = level;
}

// Runs from the unit's centre to the target's. A missing unit or target gives a zero vector, which
// looks the same as a target at distance 0, so callers test GetTarget first.
Tolm::Vec2 Enemy::TargetOffset() const {
    const Unit* unit = unit_.Get();
    const Unit* target = GetTarget();
    if (unit == nullptr || target == nullptr) {
        return {};
    }
    return target->GetCenter() - unit->GetCenter();
}

// The order matters. The control is reset before anything writes this frame's aim point or turn
// request into it. The sensor and SenseAttacks run before the states, so conditions see the
// current target, caution and sensed flag. The mover has already run by then, so a move started by
// a state action gets its first mover update on the next call.
void Enemy::Update() {
    if (control_ != nullptr) {
        control_->Reset();
    }
    if (mover_ != nullptr) {
        mover_->Update();
    }
    if (sensor_ != nullptr) {
        sensor_->Update();
        if (const Unit* target = sensor_->GetTarget()) {
            const Tolm::Vec2 at = target->GetCenter();
            if (control_ != nullptr) {
                control_->aimPoint = at;
            }
            // A held target always means danger where it is.
            SetCaution(kCautionDanger, at.x, at.y);
        }
    }
    UpdateAimMarker();
    SenseAttacks();
    if (states_ != nullptr) {
        states_->Update();
    }
    if (marker_ != nullptr) {
        if (const Unit* unit = unit_.Get()) {
            const Tolm::Matrix at = At(unit->GetCenter());
            marker_->Update(&at);
        }
    }
}

void Enemy::UpdateAimMarker() {
    if (aimMarker_ == nullptr) {
        return;
    }
    if (const Unit* target = GetTarget()) {
        const Tolm::Matrix at = At(target->GetCenter());
        aimMarker_->Update(&at);
    } else {
        // Without a target there is no new place to give, but the marker is still updated so that
        // its animation can end and the check below can drop it.
        aimMarker_->Update();
    }
    if (aimMarker_->IsAnimeFinished()) {
        aimMarker_.reset();
    }
}

// The flag is worked out anew on each call, but sensedPoint_ keeps its old value when nothing is
// near, so it is meaningful only while sensed_ is true. A sense range of 0 or less turns the
// sensing off.
void Enemy::SenseAttacks() {
    sensed_ = false;
    const Unit* unit = unit_.Get();
    if (unit == nullptr || data_ == nullptr || data_->GetSenseRange() <= 0.0f) {
        return;
    }
    World* world = GetWorld();
    const AttackManager* attacks = world != nullptr ? world->FindTask<AttackManager>() : nullptr;
    if (attacks == nullptr) {
        return;
    }
    const std::vector<Attack*> near =
        attacks->Query(unit->GetSideKey(), false, unit->GetCenter(), data_->GetSenseRange());
    if (!near.empty()) {
        sensed_ = true;
        // Takes the first attack in the query's order; distances are not compared here, so it need
        // not be the nearest.
        sensedPoint_ = near.front()->GetPosition();
    }
}

void Enemy::Draw() {
    // Both markers disappear as soon as the unit is dead or gone, even though Update goes on
    // running.
    if (!IsAlive()) {
        return;
    }
    if (marker_ != nullptr) {
        marker_->Draw();
    }
    if (aimMarker_ != nullptr) {
        aimMarker_->Draw();
    }
}

// Uses unit_ without a check and relies on OnAction having found the unit first.
void Enemy::AttackWith(const Tolm::NameKey& mount) {
    Weapon* weapon = unit_->FindWeapon(mount);
    if (weapon == nullptr) {
        return;
    }
    // Never a null target in the list: without a target the volley flies untargeted.
    if (Unit* target = GetTarget()) {
        const std::vector<WeaponCarrier*> targets{target};
        weapon->Shoot(&targets, nullptr);
    } else {
        weapon->Shoot(nullptr, nullptr);
    }
    // Releases the trigger that ReadyAttack may have pulled; it comes after the shot so that Shoot
    // still runs with the trigger held.
    weapon->SetTrigger(false);
}

void Enemy::ReadyAttack(const Tolm::NameKey& mount) {
    Weapon* weapon = unit_->FindWeapon(mount);
    if (weapon == nullptr) {
        return;
    }
    // The trigger is pulled before the checks below, so a weapon without lock data, or an enemy
    // without a target, is still readied and only goes without the aim marker.
    weapon->SetTrigger(true);
    const Unit* target = GetTarget();
    const WeaponLockData* lock = weapon->GetLockData();
    if (lock == nullptr || target == nullptr || weapon->GetData() == nullptr) {
        return;
    }
    aimMarker_.reset();
    if (const SpriteFrameFile* file = weapon->GetData()->FindSpriteFrame(lock->cursorSprite)) {
        aimMarker_ = std::make_unique<SpriteFrame>();
        aimMarker_->Init(file, At(target->GetCenter()));
        aimMarker_->Play(lock->cursorOpenAnime);
    }
}

// Passes on this enemy's caution point rather than its own position, so the neighbours look
// towards the same trouble. Without a "Level" they get this enemy's own level. SetCaution ignores
// it for those already on a higher one.
void Enemy::Alarm(const Tolm::ParamSet& params) {
    const Unit* unit = unit_.Get();
    if (unit == nullptr || manager_ == nullptr || data_ == nullptr) {
        return;
    }
    const int32_t level = params.Has("Level") ? CautionLevelFromName(params.GetName("Level", kZero)) : caution_;
    const Tolm::Vec2 centre = unit->GetCenter();
    for (Enemy* other : manager_->QueryInRadius(centre.x, centre.y, data_->GetAlarmRange())) {
        if (other != this) {
            other->SetCaution(level, cautionPoint_.x, cautionPoint_.y);
        }
    }
}

void Enemy::ShowEventCamera(int32_t frames) {
    World* world = GetWorld();
    Player* player = world != nullptr ? world->FindTask<Player>() : nullptr;
    if (player != nullptr && player->GetIndicator() != nullptr) {
        player->GetIndicator()->FollowUnit(unit_.Get(), frames);
    }
}

// Runs one named action of the state program; an unknown name does nothing. Offset, Range and
// Horizontal are read up front but matter only to the Move actions.
void Enemy::OnAction(const Tolm::NameKey& name, const Tolm::ParamSet& params) {
    Unit* unit = unit_.Get();
    // Setup creates the control before the mover and the destructor drops it after, so a mover
    // here also means that control_ can be used unchecked by "Turn".
    if (unit == nullptr || mover_ == nullptr) {
        return;
    }
    const Tolm::Vec2 offset = params.GetPoint("Offset", 0.0f, 0.0f);
    const bool horizontal = params.GetBool("Horizontal", false);
    const float range = params.GetFloat("Range", 0.0f);
    if (name == Tolm::NameKey("MoveTarget")) {
        if (const Unit* target = GetTarget()) {
            // A positive x offset lies beyond the target, on whichever side it is.
            const bool left = target->GetCenter().x < unit->GetCenter().x;
            // With the target at x 300 and an offset of 50, an enemy at 400 heads for 250 and an
            // enemy at 200 heads for 350. A negative offset stops short on the near side instead.
            mover_->Start(target->GetPosition() + Tolm::Vec2{left ? -offset.x : offset.x, offset.y}, range, horizontal);
        }
    } else if (name == Tolm::NameKey("MoveSelf")) {
        // Facing 0 is left, so a positive x offset means forwards and a negative one backwards,
        // whichever way the unit looks.
        const bool left = unit->GetFacing() == 0;
        mover_->Start(unit->GetPosition() + Tolm::Vec2{left ? -offset.x : offset.x, offset.y}, range, horizontal);
    } else if (name == Tolm::NameKey("MoveInit")) {
        // Here the offset is added as it stands, without mirroring, since it is measured from the
        // fixed start point.
        mover_->Start(start_.GetTranslation() + offset, range, horizontal);
    } else if (name == Tolm::NameKey("MovePoint")) {
        World* world = GetWorld();
        const Map* map = world != nullptr ? world->FindTask<Map>() : nullptr;
        // Without a map or a point of that name no move is started, and the mover is left as it
        // was. The offset is not used for points.
        if (const MapPointData* point = map != nullptr ? map->FindPoint(params.GetName("Point", kZero)) : nullptr) {
            mover_->Start(map->GetAnchorPosition(point).GetTranslation(), range, horizontal);
        }
    } else if (name == Tolm::NameKey("MoveCaution")) {
        // Mirrors the offset as "MoveTarget" does, but around the remembered caution point, so it
        // also works when no target is held.
        const bool left = cautionPoint_.x < unit->GetCenter().x;
        mover_->Start(cautionPoint_ + Tolm::Vec2{left ? -offset.x : offset.x, offset.y}, range, horizontal);
    } else if (name == Tolm::NameKey("MoveEnd")) {
        mover_->Stop();
    } else if (name == Tolm::NameKey("Search")) {
        if (sensor_ != nullptr) {
            sensor_->StartSearch();
        }
    } else if (name == Tolm::NameKey("EndSearch")) {
        if (sensor_ != nullptr) {
            sensor_->EndSearch();
        }
    } else if (name == Tolm::NameKey("DamageCaution")) {
        if (unit->IsDamaged()) {
            // The hit's origin becomes the caution point, which lets an enemy react to an attacker
            // it has not sensed.
            SetCaution(CautionLevelFromName(params.GetName("Level", kZero)), unit->GetHitOrigin().x,
                       unit->GetHitOrigin().y);
        }
    } else if (name == Tolm::NameKey("SenceCaution")) {
        if (sensed_) {
            SetCaution(CautionLevelFromName(params.GetName("Level", kZero)), sensedPoint_.x, sensedPoint_.y);
        }
    } else if (name == Tolm::NameKey("Turn")) {
        control_->turn = true;
    } else if (name == Tolm::NameKey("Attack")) {
        AttackWith(params.GetName("Name", kZero));
    } else if (name == Tolm::NameKey("AttackReady")) {
        ReadyAttack(params.GetName("Name", kZero));
    } else if (name == Tolm::NameKey("Alarm")) {
        Alarm(params);
    } else if (name == Tolm::NameKey("EventCamera")) {
        // The cast drops the fraction: a Time of 29.9 gives 29 frames.
        ShowEventCamera(static_cast<int32_t>(params.GetFloat("Time", 0.0f)));
    }
}

// Relies on OnCondition having checked the unit. A weapon that can fire and a target are needed
// first; then a locking weapon is judged by distance and the others by the muzzle's direction.
bool Enemy::IsAttack(const Tolm::ParamSet& params) const {
    const Unit* unit = unit_.Get();
    const Weapon* weapon = unit->FindWeapon(params.GetName("Name", kZero));
    const Unit* target = GetTarget();
    if (weapon == nullptr || !weapon->CanFire() || target == nullptr) {
        return false;
    }
    if (weapon->HasLockData() && !weapon->IsLockShot()) {
        // The band includes both ends. For a band of 100 to 400, a target offset of (180, 240) is
        // 300 away and passes, while (300, 400) is 500 away and fails.
        const WeaponLockBand band = weapon->GetLockBand();
        const float d = Length(TargetOffset());
        return band.min <= d && d <= band.max;
    }
    const Tolm::Matrix muzzle = weapon->GetMuzzle();
    const float toTarget = Tolm::NormalizeAngle(Tolm::AngleOfVector(target->GetPosition() - muzzle.GetTranslation()));
    // The muzzle matrix's second row serves as the firing direction. AngleRange is allowed to
    // either side of it, so 0.2 accepts a sector 0.4 radians wide; left out, it demands an exact
    // match.
    const float own = Tolm::AngleOfVector({muzzle.m10, muzzle.m11});
    return std::fabs(Tolm::AngleDifference(own, toTarget)) <= params.GetFloat("AngleRange", 0.0f);
}

bool Enemy::OnCondition(const Tolm::NameKey& name, const Tolm::ParamSet& params) {
    const Unit* unit = unit_.Get();
    // Without a unit each condition is false, even "Dead" and "MoveEnd".
    if (unit == nullptr) {
        return false;
    }
    const float facingX = unit->FacingVector().x;
    if (name == Tolm::NameKey("MoveEnd")) {
        return mover_ == nullptr || !mover_->IsActive();
    }
    if (name == Tolm::NameKey("ForwardTarget")) {
        // The product is positive only when facing and offset point the same way; a target
        // straight above or below gives 0 and does not count as ahead.
        return GetTarget() != nullptr && facingX * TargetOffset().x > 0.0f;
    }
    if (name == Tolm::NameKey("RangeTarget")) {
        if (GetTarget() == nullptr) {
            return false;
        }
        // The band is signed when Horizontal is set. Facing right with the target 120 to the left
        // gives -120, which fails a band of 0 to 200 but passes one of -200 to 0.
        const Tolm::Vec2 band = params.GetPoint("Range", 0.0f, 0.0f);
        const Tolm::Vec2 offset = TargetOffset();
        // Horizontal: the distance ahead, negative behind.
        const float d =
            params.GetBool("Horizontal", false) ? (unit->GetFacing() == 1 ? offset.x : -offset.x) : Length(offset);
        return band.x <= d && d <= band.y;
    }
    if (name == Tolm::NameKey("AngleTarget")) {
        if (GetTarget() == nullptr) {
            return false;
        }
        // Mirroring the offset lets one Angle serve both facings: facing right, an offset of (120,
        // -50) is tested as (-120, -50).
        Tolm::Vec2 offset = TargetOffset();
        if (unit->GetFacing() == 1) {
            offset.x = -offset.x;  // seen as if facing left
        }
        // Angle is counted from a quarter turn, so 0 tests around pi/2. Both angles are normalised
        // before their difference is taken.
        const float ahead = Tolm::NormalizeAngle(params.GetFloat("Angle", 0.0f) + std::numbers::pi_v<float> * 0.5f);
        const float to = Tolm::NormalizeAngle(Tolm::AngleOfVector(offset));
        return std::fabs(Tolm::AngleDifference(ahead, to)) <= params.GetFloat("AngleRange", 0.0f);
    }
    if (name == Tolm::NameKey("RangeInit")) {
        const Tolm::Vec2 band = params.GetPoint("Range", 0.0f, 0.0f);
        const Tolm::Vec2 d = start_.GetTranslation() - unit->GetPosition();
        // Unlike "RangeTarget", the horizontal distance has no sign here: 150 to either side of
        // the start is 150.
        const float distance = params.GetBool("Horizontal", false) ? std::fabs(d.x) : Length(d);
        return band.x <= distance && distance <= band.y;
    }
    if (name == Tolm::NameKey("ForwardCaution")) {
        return (cautionPoint_.x - unit->GetCenter().x) * facingX > 0.0f;
    }
    if (name == Tolm::NameKey("IsTarget")) {
        return GetTarget() != nullptr;
    }
    if (name == Tolm::NameKey("IsAttack")) {
        return IsAttack(params);
    }
    if (name == Tolm::NameKey("IsDamage")) {
        return unit->IsDamaged();
    }
    if (name == Tolm::NameKey("IsSence")) {
        return sensed_;
    }
    if (name == Tolm::NameKey("IsCaution")) {
        // Holds for the named level and for higher ones, so a program should test the highest
        // level first when it tells them apart.
        return CautionLevelFromName(params.GetName("Level", kZero)) <= caution_;
    }
    if (name == Tolm::NameKey("Dead")) {
        // True only while the dead unit is still linked; once the link is empty, the check at the
        // top answers false.
        return !unit->IsAlive();
    }
    return false;
}
