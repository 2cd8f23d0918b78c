// WeaponData: one weapon as its file describes it (attack, sprite, ammunition, spread, lock-on, screen texts), shared
// read-only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/NameKey.h"
#include "framework/effect/EffectResource.h"
#include "framework/resource/ResourceHolder.h"
#include "framework/spriteframe/SpriteFrameResource.h"
#include "world/attack/AttackResource.h"
#include "world/unit/UnitAimData.h"
#include "world/weapon/WeaponResource.h"

class AttackData;

// Angles in radians.
struct WeaponParam {
    std::string attackPath;
    Tolm::NameKey sprite;
    Tolm::NameKey waitAnime;
    Tolm::NameKey readyAnime;
    Tolm::NameKey attackAnime;
    Tolm::NameKey emptyAnime;
    int32_t ammo = 0;
    int32_t reload = 0;       // frames between shots
    int32_t conncurrent = 1;  // attacks per volley as written; at least one is fired
    float angleRange = 0.0f;
    float speedRange = 0.0f;
    float recoilAngle = 0.0f;
    float followVel = 0.0f;
    bool lockAim = false;
    bool appearTarget = false;
    float appearTargetHeight = 0.0f;
    std::string name;
    std::string help;
    std::string detail;  // the help text when the file gives none
    std::string codeName;
    Tolm::NameKey icon;
    float viewPower = 0.0f;  // 0: the attack's Power
    float viewRange = 0.0f;  // 0: derived
};

struct WeaponLockData {
    int32_t lockMax = 1;
    bool toAir = true;
    bool toGround = true;
    bool rangeOnly = false;
    bool lockShot = false;
    float range = 0.0f;
    float rangeMargin = 0.0f;
    float minLength = 0.0f;
    float maxLength = 0.0f;
    Tolm::NameKey cursorSprite;
    Tolm::NameKey cursorOpenAnime;
    Tolm::NameKey cursorCloseAnime;
    Tolm::NameKey radiusBone;
    Tolm::NameKey targetSprite;
    Tolm::NameKey targetOpenAnime;
    Tolm::NameKey targetCloseAnime;
    Tolm::NameKey targetDisableAnime;
};

class WeaponData {
public:
    WeaponData();
    ~WeaponData();
    WeaponData(const WeaponData&) = delete;
    WeaponData& operator=(const WeaponData&) = delete;

    // False, with its line, when the file cannot be read or has no "Param" section. An
    // AttackPath that does not load leaves a weapon without attack (logged).
    bool Load(const char* path, ResourceManager& resources);

    const WeaponParam& GetParam() const { return param_; }
    // Null without a "Lockon" child.
    const WeaponLockData* GetLock() const { return lock_.get(); }
    // A "LongRange" child allows the long-range mode.
    bool HasLongRange() const { return longRange_; }
    const UnitAimData* GetAim() const { return aim_.get(); }
    // Null when the weapon has no attack: such a weapon must never fire.
    const AttackData* GetAttackData() const;
    const SpriteFrameContainer& GetSprites() const { return sprites_; }
    const SpriteFrameFile* FindSpriteFrame(const Tolm::NameKey& key) const { return sprites_.FindPayload(key); }
    const EffectContainer& GetEffects() const { return effects_; }
    const EffectFile* FindEffectFile(const Tolm::NameKey& key) const { return ::FindEffectFile(effects_, key); }

    // ViewPower when it is not 0, else the attack's Power (0 without attack).
    float GetPower() const;
    // The lock data's MaxLength; else ViewRange when it is not 0; else the attack's reach
    // (0 without attack).
    float GetRange() const;
    // "None", "Both", "Air" or "Grd" (equipment screen).
    const char* TargetKindName() const;

private:
    friend class WeaponFileReader;

    WeaponParam param_;
    std::unique_ptr<WeaponLockData> lock_;
    bool longRange_ = false;
    std::unique_ptr<UnitAimData> aim_;
    ResourceHolder<AttackResource> attack_;
    SpriteFrameContainer sprites_;
    EffectContainer effects_;
};
