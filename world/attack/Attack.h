// Attack: one shot in flight: its state program, steering, flight, hits, effects and end.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <variant>

#include "engine/core/NameKey.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Matrix.h"
#include "engine/math/Random.h"
#include "engine/math/Vec2.h"
#include "framework/collide/CollideHandle.h"
#include "framework/collide/CollideShapeLine.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/collide/CollideTag.h"
#include "framework/state/StateListener.h"
#include "world/attack/AttackHoming.h"
#include "world/evaluation/EvaluationManager.h"

class AttackData;
class AttackManager;
class AttackTarget;
class EffectInstance;
class ParamChain;
class StateMachine;
struct CollideHit;

class Attack : public CollideListener, public StateListener, public Tolm::HandleTarget {
public:
    // Empty: no data, identity matrix, standing, alive, homing on, facing its velocity.
    explicit Attack(AttackManager* manager);
    // Ends the main effect; handles to the attack read null from then on.
    ~Attack() override;
    Attack(const Attack&) = delete;
    Attack& operator=(const Attack&) = delete;

    // Leaves the muzzle at the data's speed (the chain, when given, tunes speed, power, pierce and
    // the interference name); a null data leaves the attack empty and dead.
    void Setup(const AttackData* data, const Tolm::Matrix& muzzle, const Tolm::NameKey& sideKey,
               const ParamChain* chain);
    // The homing target (the previous one goes); nothing without homing.
    void SetTarget(std::unique_ptr<AttackTarget> target);

    // One frame; nothing once dead.
    void Update();
    // Steering (homing, gravity, acceleration) and the step along the velocity.
    void Move();
    // Damages what the hit struck and spawns its interference; true (go on with the next hit).
    bool Hit(const CollideHit& hit);
    // End of life: the EndAttack, then the EndEffect.
    void End();
    // A sub-attack of the data's "Attack" section at the matrix; nothing for an unknown name.
    void SpawnSub(const Tolm::NameKey& name, const Tolm::Matrix& matrix);
    // An effect of the data's "Effect" section at the matrix; null when there is none.
    EffectInstance* StartEffect(const Tolm::NameKey& name, const Tolm::Matrix& matrix);
    // The manager's generator (jamming).
    Tolm::XORRand& GetRand();

    // Attacks pass through the units of their own side.
    bool Accept(const CollideTag& other) override { return IsForeignCollider(other); }
    bool IsForeignCollider(const CollideTag& other) const;
    void OnAction(const Tolm::NameKey& name, const Tolm::ParamSet& params) override;
    bool OnCondition(const Tolm::NameKey&, const Tolm::ParamSet&) override { return false; }

    AttackManager* GetManager() const { return manager_; }
    const AttackData* GetData() const { return data_; }
    const Tolm::Matrix& GetMatrix() const { return matrix_; }
    Tolm::Vec2 GetPosition() const { return matrix_.GetTranslation(); }
    const Tolm::Vec2& GetVelocity() const { return velocity_; }
    // The weapon adds the shooter's velocity and its speed spread.
    void SetVelocity(const Tolm::Vec2& velocity) { velocity_ = velocity; }
    bool IsDead() const { return dead_; }
    int32_t GetFrame() const { return frame_; }
    const Tolm::NameKey& GetSideKey() const { return sideKey_; }
    const Tolm::NameKey& GetInterfereName() const { return interfereName_; }
    const Tolm::Vec2& GetStartPosition() const { return startPosition_; }
    // Zero unless the shot is the player's; its hits count for the hit rate.
    const ShotKey& GetShotKey() const { return shotKey_; }
    void SetShotKey(const ShotKey& key) { shotKey_ = key; }
    float GetPower() const { return power_; }
    float GetPierce() const { return pierce_; }
    float GetGravity() const { return gravity_; }
    bool IsHomingOn() const { return homingOn_; }
    bool IsVelocityFacing() const { return velocityFacing_; }
    // Null without a Homing record.
    const AttackHoming* GetHoming() const { return homing_; }
    // Null without a Collide record.
    const CollideHandle* GetCollideHandle() const { return collide_; }
    // The running Effect of the data; null once it is over.
    EffectInstance* GetMainEffect() const;

    // The attack pass asks for an attack's memory a few attacks ahead, in stages: the attack itself,
    // then (once it is in) what it writes besides, its shot's effect instance, and the homing target's
    // object, then what that target reads. Hints only.
    void FetchSelf() const {
        const char* at = reinterpret_cast<const char*>(this);
        // Unrolled: a handful of hints, no loop to run for each attack.
#pragma GCC unroll 8
        for (size_t offset = 0; offset < sizeof(Attack); offset += 64) {
            __builtin_prefetch(at + offset);
        }
    }
    void FetchLinked() const;
    // The third stage, one attack ahead: the homing target's own data (its address is in by then).
    void FetchTarget() const;

private:
    void CreateCollideHandle();
    // Move's body; it, Collide and CheckOut fold into Update, which runs for every attack each frame.
    void Fly();
    void Collide();
    void CheckOut();
    void StartEndEffect();

    // What every frame reads or writes, first: the pass's hints then fetch the fewest lines. What hits
    // and the end read comes last.
    AttackManager* manager_;
    const AttackData* data_ = nullptr;
    Tolm::Matrix matrix_;
    Tolm::Vec2 velocity_;
    // The velocity the matrix was last turned along; NaN until then, so the first turn is made.
    Tolm::Vec2 facedVelocity_{std::numeric_limits<float>::quiet_NaN(), 0.0f};
    float gravity_ = 0.0f;
    int32_t frame_ = 0;
    bool dead_ = false;
    bool homingOn_ = true;
    bool velocityFacing_ = true;
    bool endEffectStarted_ = false;  // a hit and the end of life in one frame start it once
    Tolm::NameKey sideKey_;
    AttackHoming* homing_ = nullptr;  // the stored homing with a Homing record
    std::unique_ptr<StateMachine> state_;
    Tolm::WeakHandle<EffectInstance> mainEffect_;
    CollideHandle* collide_ = nullptr;  // &handle_ with a Collide record
    CollideHandle handle_;
    // Held in the attack itself: the attack pass reads it every frame, one fewer memory hop each.
    std::variant<std::monostate, CollideShapePoint, CollideShapeLine> shape_;
    std::optional<AttackHoming> homingStore_;
    Tolm::NameKey interfereName_;
    Tolm::Vec2 startPosition_;
    ShotKey shotKey_;
    float power_ = 0.0f;
    float pierce_ = 0.0f;
};
