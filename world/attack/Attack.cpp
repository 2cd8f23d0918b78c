// Attack: setup, the frame, flight, hits and the end of one shot.
#include "world/attack/Attack.h"

#include <cmath>

#include "engine/data/ParamSet.h"
#include "engine/math/Angle.h"
#include "engine/math/Numbers.h"
#include "framework/collide/CollideHandle.h"
#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideShapeLine.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectManager.h"
#include "framework/interfere/InterfereManager.h"
#include "framework/state/StateMachine.h"
#include "world/attack/AttackData.h"
#include "world/attack/AttackHoming.h"
#include "world/attack/AttackManager.h"
#include "world/attack/AttackMath.h"
#include "world/attack/AttackSide.h"
#include "world/attack/AttackTarget.h"
#include "world/attack/ShotWatcher.h"
#include "world/core/DamageReceiver.h"
#include "world/equip/ParamChain.h"

namespace {

// Replay event of the player's attacks in flight.
constexpr int32_t kRecordAttack = 6;
// Groups 0, 1 and 2: unit parts, grounds and map objects; map areas are not struck.
constexpr int kAttackGroupMask =
    (1 << kCollideGroupUnitPart) | (1 << kCollideGroupGround) | (1 << kCollideGroupMapObject);
// Every hit with its contact and normal, no push-out.
constexpr int kAttackQueryFlags = kCollideContact | kCollideNormal;

// An attack with neither a life span nor an out radius dies once it is this far outside the field
// (the field's larger side, at least one screen): a shot that missed must not fly on for ever.
constexpr float kStrayMarginMin = 1024.0f;

// Setup hands these to the parameter chain, one for each figure the chain may tune; the last one
// asks for a string, the others for numbers.
const Tolm::NameKey kAttackSpeed("AttackSpeed");
const Tolm::NameKey kAttackPower("AttackPower");
const Tolm::NameKey kAttackPierce("AttackPierce");
const Tolm::NameKey kInterfere("Interfere");

// Names of the state actions OnAction understands. Value, Flag and Name, at the end, are not
// actions but the parameters those actions carry.
const Tolm::NameKey kActionGravity("Gravity");
const Tolm::NameKey kActionSpeed("Speed");
const Tolm::NameKey kActionVelDir("VelDir");
const Tolm::NameKey kActionHoming("Homing");
const Tolm::NameKey kActionCollide("Collide");
const Tolm::NameKey kActionAttack("Attack");
const Tolm::NameKey kActionEffect("Effect");
const Tolm::NameKey kActionChangeEffect("ChangeEffect");
const Tolm::NameKey kValue("Value");
const Tolm::NameKey kFlag("Flag");
const Tolm::NameKey kName("Name");

// The comparisons are strict, so a point exactly on the widened edge still counts as inside: with
// x1 at 2000 and a margin of 1024, x = 3024 is in and 3025 is out.
bool Outside(const Tolm::Vec2& p, const Tolm::Rect& field, float margin) {
    return p.x < field.x0 - margin || p.x > field.x1 + margin || p.y < field.y0 - margin || p.y > field.y1 + margin;
}

}  // namespace

Attack::Attack(AttackManager* manager) : manager_(manager) {}

// The state machine and the homing were both given a pointer to this attack, so they go here,
// while the other members still exist. The effect is ended before its handle is unlinked, since
// afterwards it could no longer be reached from here.
Attack::~Attack() {
    if (EffectInstance* effect = mainEffect_.Get()) {
        effect->End();
    }
    mainEffect_.Unlink();
    state_.reset();
    homing_ = nullptr;
    homingStore_.reset();
    collide_ = nullptr;
}

void Attack::Setup(const AttackData* data, const Tolm::Matrix& muzzle, const Tolm::NameKey& sideKey,
                   const ParamChain* chain) {
    data_ = data;
    frame_ = 0;
    sideKey_ = sideKey;
    matrix_ = muzzle;
    startPosition_ = muzzle.GetTranslation();
    // Dead from the start: Update returns before it reads data_, which the flight and hit code
    // uses without a null test.
    if (data == nullptr) {
        dead_ = true;
        return;
    }
    const AttackParam& param = data->GetParam();
    interfereName_ = param.interfere;
    gravity_ = param.gravity;
    homingOn_ = true;
    velocityFacing_ = param.velDir;
    float speed = param.speed;
    power_ = param.power;
    pierce_ = param.pierce;
    // Tuning works on copies held by the attack, never on the shared data. Without a chain, as for
    // sub-attacks, the data's own figures stand.
    if (chain != nullptr) {
        speed = chain->Apply(speed, kAttackSpeed);
        power_ = chain->Apply(power_, kAttackPower);
        pierce_ = chain->Apply(pierce_, kAttackPierce);
        const Tolm::NameKey interfere = Tolm::NameKey::FromString(chain->GetString(kInterfere));
        // A chain with no interference name of its own yields a zero key, which must not wipe out
        // the name from the data.
        if (!interfere.IsZero()) {
            interfereName_ = interfere;
        }
    }
    // The matrix's second row is the forward direction. An unturned muzzle has (0, 1) there, so a
    // speed of 12 gives a velocity of (0, 12).
    velocity_ = Tolm::Vec2{muzzle.m10, muzzle.m11} * speed;
    if (EffectInstance* effect = StartEffect(param.effect, muzzle)) {
        mainEffect_.Link(effect);
    }
    CreateCollideHandle();
    // homing_ points into the optional held by this attack and stays null without a record, so the
    // other methods test the pointer alone.
    if (const AttackHomingData* homing = data->GetHoming()) {
        homing_ = &homingStore_.emplace(this, homing);
    }
    // Made last, so the state program finds the effect, collider and homing in place. Data without
    // states costs no allocation and Update skips the step.
    if (data->GetStateTable().GetStateCount() > 0) {
        state_ = std::make_unique<StateMachine>();
        state_->Init(&data->GetStateTable(), this);
    }
}

// Builds the shape inside shape_ and gives the handle its address, so the variant must not be
// refilled while the handle is in use. With no record collide_ stays null and Collide returns at
// once.
void Attack::CreateCollideHandle() {
    const AttackCollideData* record = data_->GetCollide();
    if (record == nullptr) {
        return;
    }
    if (record->length == 0.0f) {
        handle_.SetShape(&shape_.emplace<CollideShapePoint>(record->radius));
    } else if (record->lengthForward) {
        // A Length of 40 spans 0 to 40 along the attack here, and -40 to 0 in the branch below,
        // where the capsule trails behind the point.
        handle_.SetShape(&shape_.emplace<CollideShapeLine>(0.0f, record->length, record->radius));
    } else {
        handle_.SetShape(&shape_.emplace<CollideShapeLine>(-record->length, 0.0f, record->radius));
    }
    collide_ = &handle_;
    collide_->SetTag({kCollideTagAttack, this});
    // The attack is its own filter: Accept turns down units of its own side through
    // IsForeignCollider.
    collide_->SetFilter(this);
    collide_->SetGroupMask(kAttackGroupMask);
    collide_->SetFlags(kAttackQueryFlags);
}

// Ownership passes to the homing. Without homing the target is destroyed when this returns.
void Attack::SetTarget(std::unique_ptr<AttackTarget> target) {
    if (homing_ != nullptr) {
        homing_->SetTarget(std::move(target));
    }
}

// The order matters: the state program runs first so its actions shape this frame's flight, hits
// are tested at the new position, and the effect is moved there afterwards. A hit marks the attack
// dead but does not cut the frame short, so the steps after Collide still run once.
void Attack::Update() {
    if (dead_) {
        return;
    }
    if (state_ != nullptr) {
        state_->Update();
    }
    Fly();
    const Tolm::Vec2 position = matrix_.GetTranslation();
    if (ShotWatcher* watcher = manager_->GetWatcher()) {
        const Tolm::NameKey watched = watcher->GetWatchedSideKey();
        // A zero watched key means nobody is watched; without that test it would match an attack
        // whose own side key is zero.
        if (!watched.IsZero() && watched == sideKey_) {
            if (EvaluationManager* evaluation = manager_->GetEvaluation()) {
                evaluation->Record(kRecordAttack, position.x, position.y);
            }
        }
        if (data_->GetParam().radar) {
            watcher->AddAttackBlip(matrix_);
        }
    }
    Collide();
    if (EffectInstance* effect = mainEffect_.Get()) {
        effect->SetMatrix(matrix_);
    }
    ++frame_;
    const AttackParam& param = data_->GetParam();
    // The count is raised first, so an End of 1 allows exactly one update. A hit in this same
    // frame does not prevent End: both HitAttack and EndAttack can then be spawned.
    if (param.end != 0 && frame_ >= param.end) {
        End();
        dead_ = true;
    }
    // Leaving the field only marks the attack dead; it starts neither the EndAttack nor the
    // EndEffect.
    CheckOut();
}

[[gnu::always_inline]] inline void Attack::Collide() {
    if (collide_ == nullptr) {
        return;
    }
    // The handle's shape is the one held here: placed without the virtual call.
    if (CollideShapePoint* point = std::get_if<CollideShapePoint>(&shape_)) {
        point->CollideShapePoint::SetTransform(&matrix_);
    } else if (CollideShapeLine* line = std::get_if<CollideShapeLine>(&shape_)) {
        line->CollideShapeLine::SetTransform(&matrix_);
    }
    // The result object belongs to the manager and is shared between attacks, so its hits are
    // valid only until the next query that uses it.
    CollideResult& result = manager_->GetScratch();
    if (!collide_->Query(&result)) {
        return;
    }
    // Hit may spawn attacks, which reuse the scratch result only in their own later update.
    for (const CollideHit& hit : result.hits) {
        // Every hit of the frame is handled, so one shot can damage several things before it dies.
        // The end effect and HitAttack below come once, however many were struck.
        Hit(hit);
    }
    StartEndEffect();
    SpawnSub(data_->GetParam().hitAttack, matrix_);
    dead_ = true;
}

[[gnu::always_inline]] inline void Attack::CheckOut() {
    const AttackParam& param = data_->GetParam();
    // An out radius replaces the stray margin altogether, and applies even to an attack with a
    // life span.
    if (param.outRadius != 0.0f) {
        if (Outside(matrix_.GetTranslation(), manager_->GetFieldRect(), param.outRadius)) {
            dead_ = true;
        }
        return;
    }
    if (param.end == 0) {
        const Tolm::Rect& field = manager_->GetFieldRect();
        // A field of 3000 by 800 gives a margin of 3000; one of 600 by 400 falls back to 1024.
        const float margin = std::fmax(kStrayMarginMin, std::fmax(field.Width(), field.Height()));
        if (Outside(matrix_.GetTranslation(), field, margin)) {
            dead_ = true;
        }
    }
}

void Attack::Move() {
    Fly();
}

// Homing, gravity, then acceleration and the cap change the velocity in that order, and only then
// is the step taken, so each frame moves by the new velocity. ComputeAttackReach repeats the
// acceleration part and must stay in step with it.
[[gnu::always_inline]] inline void Attack::Fly() {
    const AttackParam& param = data_->GetParam();
    if (homingOn_ && homing_ != nullptr) {
        homing_->Update();
        velocity_ = velocity_ + homing_->GetVelocityDelta();
        attackmath::FaceCosSin(matrix_, homing_->GetAngleCos(), homing_->GetAngleSin());
    }
    velocity_.y += gravity_;
    const float lengthSq = velocity_.x * velocity_.x + velocity_.y * velocity_.y;
    // Accel 0 and Decel 1 below the cap scale by exactly 1: the square root is skipped, not the result.
    const bool keepsLength = param.accel == 0.0f && param.decel == 1.0f &&
                             (param.maxSpeed <= 0.0f || lengthSq < param.maxSpeed * param.maxSpeed * 0.999f);
    // A zero velocity has no direction to scale and would divide by zero, so acceleration alone
    // cannot set a standing attack moving.
    if (lengthSq > 0.0f && !keepsLength) {
        const float speed = Tolm::FastSqrt(lengthSq);
        // A length of 10 with Accel 2 and Decel 0.5 becomes 6, so the velocity is scaled by 0.6.
        // The cap comes after both.
        float s = (speed + param.accel) * param.decel;
        if (param.maxSpeed > 0.0f && s > param.maxSpeed) {
            s = param.maxSpeed;
        }
        velocity_ = velocity_ * (s / speed);
    }
    const Tolm::Vec2 position = matrix_.GetTranslation() + velocity_;
    matrix_.SetTranslation(position.x, position.y);
    // An attack with a Homing record is never turned here, even while its homing is switched off;
    // it keeps the last facing it had.
    if (homing_ == nullptr && velocityFacing_) {
        // Along the velocity itself; an unchanged velocity keeps the facing it gave.
        if (!(velocity_ == facedVelocity_)) {
            attackmath::FaceAngle(matrix_, Tolm::AngleOfXY(velocity_.x, velocity_.y));
            facedVelocity_ = velocity_;
        }
    }
}

bool Attack::Hit(const CollideHit& hit) {
    const AttackParam& param = data_->GetParam();
    DamageHit damage;
    damage.power = power_;
    damage.pierce = pierce_;
    // Knockback follows the flight at the moment of impact: a velocity of (0, 12) with Knockback
    // 0.5 pushes by (0, 6).
    damage.knock = velocity_ * param.knockback;
    damage.aimKnock = param.aimKnock;
    // The point the shot was fired from, not the point of contact.
    damage.origin = startPosition_;
    // Stays zero when the struck thing has no damage receiver; the interference below is still
    // reported, with that zero result.
    Tolm::NameKey result;
    if (DamageReceiver* receiver = FindDamageReceiver(hit.tag)) {
        result = receiver->Damage(damage);
        // Struck counts for the hit rate, whatever the receiver made of it (a reject too).
        if (!shotKey_.name.IsZero() || shotKey_.serial != 0) {
            if (EvaluationManager* evaluation = manager_->GetEvaluation()) {
                evaluation->Hit(shotKey_);
            }
        }
    }
    if (InterfereManager* interfere = manager_->GetInterfere()) {
        interfere->Hit(hit, interfereName_, result);
    }
    return true;
}

void Attack::End() {
    SpawnSub(data_->GetParam().endAttack, matrix_);
    StartEndEffect();
}

void Attack::StartEndEffect() {
    // A hit and the end of life in one frame show one end effect.
    if (endEffectStarted_) {
        return;
    }
    // Set even if the data names no end effect, so the lookup too is made once.
    endEffectStarted_ = true;
    StartEffect(data_->GetParam().endEffect, matrix_);
}

void Attack::SpawnSub(const Tolm::NameKey& name, const Tolm::Matrix& matrix) {
    if (name.IsZero() || data_ == nullptr) {
        return;
    }
    const AttackData* sub = data_->FindAttack(name);
    if (sub == nullptr) {
        return;
    }
    // The sub-attack starts from its own data's speed along the given matrix, not from this
    // attack's velocity. It inherits the side, so it spares the same units, and the shot key, so
    // its hits count for the same shot. The manager takes ownership.
    auto attack = std::make_unique<Attack>(manager_);
    attack->Setup(sub, matrix, sideKey_, nullptr);
    attack->SetShotKey(shotKey_);
    manager_->Add(std::move(attack));
}

EffectInstance* Attack::StartEffect(const Tolm::NameKey& name, const Tolm::Matrix& matrix) {
    if (name.IsZero() || data_ == nullptr) {
        return nullptr;
    }
    EffectManager* effects = manager_->GetEffects();
    const EffectFile* file = data_->FindEffectFile(name);
    if (effects == nullptr || file == nullptr) {
        return nullptr;
    }
    return effects->Create(file, matrix);
}

EffectInstance* Attack::GetMainEffect() const {
    return mainEffect_.Get();
}

Tolm::XORRand& Attack::GetRand() {
    return manager_->GetRand();
}

// Grounds and map objects have no side to spare, so only unit parts are compared by side key.
bool Attack::IsForeignCollider(const CollideTag& other) const {
    if (other.kind != kCollideTagUnitPart) {
        return true;
    }
    return !(FindSideKey(other) == sideKey_);
}

// Unknown action names are ignored. A missing Value reads as 0 and a missing Flag as false, so a
// bare Gravity or Homing action switches that feature off.
void Attack::OnAction(const Tolm::NameKey& name, const Tolm::ParamSet& params) {
    if (name == kActionGravity) {
        gravity_ = params.GetFloat(kValue, 0.0f);
    } else if (name == kActionSpeed) {
        const float lengthSq = velocity_.x * velocity_.x + velocity_.y * velocity_.y;
        if (lengthSq > 0.0f) {
            // Keeps the direction and replaces the length: (3, 4) with Value 10 is scaled by 2 to
            // (6, 8).
            velocity_ = velocity_ * (params.GetFloat(kValue, 0.0f) / Tolm::FastSqrt(lengthSq));
        }
    } else if (name == kActionVelDir) {
        velocityFacing_ = params.GetBool(kFlag, false);
    } else if (name == kActionHoming) {
        homingOn_ = params.GetBool(kFlag, false);
    } else if (name == kActionCollide) {
        if (collide_ != nullptr) {
            collide_->SetEnabled(params.GetBool(kFlag, false));
        }
    } else if (name == kActionAttack) {
        SpawnSub(params.GetName(kName, Tolm::NameKey()), matrix_);
    } else if (name == kActionEffect) {
        // Not linked to the attack, so Update does not carry it along; it starts at the current
        // matrix.
        StartEffect(params.GetName(kName, Tolm::NameKey()), matrix_);
    } else if (name == kActionChangeEffect) {
        if (EffectInstance* effect = mainEffect_.Get()) {
            effect->End();
        }
        // The old effect is let go before the new name is looked up, so an unknown or empty name
        // leaves the attack flying without a main effect.
        mainEffect_.Unlink();
        if (EffectInstance* effect = StartEffect(params.GetName(kName, Tolm::NameKey()), matrix_)) {
            mainEffect_.Link(effect);
        }
    }
}
