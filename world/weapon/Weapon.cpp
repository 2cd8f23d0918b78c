// Weapon: setup on a mount, the frame, the triggers and the volleys.
#include "world/weapon/Weapon.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Angle.h"
#include "engine/math/Numbers.h"
#include "engine/system/Log.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "world/attack/Attack.h"
#include "world/attack/AttackData.h"
#include "world/attack/AttackManager.h"
#include "world/attack/ShotWatcher.h"
#include "world/core/World.h"
#include "world/equip/ParamChain.h"
#include "world/evaluation/EvaluationManager.h"
#include "world/unit/UnitAim.h"
#include "world/unit/UnitData.h"
#include "world/weapon/AttackTargetUnit.h"
#include "world/weapon/Texts.h"
#include "world/weapon/WeaponCarrier.h"
#include "world/weapon/WeaponData.h"

namespace {

// Replay event of a shot fired.
constexpr int32_t kRecordShot = 5;

const Tolm::NameKey kAmmo("Ammo");
const Tolm::NameKey kReload("Reload");
const Tolm::NameKey kSidePlayer("Player");

// The nearest whole number, halves rounding up.
int32_t RoundToInt(float v) {
    // 2.5 becomes 3 and -2.5 becomes -2. The sum is made in double because in float a value just
    // below 0.5 plus 0.5 would round up to 1.
    return Tolm::TruncToInt(std::floor(static_cast<double>(v) + 0.5));
}

// Rotation and translation only: mirroring and scale are dropped.
Tolm::Matrix Reduced(const Tolm::Matrix& m) {
    // The angle is read from the second row alone, so neither the length of the rows nor a flipped
    // first row reaches the result.
    Tolm::Matrix out = Tolm::Matrix::Rotation(Tolm::NormalizeAngle(Tolm::AngleOfXY(m.m10, m.m11)));
    out.SetTranslation(m.m20, m.m21);
    return out;
}

}  // namespace

Weapon::Weapon(WeaponCarrier* owner) : owner_(owner) {}

Weapon::~Weapon() {
    // The aim was created on this sprite's pointer, so it goes first.
    aim_.reset();
    sprite_.reset();
}

void Weapon::Setup(const WeaponData* data, const WeaponMount* mount, const Tolm::NameKey& mountName) {
    if (data == nullptr || mount == nullptr) {
        return;
    }
    // data_ and mount_ are set together or not at all, so CanFire can test data_ alone and then
    // use mount_.
    data_ = data;
    mount_ = mount;
    mountName_ = mountName;
    const WeaponParam& param = data->GetParam();
    // Modifiers count once, here: 10 rounds raised by a quarter give 12.5, stored as 13.
    ammo_ = RoundToInt(owner_->ApplyModifiers(static_cast<float>(param.ammo), kAmmo));
    // Only logged: the weapon is still set up and shown, but CanFire refuses every shot.
    if (data->GetAttackData() == nullptr) {
        Tolm::WriteLog(weapontext::NoAttack, mountName.ToString().c_str(), param.attackPath.c_str());
    }
    const SpriteFrameFile* file = data->FindSpriteFrame(param.sprite);
    // A weapon without a sprite gets no aim either, yet it can fire; its muzzle then comes from
    // the mount.
    if (file == nullptr) {
        return;
    }
    sprite_ = std::make_unique<SpriteFrame>();
    sprite_->Init(file, GetTransform());
    sprite_->Play(param.waitAnime, 0);
    if (const UnitAimData* aimData = data->GetAim()) {
        aim_ = owner_->CreateAim(sprite_.get(), aimData);
    }
}

void Weapon::Update() {
    if (sprite_ != nullptr) {
        sprite_->SetVisible(owner_->IsAlive());
        const Tolm::Matrix transform = GetTransform();
        sprite_->Update(&transform);
        // animePending_ marks an attack or empty animation that must play to its end. Then the
        // trigger's present state picks the next one, which catches up with any change SetTrigger
        // skipped meanwhile.
        if (animePending_ && !sprite_->IsAnimeLoop() && sprite_->IsAnimeFinished()) {
            Play(trigger_ ? data_->GetParam().readyAnime : data_->GetParam().waitAnime);
            animePending_ = false;
        }
        Tolm::Vec2 aimPoint;
        Tolm::Vec2 lockAimPoint;
        if (aim_ != nullptr && aimFollowsControl_ && owner_->GetAimPoints(&aimPoint, &lockAimPoint)) {
            int32_t facing = owner_->GetFacing();
            // A reversed mount looks the other way, so the aim gets the opposite facing: 0 becomes
            // 1 and anything else 0.
            if (mount_->rev) {
                facing = facing == 0 ? 1 : 0;
            }
            aim_->Update(data_->GetParam().lockAim ? lockAimPoint : aimPoint, facing);
        }
    }
    // Runs with or without a sprite. A reload of 3 lets the weapon fire again after three updates.
    reload_ = std::max(reload_ - 1, 0);
}

void Weapon::Draw() {
    if (sprite_ != nullptr) {
        sprite_->Draw();
    }
}

void Weapon::Play(const Tolm::NameKey& anime) {
    // Does not test the sprite; each caller has to do so first.
    sprite_->Play(anime, 0);
}

void Weapon::SetTrigger(bool on) {
    if (on == trigger_) {
        return;
    }
    // While an attack or empty animation runs, only the trigger state is stored, and Update
    // chooses the animation afterwards.
    if (!animePending_ && sprite_ != nullptr) {
        Play(on ? data_->GetParam().readyAnime : data_->GetParam().waitAnime);
    }
    trigger_ = on;
}

void Weapon::PlayEmptyAnime() {
    if (animePending_ || sprite_ == nullptr) {
        return;
    }
    Play(data_->GetParam().emptyAnime);
    // Keeps repeated calls from restarting the animation and SetTrigger from cutting it short.
    animePending_ = true;
}

bool Weapon::CanFire() const {
    if (data_ == nullptr || data_->GetAttackData() == nullptr || reload_ > 0 || ammo_ <= 0) {
        return false;
    }
    // A trouble part that does not exist does not stop the weapon.
    return mount_->troubleParts.IsZero() || !owner_->IsPartDestroyed(mount_->troubleParts);
}

bool Weapon::Shoot(const std::vector<WeaponCarrier*>* targets, std::vector<Attack*>* created) {
    // The same tests as CanFire: a destroyed trouble part stops the shot too.
    if (!CanFire()) {
        return false;
    }
    // A null list means one volley without a target, an empty list means there is nothing to fire
    // at and costs neither ammo nor reload.
    if (targets != nullptr && targets->empty()) {
        return false;
    }
    const WeaponParam& param = data_->GetParam();
    Tolm::Matrix muzzle = GetMuzzle();
    if (targets != nullptr) {
        for (WeaponCarrier* target : *targets) {
            if (param.appearTarget && target != nullptr) {
                const Tolm::Vec2 at = target->GetCenter() + Tolm::Vec2{0.0f, param.appearTargetHeight};
                // Replaces the mount's muzzle, rotation included, and stays in force after the
                // loop: the shot watcher and the record below get the last place set here.
                muzzle = Tolm::Matrix::Translation(at.x, at.y);
            }
            FireOne(muzzle, target, created);
        }
    } else {
        FireOne(muzzle, nullptr, created);
    }
    if (sprite_ != nullptr) {
        Play(param.attackAnime);
        animePending_ = true;
    }
    reload_ = RoundToInt(owner_->ApplyModifiers(static_cast<float>(param.reload), kReload));
    // Works on the already rounded value. If modifiers turn 30 into 22.5, that is stored as 23,
    // and a trouble factor of 1.5 then gives 34.5, stored as 35.
    reload_ = RoundToInt(owner_->ApplyTrouble(static_cast<float>(reload_), kReload));
    const int32_t used = targets != nullptr ? static_cast<int32_t>(targets->size()) : 1;
    // Lowered only after the volleys, because FireOne puts the count into the shot key: all
    // attacks of one shot share a key and the next shot gets another. Three targets with 2 rounds
    // left are all fired at and leave 0.
    ammo_ = std::max(ammo_ - used, 0);
    if (aim_ != nullptr) {
        // Comes after the volleys, so the recoil turns the next shot and not this one.
        aim_->AddAngle(owner_->GetRand().RangeAround(0.0f, param.recoilAngle));
    }
    World* world = owner_->GetWorld();
    if (world != nullptr) {
        // The task is found by number only, so the cast tests whether it watches shots at all;
        // null from either step skips the call.
        if (auto* watcher = dynamic_cast<ShotWatcher*>(world->FindTask(kTaskPlayer))) {
            watcher->AddFireTarget(owner_, muzzle);
        }
        if (EvaluationManager* evaluation = world->FindTask<EvaluationManager>()) {
            const Tolm::Vec2 at = muzzle.GetTranslation();
            evaluation->Record(kRecordShot, at.x, at.y);
        }
    }
    return true;
}

void Weapon::FireOne(const Tolm::Matrix& muzzle, WeaponCarrier* target, std::vector<Attack*>* created) {
    World* world = owner_->GetWorld();
    AttackManager* attacks = world != nullptr ? world->FindTask<AttackManager>() : nullptr;
    if (attacks == nullptr || data_ == nullptr) {
        return;
    }
    const WeaponParam& param = data_->GetParam();
    const ParamChain* modifiers = owner_->GetModifiers();
    const AttackData* attackData = data_->GetAttackData();
    if (modifiers != nullptr) {
        // An attack carried by the modifiers replaces the weapon's own. It cannot arm a weapon
        // without one, since CanFire asks for the weapon's own attack.
        if (const AttackData* carried = modifiers->FirstAttack()) {
            attackData = carried;
        }
    }
    if (attackData == nullptr) {
        return;
    }
    EvaluationManager* evaluation = world->FindTask<EvaluationManager>();
    const bool player = owner_->GetSideKey() == kSidePlayer;
    // Keyed by the mount's name: mounts often share a bone, or have none.
    const ShotKey key{mountName_, ammo_};
    // A count of 0 or less still fires one attack.
    const int32_t count = std::max(param.conncurrent, 1);
    Tolm::Matrix at = muzzle;
    for (int32_t i = 0; i < count; ++i) {
        if (param.angleRange != 0.0f) {
            // Each attack turns on from the one before: the volley fans out as a random walk.
            at = Tolm::Matrix::Rotation(attacks->GetRand().RangeAround(0.0f, param.angleRange)) * at;
        }
        auto attack = std::make_unique<Attack>(attacks);
        attack->Setup(attackData, at, owner_->GetSideKey(), modifiers);
        // Setup has to run first, as it gives the attack the velocity read here. With (10, 0) from
        // the attack, (4, 0) from the carrier and a followVel of 0.5 the result is (12, 0).
        Tolm::Vec2 velocity = attack->GetVelocity() + owner_->GetVelocity() * param.followVel;
        if (param.speedRange != 0.0f) {
            const float s = attacks->GetRand().RangeAround(0.0f, param.speedRange);
            // Scales the whole velocity, the carrier's share included: a draw of 0.1 turns (12, 0)
            // into (13.2, 0).
            velocity = velocity + velocity * s;
        }
        attack->SetVelocity(velocity);
        if (target != nullptr) {
            attack->SetTarget(std::make_unique<AttackTargetUnit>(target));
        }
        if (player) {
            if (evaluation != nullptr) {
                // Called once per attack, so a volley of three registers the power three times
                // under one key.
                evaluation->Register(key, data_->GetPower());
            }
            attack->SetShotKey(key);
        }
        // The manager owns the attack from here on; the created list gets only a borrowed pointer.
        Attack* added = attacks->Add(std::move(attack));
        if (created != nullptr) {
            created->push_back(added);
        }
    }
}

Tolm::Matrix Weapon::MountMatrix(const Tolm::NameKey& bone) const {
    if (mount_ == nullptr) {
        return Tolm::Matrix();
    }
    Tolm::Matrix m = Tolm::Matrix::Rotation(mount_->rot);
    m.SetTranslation(mount_->pos.x, mount_->pos.y);
    // The mount's offset is applied first and then the base, so Pos and Rot are measured in the
    // frame of the bone or part.
    return m * owner_->GetMountBase(mount_->parts, bone);
}

Tolm::Matrix Weapon::GetTransform() const {
    return MountMatrix(mount_ != nullptr ? mount_->bone : Tolm::NameKey());
}

Tolm::Matrix Weapon::GetMuzzle() const {
    if (mount_ == nullptr) {
        return Tolm::Matrix();
    }
    if (sprite_ != nullptr) {
        // A muzzle bone the sprite lacks fires from the weapon itself, not from the world's origin.
        const Tolm::Matrix* bone = sprite_->GetBoneMatrix(mount_->attackBone);
        return Reduced(bone != nullptr ? *bone : GetTransform());
    }
    // Without a sprite the attack bone is looked up through the owner, with the mount's offset
    // applied as for the weapon itself.
    return Reduced(MountMatrix(mount_->attackBone));
}

void Weapon::KnockAim(float amount) {
    if (aim_ != nullptr) {
        aim_->AddAngle(owner_->GetRand().RangeAround(0.0f, amount));
    }
}

float Weapon::GetAttackSpeed() const {
    const AttackData* attack = data_ != nullptr ? data_->GetAttackData() : nullptr;
    return attack != nullptr ? attack->GetParam().speed : 0.0f;
}

bool Weapon::HasLockData() const {
    return GetLockData() != nullptr;
}

bool Weapon::IsLockShot() const {
    const WeaponLockData* lock = GetLockData();
    return lock != nullptr && lock->lockShot;
}

const WeaponLockData* Weapon::GetLockData() const {
    return data_ != nullptr ? data_->GetLock() : nullptr;
}

bool Weapon::HasLongRange() const {
    return data_ != nullptr && data_->HasLongRange();
}

WeaponLockBand Weapon::GetLockBand() const {
    const WeaponLockData* lock = GetLockData();
    if (lock == nullptr) {
        return {};
    }
    // The range widens the band at both ends: lengths 100 to 400 with a range of 50 give 50 to
    // 450. A range above the minimum makes the lower end negative.
    return {lock->minLength - lock->range, lock->maxLength + lock->range};
}

bool Weapon::Accept(const CollideTag& other) {
    // Turns down the carrier's own colliders; without an owner everything is accepted.
    return owner_ == nullptr || !owner_->IsOwnCollider(other);
}
