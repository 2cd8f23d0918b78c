// UnitData: one kind of unit as its file describes it (movement, ground contact, parts, troubles, state program,
// mounts), shared read-only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/data/ParamSet.h"
#include "engine/math/Vec2.h"
#include "framework/effect/EffectResource.h"
#include "framework/spriteframe/SpriteFrameResource.h"
#include "framework/state/StateTable.h"
#include "world/unit/UnitAimData.h"
#include "world/unit/UnitResource.h"
#include "world/weapon/WeaponData.h"

struct UnitParam {
    bool isGravity = false;  // gravity on at start
    bool air = false;        // no ground at start; also the unit's air type
    bool fieldOut = false;   // may leave the field rectangle
    float gravity = 0.0f;
    float decel = 0.9f;      // grounded
    float airDecel = 0.95f;  // airborne
    float fuel = 0.0f;
    Tolm::NameKey sprite;  // body sprite frame of the "Sprite" section
};

// Ground contact.
struct UnitCollideData {
    float height = 0.0f;
    float radius = 0.0f;
    float groundAngle = 0.0f;  // radians: the steepest walkable slope, exclusive
    Tolm::NameKey interfere;
};

// One damageable part; angles in radians.
struct UnitPartsData {
    Tolm::NameKey sprite;
    Tolm::NameKey anime;
    Tolm::NameKey bone;
    Tolm::NameKey parent;  // takes the damage once this part is destroyed
    Tolm::NameKey interfere;
    Tolm::NameKey destroyEffect;
    Tolm::NameKey wreckEffect;
    Tolm::Vec2 pos;
    float rot = 0.0f;
    bool core = false;   // the unit dies when this part has no life
    bool vital = false;  // the unit dies when every vital part has no life
    float life = 0.0f;
    float wreckLife = 0.0f;
    float defense = 0.0f;
    float reduceKnock = 1.0f;
    std::unique_ptr<UnitAimData> aim;  // a bone of the part's own sprite
    // The attributes of every "Collide" child in file order: "Type", "Rect", "Length", "Radius".
    std::vector<std::unique_ptr<Tolm::ParamSet>> collides;
};

// The factor a destroyed part puts on the parameter the trouble is named after.
struct UnitTroubleData {
    Tolm::NameKey parts;
    float value = 0.0f;
};

// A named weapon slot; angles in radians.
struct WeaponMount {
    Tolm::NameKey path;  // key of the weapon file carried from the start; zero: an empty slot
    Tolm::NameKey bone;
    Tolm::NameKey parts;
    Tolm::NameKey attackBone;
    Tolm::NameKey troubleParts;  // its destruction stops the weapon firing
    bool rev = false;
    Tolm::Vec2 pos;
    float rot = 0.0f;
};

class UnitData {
public:
    UnitData();
    ~UnitData();
    UnitData(const UnitData&) = delete;
    UnitData& operator=(const UnitData&) = delete;

    // False, with its line, when the file cannot be read or has no "Param" section.
    bool Load(const char* path, ResourceManager& resources);

    const UnitParam& GetParam() const { return param_; }
    // Null when the file gives none.
    const UnitCollideData* GetCollide() const { return collide_.get(); }
    const UnitAimData* GetAim() const { return aim_.get(); }
    // By name; of two names that share their first 8 characters the first stays.
    const Tolm::NameKeyMap<std::unique_ptr<UnitPartsData>>& Parts() const { return parts_; }
    const UnitPartsData* FindParts(const Tolm::NameKey& name) const;
    const Tolm::NameKeyMap<std::unique_ptr<UnitTroubleData>>& Troubles() const { return troubles_; }
    const UnitTroubleData* FindTrouble(const Tolm::NameKey& name) const;
    const Tolm::NameKeyMap<std::unique_ptr<WeaponMount>>& Mounts() const { return mounts_; }
    const WeaponMount* FindMount(const Tolm::NameKey& name) const;
    const StateTable& GetStateTable() const { return state_; }
    const WeaponContainer& GetWeapons() const { return weapons_; }
    const WeaponData* FindWeaponData(const Tolm::NameKey& key) const { return weapons_.FindPayload(key); }
    const SpriteFrameContainer& GetSprites() const { return sprites_; }
    const EffectContainer& GetEffects() const { return effects_; }
    const EffectFile* FindEffectFile(const Tolm::NameKey& key) const { return ::FindEffectFile(effects_, key); }

private:
    friend class UnitFileReader;

    UnitParam param_;
    std::unique_ptr<UnitCollideData> collide_;
    std::unique_ptr<UnitAimData> aim_;
    Tolm::NameKeyMap<std::unique_ptr<UnitPartsData>> parts_;
    Tolm::NameKeyMap<std::unique_ptr<UnitTroubleData>> troubles_;
    Tolm::NameKeyMap<std::unique_ptr<WeaponMount>> mounts_;
    StateTable state_;
    WeaponContainer weapons_;
    SpriteFrameContainer sprites_;
    EffectContainer effects_;
};

// The sprite-frame file of a key in a data object's sprite list, or null.
const SpriteFrameFile* FindSpriteFrameFile(const SpriteFrameContainer& sprites, const Tolm::NameKey& key);
