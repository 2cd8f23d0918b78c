// AttackManager (task 9): owns every attack, runs them once a frame and deletes the dead.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "framework/collide/CollideHit.h"
#include "world/core/WorldTask.h"

class Attack;
class EffectManager;
class EvaluationManager;
class InterfereManager;
class ShotWatcher;

class AttackManager : public WorldTask {
public:
    static constexpr int32_t kTaskId = kTaskAttack;

    explicit AttackManager(World* world);
    // Deletes every attack.
    ~AttackManager() override;

    // Appended; updated from this frame's pass on when added during it. Returns the attack.
    Attack* Add(std::unique_ptr<Attack> attack);
    // Every attack in list order (those added meanwhile too), then the dead are deleted.
    void Update() override;
    // Attacks draw through their effects.
    void Draw() override {}

    // The attacks, in list order, of the side (same set) or of every other side (same clear)
    // whose position lies within the radius of the point.
    std::vector<Attack*> Query(const Tolm::NameKey& sideKey, bool sameSide, const Tolm::Vec2& point,
                               float radius) const;

    // Weapon spread and the jammer test draw from it; seeded afresh with every world.
    Tolm::XORRand& GetRand() { return rand_; }
    size_t GetCount() const { return attacks_.size(); }
    Attack* GetAttack(size_t i) const { return attacks_[i].get(); }

    // The world's services as attacks use them; null when absent.
    EffectManager* GetEffects() const { return effects_; }
    InterfereManager* GetInterfere() const { return interfere_; }
    // Looked up once per pass (tasks are not added while attacks run).
    EvaluationManager* GetEvaluation() const { return evaluation_; }
    ShotWatcher* GetWatcher() const { return watcher_; }
    // The field rectangle of this pass (left, top, right, bottom).
    const Tolm::Rect& GetFieldRect() const { return field_; }
    // The collision result every attack's query reuses.
    CollideResult& GetScratch() { return scratch_; }

private:
    void FindServices();

    std::vector<std::unique_ptr<Attack>> attacks_;
    Tolm::XORRand rand_;
    EvaluationManager* evaluation_ = nullptr;
    ShotWatcher* watcher_ = nullptr;
    Tolm::Rect field_;
    EffectManager* effects_ = nullptr;
    InterfereManager* interfere_ = nullptr;
    CollideResult scratch_;
};
