// Unit: setup from the unit file, the frame (state program, water, gravity, ground, field, transform, fuel),
// hits and death, and the queries other tasks make.
#include "world/unit/Unit.h"

#include <bit>

#include "engine/math/Angle.h"
#include "engine/math/Numbers.h"
#include "engine/math/Rect.h"
#include "framework/effect/EffectManager.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "framework/state/StateMachine.h"
#include "world/core/World.h"
#include "world/equip/ModifierNames.h"
#include "world/equip/ParamChain.h"
#include "world/evaluation/EvaluationManager.h"
#include "world/map/Map.h"
#include "world/unit/UnitAim.h"
#include "world/unit/UnitCaster.h"
#include "world/unit/UnitControl.h"
#include "world/unit/UnitData.h"
#include "world/unit/UnitManager.h"
#include "world/unit/UnitParts.h"
#include "world/weapon/Weapon.h"

// Builds a unit from its data, moves it frame by frame and notices its death. Setup must run
// before Update has any effect. Update first runs the state program, which reads control_ in
// OnCondition and changes velocity_ and the flags in OnAction; it then moves, collides and passes
// the new transform_ on to the sprite, weapons and parts. parts_ and weapons_ own their objects,
// while the plain lists only point into them and must be rebuilt after every change. Life is held
// by the parts, so being alive or destroyed is worked out from them, and NoteDeath reports the
// change once.
const Tolm::NameKey Unit::kSidePlayer("Player");
const Tolm::NameKey Unit::kSideEnemy("Enemy");

namespace {

// The evaluation's event of a unit's death.
constexpr int32_t kRecordUnitDeath = 7;

const Tolm::NameKey kAccel(modifier::kAccel);
const Tolm::NameKey kDecel(modifier::kDecel);
const Tolm::NameKey kAirDecel(modifier::kAirDecel);
const Tolm::NameKey kFuel(modifier::kFuel);

// Parameters of the state program's actions and conditions.
const Tolm::NameKey kParamAccel("Accel");
const Tolm::NameKey kParamAngle("Angle");
const Tolm::NameKey kParamIntp("Intp");
const Tolm::NameKey kParamName("Name");
const Tolm::NameKey kParamEnable("Enable");
const Tolm::NameKey kParamRatio("Ratio");

// Actions.
const Tolm::NameKey kMoveForward("MoveForward");
const Tolm::NameKey kMoveBack("MoveBack");
const Tolm::NameKey kMoveUp("MoveUp");
const Tolm::NameKey kMoveDown("MoveDown");
const Tolm::NameKey kMoveControl("MoveControl");
const Tolm::NameKey kTurn("Turn");
const Tolm::NameKey kAddAngle("AddAngle");
const Tolm::NameKey kToAir("ToAir");
const Tolm::NameKey kAnime("Anime");
const Tolm::NameKey kGravity("Gravity");
const Tolm::NameKey kNoGround("NoGround");
const Tolm::NameKey kFuelUseRatio("FuelUseRatio");
const Tolm::NameKey kFieldOut("FieldOut");
const Tolm::NameKey kWrecking("Wrecking");
const Tolm::NameKey kDelete("Delete");

// Conditions besides the move and turn names above.
const Tolm::NameKey kMove("Move");
const Tolm::NameKey kGround("Ground");
const Tolm::NameKey kGroundName("GroundName");
const Tolm::NameKey kAnimeEnd("AnimeEnd");
const Tolm::NameKey kFuelEmpty("FuelEmpty");
const Tolm::NameKey kDead("Dead");
const Tolm::NameKey kDestroy("Destroy");

}  // namespace

Unit::Unit(UnitManager* manager) : manager_(manager) {}

// The lists of plain pointers are emptied before the maps that own what they point to.
Unit::~Unit() {
    // Weapons and parts sit on the sprite's bones and read the aim and the caster.
    weaponList_.clear();
    weapons_.clear();
    coreParts_.clear();
    vitalParts_.clear();
    partList_.clear();
    parts_.clear();
    aim_.reset();
    state_.reset();
    caster_.reset();
    sprite_.reset();
    Clear();
}

// Null data leaves the unit untouched, and Update then does nothing. Both data and modifiers are
// kept as plain pointers, so they must outlive the unit.
void Unit::Setup(const UnitData* data, const Tolm::Matrix& start, const ParamChain* modifiers) {
    if (data == nullptr) {
        return;
    }
    const UnitParam& p = data->GetParam();
    data_ = data;
    modifiers_ = modifiers;
    transform_ = start;
    position_ = start.GetTranslation();
    gravity_ = p.isGravity;
    // Only the starting value: the NoGround action can change it later, while IsAirType keeps
    // reading the file.
    noGround_ = p.air;
    fieldOut_ = p.fieldOut;
    fuel_ = p.fuel;

    // Without its body sprite the unit has none; parts and weapons then follow its transform.
    if (const SpriteFrameFile* file = FindSpriteFrameFile(data->GetSprites(), p.sprite)) {
        sprite_ = std::make_unique<SpriteFrame>();
        sprite_->Init(file, start);
    }
    state_ = std::make_unique<StateMachine>();
    // The machine gets this unit as its listener and calls back into OnAction and OnCondition.
    state_->Init(&data->GetStateTable(), this);
    // Without collision data there is no caster: the unit never counts as grounded and moves
    // through the map unhindered.
    if (const UnitCollideData* collide = data->GetCollide()) {
        caster_ = std::make_unique<UnitCaster>();
        caster_->Setup(collide, this, position_.x, position_.y);
    }
    for (const auto& [name, record] : data->Parts()) {
        auto part = std::make_unique<UnitParts>(this);
        part->Setup(record.get());
        parts_.emplace(name, std::move(part));
    }
    for (const auto& [name, mount] : data->Mounts()) {
        // A mount whose weapon data is not found gets no weapon, and FindWeapon returns null for
        // it.
        if (const WeaponData* weaponData = data->FindWeaponData(mount->path)) {
            auto weapon = std::make_unique<Weapon>(this);
            weapon->Setup(weaponData, mount.get(), name);
            weapons_.emplace(name, std::move(weapon));
        }
    }
    // Needed before IsAlive below, which looks only at the core and vital lists: left empty, they
    // would make any unit read as alive.
    ListParts();
    ListWeapons();
    if (const UnitAimData* aimData = data->GetAim(); aimData != nullptr && sprite_) {
        aim_ = std::make_unique<UnitAim>(this);
        aim_->Setup(sprite_.get(), aimData);
    }
    // A unit born without life (a Core part without Life) never dies a death of its own.
    wasAlive_ = IsAlive();
}

// Changes the weapon of one mount after Setup. A mount name the unit file does not have is
// ignored.
void Unit::CreateWeapon(const Tolm::NameKey& mountName, const WeaponData* weaponData) {
    const WeaponMount* mount = data_ != nullptr ? data_->FindMount(mountName) : nullptr;
    if (mount == nullptr) {
        return;
    }
    if (weaponData == nullptr) {
        // A slot the player left empty flies empty, whatever the unit file mounts there.
        weapons_.erase(mountName);
        // weaponList_ still points at the erased weapon until this rebuild, and Update, Draw and
        // TakeHit walk that list.
        ListWeapons();
        return;
    }
    auto weapon = std::make_unique<Weapon>(this);
    weapon->Setup(weaponData, mount, mountName);
    // The old weapon is removed first so that the mount name ends up with the new one alone.
    weapons_.erase(mountName);
    weapons_.emplace(mountName, std::move(weapon));
    ListWeapons();
}

// A part can be in both the core and the vital list. One without data is still updated and drawn
// but has no say in whether the unit lives.
void Unit::ListParts() {
    partList_.clear();
    coreParts_.clear();
    vitalParts_.clear();
    for (const auto& [name, part] : parts_) {
        partList_.push_back(part.get());
        if (const UnitPartsData* d = part->GetData()) {
            if (d->core) {
                coreParts_.push_back(part.get());
            }
            if (d->vital) {
                vitalParts_.push_back(part.get());
            }
        }
    }
}

void Unit::ListWeapons() {
    weaponList_.clear();
    for (const auto& [name, weapon] : weapons_) {
        weaponList_.push_back(weapon.get());
    }
}

void Unit::Update() {
    if (data_ == nullptr) {
        return;
    }
    const UnitParam& p = data_->GetParam();
    // Runs before the movement, so velocity and flags set by the program count in this same frame.
    state_->Update();

    // Water slows a sinking unit that neither stands nor falls by gravity.
    const bool grounded = caster_ && caster_->IsGrounded();
    if (!gravity_ && (noGround_ || !grounded) && IsAlive()) {
        if (const Map* map = FindMap()) {
            velocity_.y = map->WaterDamping(velocity_.y, position_.x, position_.y);
        }
    }
    // The position moves before gravity and deceleration change the speed. From rest, with a
    // gravity of 0.5 and a deceleration of 0.9, the unit does not move this frame, ends it at 0.45
    // and moves by 0.45 in the next.
    position_ = position_ + velocity_;
    if (gravity_) {
        velocity_.y += p.gravity;
    }
    // The new cast comes later, so the choice between ground and air deceleration rests on the
    // last cast, unless ToAir has cleared its ground since.
    velocity_ = velocity_ * ModifiedDecel();

    if (caster_) {
        caster_->Cast(position_.x, position_.y);
        // The caster has the final say on the position, so collisions can correct the move made
        // above.
        position_ = caster_->GetPosition();
    }
    if (caster_ && caster_->IsGrounded() && !noGround_) {
        // Half the remaining difference is closed per frame: from 0 toward a slope of 20 the angle
        // goes 10, 15, 17.5, which smooths sudden changes of slope.
        angle_ = Tolm::LerpAngle(angle_, Tolm::NormalizeAngle(caster_->GetGroundAngle()), 0.5f);
        // Vertical speed fades on the ground instead of being cut: 10 becomes 8 with gravity on
        // and 5 without.
        velocity_.y *= gravity_ ? 0.8f : 0.5f;
    } else if (!gravity_) {
        // A flying unit levels out; a falling one keeps its tilt.
        angle_ = Tolm::LerpAngle(angle_, 0.0f, 0.5f);
    }
    // Comes after the collision, so the edge of the field has the last word on the position.
    if (!fieldOut_) {
        ClampToField();
    }
    // Must follow every change to position and angle, since the sprite is updated with this
    // transform next.
    UpdateTransform();
    if (sprite_) {
        sprite_->Update(&transform_);
    }
    for (Weapon* weapon : weaponList_) {
        weapon->Update();
    }
    for (UnitParts* part : partList_) {
        part->Update();
    }
    if (aim_ && control_ != nullptr) {
        aim_->Update(control_->aimPoint, facing_);
    }
    // The modifiers turn 1 into a rate. With a FuelUseRatio of 0.5 and a rate of 0.8, each frame
    // burns 0.4.
    const float rate = ApplyModifiers(1.0f, kFuel);
    fuel_ -= fuelUseRatio_ * rate;
    if (fuel_ <= 0.0f) {
        fuel_ = 0.0f;
    }
    // A regeneration drain kills without a hit.
    NoteDeath();
    // Cleared at the end, so a hit taken between two updates can be read until the next one
    // finishes.
    hitResult_ = Tolm::NameKey();
}

// Uses data_ without a check because Update has already returned when it is null.
void Unit::ClampToField() {
    const Map* map = FindMap();
    const Tolm::Rect field = map != nullptr ? map->GetFieldRect() : Tolm::Rect();
    // A map without a field rectangle does not clamp.
    if (field == Tolm::Rect()) {
        return;
    }
    Tolm::Rect inner = field;
    if (const UnitCollideData* collide = data_->GetCollide()) {
        // The field shrinks by the unit's size: with a radius of 20, a field from 0 to 1000 lets x
        // run from 20 to 980.
        inner.x0 += collide->radius;
        inner.y0 += collide->height;
        inner.x1 -= collide->radius;
        inner.y1 -= collide->height;
    }
    position_ = inner.ClampPoint(position_);
}

void Unit::UpdateTransform() {
    // Sprites face left: facing right mirrors them, and mirrors the extra tilt with them.
    const float mirror = facing_ == 1 ? -1.0f : 1.0f;
    const float tilt = facing_ == 1 ? -extraTilt_ : extraTilt_;
    const float a = Tolm::NormalizeAngle(Tolm::NormalizeAngle(angle_) + tilt);
    // The turn depends on the angle's bits alone (a -0 turns apart from a +0).
    const uint32_t bits = std::bit_cast<uint32_t>(a);
    // The matrix is rebuilt only when the angle has changed, so a level unit reuses it. turnValid_
    // forces the first build, when no earlier angle exists.
    if (!turnValid_ || bits != turnAngleBits_) {
        turn_ = Tolm::Matrix::Rotation(a);
        turnAngleBits_ = bits;
        turnValid_ = true;
    }
    // The translation goes onto a copy, so turn_ stays a pure rotation that can be reused at any
    // position.
    Tolm::Matrix placed = turn_;
    placed.SetTranslation(position_.x, position_.y);
    transform_ = Tolm::Matrix::Scaling(mirror, 1.0f) * placed;
}

// A unit that has asked for deletion disappears at once, even if the object lives on for a while.
void Unit::Draw() {
    if (deleteRequested_) {
        return;
    }
    if (sprite_) {
        sprite_->Draw();
    }
    for (UnitParts* part : partList_) {
        part->Draw();
    }
    for (Weapon* weapon : weaponList_) {
        weapon->Draw();
    }
}

UnitParts* Unit::FindPart(const Tolm::NameKey& name) const {
    const auto* part = parts_.Find(name);
    return part != nullptr ? part->get() : nullptr;
}

Weapon* Unit::FindWeapon(const Tolm::NameKey& mount) const {
    const auto* weapon = weapons_.Find(mount);
    return weapon != nullptr ? weapon->get() : nullptr;
}

// A name without a part counts as not destroyed, so a trouble that names a missing part has no
// effect.
bool Unit::IsPartDestroyed(const Tolm::NameKey& name) const {
    const UnitParts* part = FindPart(name);
    return part != nullptr && part->GetLife() <= 0.0f;
}

// Every core part must have life, and where vital parts exist at least one of them must too. With
// two of each, losing one core part kills, while losing one vital part does not. A unit with
// neither kind always reads as alive.
bool Unit::IsAlive() const {
    // Attacks ask it of their targets too, so only the Core and Vital parts are looked at.
    for (const UnitParts* part : coreParts_) {
        if (part->GetLife() <= 0.0f) {
            return false;
        }
    }
    for (const UnitParts* part : vitalParts_) {
        if (part->GetLife() > 0.0f) {
            return true;
        }
    }
    return vitalParts_.empty();
}

// Goes by wreck life, not life, so a dead unit can remain undestroyed for a time. A unit without
// parts reads as destroyed at once, though IsAlive is true for it.
bool Unit::IsDestroyed() const {
    for (const auto& [name, part] : parts_) {
        if (part->GetWreckLife() > 0.0f) {
            return false;
        }
    }
    return true;
}

// Stricter than the Ground condition, which asks the caster alone and ignores noGround_.
bool Unit::IsOnGround() const {
    return caster_ && caster_->IsGrounded() && !noGround_;
}

bool Unit::IsAirType() const {
    return data_ != nullptr && data_->GetParam().air;
}

// y grows downward and the position is the bottom of the body: at (100, 200) with a height of 40,
// the centre is (100, 180).
Tolm::Vec2 Unit::GetCenter() const {
    const UnitCollideData* collide = data_ != nullptr ? data_->GetCollide() : nullptr;
    return collide != nullptr ? Tolm::Vec2{position_.x, position_.y - collide->height * 0.5f} : position_;
}

// A straight line at the present velocity; gravity, deceleration and collisions are left out.
Tolm::Vec2 Unit::PredictPosition(float frames) const {
    return GetCenter() + velocity_ * frames;
}

// A one-step estimate: the flight time comes from the present distance, not from where the target
// will be. At a distance of 300 and a speed of 10 that is 30 frames, so a target moving at 2 is
// led by 60. A speed of 0 or less gives the present centre.
Tolm::Vec2 Unit::PredictIntercept(float speed, Tolm::Vec2 from) const {
    const Tolm::Vec2 d = GetCenter() - from;
    const float t = speed > 0.0f ? Tolm::FastSqrt(d.x * d.x + d.y * d.y) / speed : 0.0f;
    return PredictPosition(t);
}

Tolm::Vec2 Unit::FacingVector() const {
    return {FacingSign(), 0.0f};
}

// A unit whose file gives no fuel has a ratio of 0, so its FuelEmpty condition holds from the
// start.
float Unit::FuelRatio() const {
    const float full = data_ != nullptr ? data_->GetParam().fuel : 0.0f;
    return full > 0.0f ? fuel_ / full : 0.0f;
}

// Each part weighs the same, whether core, vital or neither.
float Unit::MeanLifeRatio() const {
    if (parts_.empty()) {
        return 0.0f;
    }
    float sum = 0.0f;
    for (const auto& [name, part] : parts_) {
        sum += part->LifeRatio();
    }
    return sum / static_cast<float>(parts_.size());
}

float Unit::ApplyModifiers(float base, const Tolm::NameKey& name, const Tolm::NameKey& option) const {
    return modifiers_ != nullptr ? modifiers_->Apply(base, name, option) : base;
}

// A value of 10 with a trouble of 0.5 becomes 5 once the named part is destroyed; until then it
// passes unchanged.
float Unit::ApplyTrouble(float value, const Tolm::NameKey& name) const {
    const UnitTroubleData* trouble = data_ != nullptr ? data_->FindTrouble(name) : nullptr;
    if (trouble != nullptr && IsPartDestroyed(trouble->parts)) {
        return value * trouble->value;
    }
    return value;
}

float Unit::ModifiedAccel(float accel) const {
    // Only entries whose Option names the current state change it.
    if (modifiers_ != nullptr && state_) {
        accel = modifiers_->Apply(accel, kAccel, state_->GetStateName());
    }
    return ApplyTrouble(accel, kAccel);
}

// The result multiplies the velocity: 1 keeps it, and values nearer 0 brake harder.
float Unit::ModifiedDecel() const {
    if (data_ == nullptr) {
        return 1.0f;
    }
    // The "Decel" trouble slows both.
    if (caster_ && caster_->IsGrounded()) {
        return ApplyTrouble(ApplyModifiers(data_->GetParam().decel, kDecel), kDecel);
    }
    return ApplyTrouble(ApplyModifiers(data_->GetParam().airDecel, kAirDecel), kDecel);
}

// On the ground the push turns with the slope, so driving forward climbs a hill instead of
// pressing into it.
void Unit::AddVelocity(Tolm::Vec2 v, bool alongGround) {
    if (alongGround && !noGround_ && caster_ && caster_->IsGrounded()) {
        v = v.Rotated(caster_->GetGroundAngle());
    }
    velocity_ = velocity_ + v;
}

// Returns null when the unit has no such effect or there is no effect manager, so callers must
// allow for that.
EffectInstance* Unit::StartEffect(const Tolm::NameKey& name, const Tolm::Matrix& matrix) {
    const EffectFile* file = data_ != nullptr ? data_->FindEffectFile(name) : nullptr;
    const World* world = GetWorld();
    EffectManager* effects = world != nullptr ? world->GetContext().effects : nullptr;
    if (file == nullptr || effects == nullptr) {
        return nullptr;
    }
    return effects->Create(file, matrix);
}

// Takes no life itself; it judges the parts as they stand at the call. Knockback moves only a
// living unit, while the weapons' aim is shaken either way. NoteDeath checks again, so killed
// alone records nothing while the unit still reads as alive.
void Unit::TakeHit(const Tolm::NameKey& result, Tolm::Vec2 knock, float aimKnock, Tolm::Vec2 origin, bool killed) {
    hitResult_ = result;
    hitOrigin_ = origin;
    if (IsAlive()) {
        velocity_ = velocity_ + knock;
    }
    for (Weapon* weapon : weaponList_) {
        weapon->KnockAim(aimKnock);
    }
    // The death is recorded once, by whichever cause comes first.
    if (killed || !IsAlive()) {
        NoteDeath();
    }
}

void Unit::WreckAllParts() {
    for (auto& [name, part] : parts_) {
        part->Wreck();
    }
    // Notes the death right away instead of leaving it to the end of the next Update.
    NoteDeath();
}

void Unit::NoteDeath() {
    if (!wasAlive_ || IsAlive()) {
        return;
    }
    // Closed before the evaluation is looked up, so later calls return early, and a death without
    // an evaluation task is not reported afterwards.
    wasAlive_ = false;
    deathRecorded_ = true;
    World* world = GetWorld();
    EvaluationManager* evaluation = world != nullptr ? world->FindTask<EvaluationManager>() : nullptr;
    if (evaluation == nullptr) {
        return;
    }
    const Tolm::Vec2 center = GetCenter();
    evaluation->Record(kRecordUnitDeath, center.x, center.y);
    if (sideKey_ == kSideEnemy) {
        evaluation->CountDefeat();
    }
}

const Map* Unit::FindMap() const {
    return manager_ != nullptr ? manager_->FindMap() : nullptr;
}

World* Unit::GetWorld() const {
    return manager_ != nullptr ? manager_->GetWorld() : nullptr;
}

// Unlike FindMap and GetWorld, this needs a manager, because a reference cannot stand for none.
Tolm::XORRand& Unit::GetRand() const {
    return manager_->GetRand();
}

// Falls back step by step: the part's bone, then the part's matrix. If the part is unknown, the
// body's bone, then the unit's transform. A mount therefore always gets a place.
Tolm::Matrix Unit::GetMountBase(const Tolm::NameKey& partName, const Tolm::NameKey& bone) const {
    if (const UnitParts* part = FindPart(partName)) {
        const SpriteFrame* sprite = part->GetSprite();
        const Tolm::Matrix* m = sprite != nullptr ? sprite->GetBoneMatrix(bone) : nullptr;
        return m != nullptr ? *m : part->GetMatrix();
    }
    const Tolm::Matrix* m = sprite_ ? sprite_->GetBoneMatrix(bone) : nullptr;
    return m != nullptr ? *m : transform_;
}

// Either output may be null if it is not wanted. On false, neither is written.
bool Unit::GetAimPoints(Tolm::Vec2* aim, Tolm::Vec2* lockAim) const {
    if (control_ == nullptr) {
        return false;
    }
    if (aim != nullptr) {
        *aim = control_->aimPoint;
    }
    if (lockAim != nullptr) {
        *lockAim = control_->lockAimPoint;
    }
    return true;
}

// The reverse of the unit's own collision filter: whatever that refuses counts as its own.
bool Unit::IsOwnCollider(const CollideTag& tag) const {
    return !AcceptForUnit(this, tag);
}

// For a sprite other than the body's, whose aim is aim_. The caller owns the result.
std::unique_ptr<UnitAim> Unit::CreateAim(SpriteFrame* sprite, const UnitAimData* aimData) {
    if (sprite == nullptr || aimData == nullptr) {
        return nullptr;
    }
    auto aim = std::make_unique<UnitAim>(this);
    aim->Setup(sprite, aimData);
    return aim;
}

// Called back by the state machine. Missing parameters read as 0 or false, so a Gravity action
// without Enable switches gravity off. Unknown names do nothing.
void Unit::OnAction(const Tolm::NameKey& name, const Tolm::ParamSet& params) {
    const float sign = FacingSign();
    if (name == kMoveForward) {
        AddVelocity({sign * ModifiedAccel(params.GetFloat(kParamAccel, 0.0f)), 0.0f}, true);
    } else if (name == kMoveBack) {
        AddVelocity({-sign * ModifiedAccel(params.GetFloat(kParamAccel, 0.0f)), 0.0f}, true);
    } else if (name == kMoveUp) {
        AddVelocity({0.0f, -ModifiedAccel(params.GetFloat(kParamAccel, 0.0f))}, false);
    } else if (name == kMoveDown) {
        AddVelocity({0.0f, ModifiedAccel(params.GetFloat(kParamAccel, 0.0f))}, false);
    } else if (name == kMoveControl) {
        if (control_ != nullptr) {
            AddVelocity(control_->move * ModifiedAccel(params.GetFloat(kParamAccel, 0.0f)), false);
        }
    } else if (name == kTurn) {
        facing_ = 1 - facing_;
    } else if (name == kAddAngle) {
        const float target = params.GetFloat(kParamAngle, 0.0f);
        // Intp is the share of the gap closed per call: toward 30 at 0.1, the tilt goes from 0 to
        // 3, then 5.7. At 0 it stays put.
        extraTilt_ += (target - extraTilt_) * params.GetFloat(kParamIntp, 0.0f);
    } else if (name == kToAir) {
        // The rest of this frame's step treats the unit as airborne until the cast looks for
        // ground again.
        if (caster_) {
            caster_->ClearGround();
        }
    } else if (name == kAnime) {
        if (sprite_) {
            sprite_->Play(params.GetName(kParamName, Tolm::NameKey()),
                          Tolm::TruncToInt(params.GetFloat(kParamIntp, 0.0f)));
        }
    } else if (name == kGravity) {
        gravity_ = params.GetBool(kParamEnable, false);
    } else if (name == kNoGround) {
        noGround_ = params.GetBool(kParamEnable, false);
    } else if (name == kFuelUseRatio) {
        fuelUseRatio_ = params.GetFloat(kParamRatio, 0.0f);
    } else if (name == kFieldOut) {
        fieldOut_ = params.GetBool(kParamEnable, false);
    } else if (name == kWrecking) {
        WreckAllParts();
    } else if (name == kDelete) {
        // Only a flag: destroying the unit here would pull it from under its own running state
        // machine.
        deleteRequested_ = true;
    }
}

// Without a control the move is zero, so every move and turn condition is false.
bool Unit::OnCondition(const Tolm::NameKey& name, const Tolm::ParamSet& params) {
    const Tolm::Vec2 move = control_ != nullptr ? control_->move : Tolm::Vec2();
    if (name == kMoveForward) {
        // The sign makes forward positive for both facings: with a sign of -1, a move of -0.5
        // gives 0.5 and counts as forward.
        return FacingSign() * move.x > 0.0f;
    }
    if (name == kMoveBack) {
        return FacingSign() * move.x < 0.0f;
    }
    if (name == kMoveUp) {
        return move.y < 0.0f;
    }
    if (name == kMoveDown) {
        return move.y > 0.0f;
    }
    if (name == kMove) {
        return !move.IsZero();
    }
    if (name == kTurn) {
        return control_ != nullptr && control_->turn;
    }
    if (name == kGround) {
        return caster_ && caster_->IsGrounded();
    }
    if (name == kGroundName) {
        return caster_ && params.GetName(kParamName, Tolm::NameKey()) == caster_->GetGroundName();
    }
    if (name == kAnimeEnd) {
        // False without a sprite, so a state that waits only for this condition does not leave.
        return sprite_ && sprite_->IsAnimeFinished();
    }
    if (name == kFuelEmpty) {
        return FuelRatio() <= 0.0f;
    }
    if (name == kDead) {
        return !IsAlive();
    }
    if (name == kDestroy) {
        return IsDestroyed();
    }
    return false;
}
