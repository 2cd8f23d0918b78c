// EnemyManager: the priority groups, their frame, and the questions events and enemies ask.
#include "world/enemy/EnemyManager.h"

#include "world/enemy/Enemy.h"

EnemyManager::EnemyManager(World* world) : WorldTask(world, kTaskId) {}

EnemyManager::~EnemyManager() = default;

void EnemyManager::Add(std::unique_ptr<Enemy> enemy, int32_t priority) {
    if (enemy == nullptr) {
        return;
    }
    groups_[priority].push_back(std::move(enemy));
}

void EnemyManager::Update() {}

void EnemyManager::Draw() {}

Enemy* EnemyManager::FindEnemy(const Tolm::NameKey& /*name*/) const {
    return nullptr;
}

bool EnemyManager::AllDeleted() const {
    return true;
}

bool EnemyManager::AllDefeated() const {
    return false;
}

int32_t EnemyManager::CountAlive() const {
    return 0;
}

std::vector<Enemy*> EnemyManager::QueryInRadius(float /*x*/, float /*y*/, float /*radius*/) const {
    return {};
}
