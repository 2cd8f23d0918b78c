// EnemyManager (task 6): owns the mission's enemies in priority groups and answers questions about them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/math/Random.h"
#include "world/core/WorldTask.h"

class Enemy;

class EnemyManager : public WorldTask {
public:
    static constexpr int32_t kTaskId = kTaskEnemy;

    explicit EnemyManager(World* world);
    ~EnemyManager() override;

    // Appends the enemy to its priority's list (lower priorities update first) and owns it.
    void Add(std::unique_ptr<Enemy> enemy, int32_t priority);
    // Every enemy in priority then list order; those whose unit is gone are deleted after their update.
    void Update() override;
    void Draw() override;

    // The first enemy of that name in update order, or null.
    Enemy* FindEnemy(const Tolm::NameKey& name) const;
    // No enemy left at all.
    bool AllDeleted() const;
    // At least one enemy with a unit was added, and none is alive now: a mission whose
    // enemies never came is not won by that.
    bool AllDefeated() const;
    int32_t CountAlive() const;
    // The enemies whose unit's centre lies within the radius, in update order.
    std::vector<Enemy*> QueryInRadius(float x, float y, float radius) const;
    // Enemies added with a unit since the manager was made.
    int32_t GetSpawnCount() const { return spawned_; }

    // The enemies' gameplay generator, on its default seeds with every world.
    Tolm::XORRand& GetRand() { return rand_; }
    const std::map<int32_t, std::vector<std::unique_ptr<Enemy>>>& GetGroups() const { return groups_; }

private:
    std::map<int32_t, std::vector<std::unique_ptr<Enemy>>> groups_;
    Tolm::XORRand rand_;
    int32_t spawned_ = 0;
};
