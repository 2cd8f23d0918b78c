// EnemyManager: the priority groups, their frame, and the questions events and enemies ask.
#include "world/enemy/EnemyManager.h"

#include "world/enemy/Enemy.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitManager.h"

// Keeps the enemies in a map from priority to list, so each walk goes from the lowest priority
// number up and, within a group, in order of adding. Add takes ownership and counts spawns, Update
// runs the enemies and erases finished ones, and the queries read the same lists without changing
// them.
EnemyManager::EnemyManager(World* world) : WorldTask(world, kTaskId) {}

EnemyManager::~EnemyManager() = default;

void EnemyManager::Add(std::unique_ptr<Enemy> enemy, int32_t priority) {
    if (enemy == nullptr) {
        return;
    }
    // Counted before the move below, which leaves the pointer empty; an enemy without a unit is
    // still stored.
    if (enemy->GetUnit() != nullptr) {
        ++spawned_;
    }
    groups_[priority].push_back(std::move(enemy));
}

void EnemyManager::Update() {
    for (auto& [priority, enemies] : groups_) {
        // An index stays usable if an update appends to this list. After an erase it already
        // stands at the next enemy, so it advances only when nothing was removed.
        for (size_t i = 0; i < enemies.size();) {
            enemies[i]->Update();
            if (enemies[i]->IsDone()) {
                enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
}

void EnemyManager::Draw() {
    for (const auto& [priority, enemies] : groups_) {
        for (const auto& enemy : enemies) {
            enemy->Draw();
        }
    }
}

Enemy* EnemyManager::FindEnemy(const Tolm::NameKey& name) const {
    for (const auto& [priority, enemies] : groups_) {
        for (const auto& enemy : enemies) {
            if (enemy->GetName() == name) {
                return enemy.get();
            }
        }
    }
    return nullptr;
}

bool EnemyManager::AllDeleted() const {
    for (const auto& [priority, enemies] : groups_) {
        if (!enemies.empty()) {
            return false;
        }
    }
    return true;
}

bool EnemyManager::AllDefeated() const {
    // Looks at living units, not list entries, so this can be true while AllDeleted is still
    // false.
    return spawned_ > 0 && CountAlive() == 0;
}

int32_t EnemyManager::CountAlive() const {
    int32_t alive = 0;
    for (const auto& [priority, enemies] : groups_) {
        for (const auto& enemy : enemies) {
            if (enemy->IsAlive()) {
                ++alive;
            }
        }
    }
    return alive;
}

std::vector<Enemy*> EnemyManager::QueryInRadius(float x, float y, float radius) const {
    std::vector<Enemy*> found;
    for (const auto& [priority, enemies] : groups_) {
        for (const auto& enemy : enemies) {
            if (const Unit* unit = enemy->GetUnit();
                unit != nullptr && IsWithinRadius(unit->GetCenter(), {x, y}, radius)) {
                found.push_back(enemy.get());
            }
        }
    }
    return found;
}
