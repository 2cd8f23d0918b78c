// Weapon: one weapon on a unit's mount: sprite, ammunition, reload, aim, and the volleys it fires.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/math/Matrix.h"
#include "framework/collide/CollideTag.h"

class Attack;
class AttackManager;
class SpriteFrame;
class UnitAim;
class WeaponCarrier;
class WeaponData;
struct ShotKey;
struct WeaponLockData;
struct WeaponMount;

// The distances a lock weapon locks within.
struct WeaponLockBand {
    float min = 0.0f;
    float max = 0.0f;
};

class Weapon : public CollideListener {
public:
    explicit Weapon(WeaponCarrier* owner);
    ~Weapon() override;
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    // Ammunition, the sprite at the mount and its aim. The mount's name keys the player's shots.
    // Nothing when data or mount is null. A weapon without attack is set up but never fires.
    void Setup(const WeaponData* data, const WeaponMount* mount, const Tolm::NameKey& mountName);
    // Sprite, animes and aim follow the mount; the reload counts down.
    void Update();
    void Draw();

    // Ready anime when turned on, wait anime when turned off (only on a change).
    void SetTrigger(bool on);
    // The empty anime (the player pulls an empty trigger).
    void PlayEmptyAnime();
    // Reloaded, loaded, its trouble part intact, and an attack to fire (a weapon whose attack did
    // not load never fires; its setup says so).
    bool CanFire() const;
    // One volley per target, or one without targets (null); an empty list fires nothing. Created
    // attacks are appended to created when given. False when nothing was fired.
    bool Shoot(const std::vector<WeaponCarrier*>* targets, std::vector<Attack*>* created);
    // One volley of Conncurrent attacks from the muzzle.
    void FireOne(const Tolm::Matrix& muzzle, WeaponCarrier* target, std::vector<Attack*>* created);

    // The mount's world matrix.
    Tolm::Matrix GetTransform() const;
    // Where attacks leave: rotation and translation only.
    Tolm::Matrix GetMuzzle() const;
    // A random kick of the aim of up to amount radians either way.
    void KnockAim(float amount);
    // The Speed of the weapon's attack; 0 without one.
    float GetAttackSpeed() const;

    bool HasLockData() const;
    bool IsLockShot() const;
    const WeaponLockData* GetLockData() const;
    bool HasLongRange() const;
    // (MinLength - Range, MaxLength + Range); (0, 0) without lock data.
    WeaponLockBand GetLockBand() const;

    // Refuses the carrier's own parts.
    bool Accept(const CollideTag& other) override;

    WeaponCarrier* GetOwner() const { return owner_; }
    const WeaponData* GetData() const { return data_; }
    const WeaponMount* GetMount() const { return mount_; }
    const Tolm::NameKey& GetMountName() const { return mountName_; }
    int32_t GetAmmo() const { return ammo_; }
    int32_t GetReload() const { return reload_; }
    bool GetTrigger() const { return trigger_; }
    bool IsAimFollowingControl() const { return aimFollowsControl_; }
    void SetAimFollowsControl(bool follow) { aimFollowsControl_ = follow; }
    bool IsAnimePending() const { return animePending_; }
    // Null when the data names no sprite frame it has.
    const SpriteFrame* GetSprite() const { return sprite_.get(); }
    // Null without an Aim record or a sprite.
    const UnitAim* GetAim() const { return aim_.get(); }

private:
    Tolm::Matrix MountMatrix(const Tolm::NameKey& bone) const;
    void Play(const Tolm::NameKey& anime);

    WeaponCarrier* owner_;
    const WeaponData* data_ = nullptr;
    const WeaponMount* mount_ = nullptr;
    Tolm::NameKey mountName_;
    std::unique_ptr<SpriteFrame> sprite_;
    std::unique_ptr<UnitAim> aim_;
    int32_t reload_ = 0;
    int32_t ammo_ = 0;
    bool trigger_ = false;
    bool aimFollowsControl_ = true;
    bool animePending_ = false;
};
