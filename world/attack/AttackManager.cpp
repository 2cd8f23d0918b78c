// AttackManager: the attack pass, the removal of the dead and the side query.
#include "world/attack/AttackManager.h"

#include "world/attack/Attack.h"

AttackManager::AttackManager(World* world) : WorldTask(world, kTaskId) {}

AttackManager::~AttackManager() = default;

Attack* AttackManager::Add(std::unique_ptr<Attack> attack) {
    Attack* raw = attack.get();
    if (attack != nullptr) {
        attacks_.push_back(std::move(attack));
    }
    return raw;
}

void AttackManager::Update() {}

std::vector<Attack*> AttackManager::Query(const Tolm::NameKey&, bool, const Tolm::Vec2&, float) const {
    return {};
}

EffectManager* AttackManager::GetEffects() const {
    return nullptr;
}

InterfereManager* AttackManager::GetInterfere() const {
    return nullptr;
}

void AttackManager::FindServices() {}
