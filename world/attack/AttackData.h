// AttackData: one kind of shot as its file describes it, shared read-only by every attack fired from it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/NameKey.h"
#include "framework/effect/EffectResource.h"
#include "framework/resource/SoundResource.h"
#include "framework/state/StateTable.h"
#include "world/attack/AttackResource.h"

// A capsule of Length along the attack (ahead of its point or behind it), a circle when Length is 0.
struct AttackCollideData {
    float length = 0.0f;
    float radius = 0.0f;
    bool lengthForward = false;
};

// Angles in radians, times in frames.
struct AttackHomingData {
    float accel = 0.0f;
    float turnAccel = 0.0f;
    float turnAngle = 0.0f;
    float rotAccel = 0.0f;
    float rotSpeedMin = 0.0f;
    float rotSpeedMax = 0.0f;
    float velAngle = 0.0f;
    float velAccel = 0.0f;
    int32_t startTime = 0;
    int32_t homingTime = 0;
    float diveHeight = 0.0f;
};

struct AttackParam {
    float speed = 0.0f;
    float gravity = 0.0f;
    float accel = 0.0f;
    float decel = 1.0f;
    float maxSpeed = 0.0f;  // 0: no cap
    int32_t end = 0;        // frames of life; 0: unlimited
    float outRadius = 0.0f;
    float power = 0.0f;
    float pierce = 0.0f;
    float knockback = 0.0f;
    float aimKnock = 0.0f;  // radians
    bool velDir = true;
    bool radar = false;
    Tolm::NameKey effect;
    Tolm::NameKey endEffect;
    Tolm::NameKey endAttack;
    Tolm::NameKey hitAttack;
    Tolm::NameKey interfere;
};

class AttackData {
public:
    AttackData();
    ~AttackData();
    AttackData(const AttackData&) = delete;
    AttackData& operator=(const AttackData&) = delete;

    // False, with its line, when the file cannot be read or has no "Param" section.
    bool Load(const char* path, ResourceManager& resources);

    const AttackParam& GetParam() const { return param_; }
    // Null without a "Collide" child: the attack hits nothing.
    const AttackCollideData* GetCollide() const { return collide_.get(); }
    const AttackHomingData* GetHoming() const { return homing_.get(); }
    const StateTable& GetStateTable() const { return state_; }
    const AttackContainer& GetAttacks() const { return attacks_; }
    // The sub-attack of a key (EndAttack, HitAttack, the state action "Attack"), or null.
    const AttackData* FindAttack(const Tolm::NameKey& key) const { return attacks_.FindPayload(key); }
    const EffectContainer& GetEffects() const { return effects_; }
    const EffectFile* FindEffectFile(const Tolm::NameKey& key) const { return ::FindEffectFile(effects_, key); }
    // Held with the data; no attack operation plays them.
    const SoundContainer& GetSounds() const { return sounds_; }
    // How far the attack flies in a straight line over its life (range shown for weapons).
    float GetReach() const { return reach_; }

private:
    friend class AttackFileReader;

    AttackParam param_;
    std::unique_ptr<AttackCollideData> collide_;
    std::unique_ptr<AttackHomingData> homing_;
    StateTable state_;
    AttackContainer attacks_;
    EffectContainer effects_;
    SoundContainer sounds_;
    float reach_ = 0.0f;
};

// End frames of v = (v + Accel) x Decel, capped by MaxSpeed when it is above 0, summed from
// v = Speed; gravity and homing play no part. 0 when End is 0 or less. A life beyond
// kReachFrameLimit frames (about five hours) counts as that long: the figure is only shown,
// and a stray End must not stall the load.
inline constexpr int32_t kReachFrameLimit = 1 << 20;
float ComputeAttackReach(const AttackParam& param);
