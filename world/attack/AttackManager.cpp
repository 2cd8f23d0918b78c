// AttackManager: the attack pass, the removal of the dead and the side query.
#include "world/attack/AttackManager.h"

#include <algorithm>

#include "framework/effect/EffectInstance.h"
#include "world/attack/Attack.h"
#include "world/attack/AttackTarget.h"
#include "world/attack/ShotWatcher.h"
#include "world/core/World.h"
#include "world/evaluation/EvaluationManager.h"

// The attack pass's memory hints, defined beside it so they inline into it.
void Attack::FetchLinked() const {
    if (const EffectInstance* effect = mainEffect_.Get()) {
        effect->FetchSelf();
    }
    if (homing_ != nullptr && homingOn_) {
        __builtin_prefetch(homing_->GetTarget());
    }
}

void Attack::FetchTarget() const {
    if (homing_ != nullptr && homingOn_) {
        if (const AttackTarget* target = homing_->GetTarget()) {
            target->Fetch();
        }
    }
}

AttackManager::AttackManager(World* world) : WorldTask(world, kTaskId) {
    FindServices();
}

AttackManager::~AttackManager() {
    // Each attack leaves the list before it goes, so none sees a half-deleted neighbour.
    while (!attacks_.empty()) {
        std::unique_ptr<Attack> attack = std::move(attacks_.back());
        attacks_.pop_back();
        attack.reset();
    }
}

void AttackManager::FindServices() {
    if (world_ == nullptr) {
        return;
    }
    const WorldContext& context = world_->GetContext();
    effects_ = context.effects;
    interfere_ = context.interfere;
    evaluation_ = world_->FindTask<EvaluationManager>();
    watcher_ = dynamic_cast<ShotWatcher*>(world_->FindTask(kTaskPlayer));
    field_ = world_->GetFieldRect();
}

Attack* AttackManager::Add(std::unique_ptr<Attack> attack) {
    Attack* raw = attack.get();
    if (attack != nullptr) {
        attacks_.push_back(std::move(attack));
    }
    return raw;
}

void AttackManager::Update() {
    FindServices();
    // By index: attacks spawned in this pass are appended and run in it too.
    for (size_t i = 0; i < attacks_.size(); ++i) {
        // Memory hints a few attacks ahead: the attack, then its effect and homing target, then what the
        // target reads (see Attack::FetchSelf).
        if (i + 4 < attacks_.size()) {
            attacks_[i + 4]->FetchSelf();
        }
        if (i + 2 < attacks_.size()) {
            attacks_[i + 2]->FetchLinked();
        }
        if (i + 1 < attacks_.size()) {
            attacks_[i + 1]->FetchTarget();
        }
        attacks_[i]->Update();
    }
    attacks_.erase(std::remove_if(attacks_.begin(), attacks_.end(), [](const auto& a) { return a->IsDead(); }),
                   attacks_.end());
}

std::vector<Attack*> AttackManager::Query(const Tolm::NameKey& sideKey, bool sameSide, const Tolm::Vec2& point,
                                          float radius) const {
    std::vector<Attack*> found;
    const float radiusSq = radius * radius;
    for (const auto& attack : attacks_) {
        if ((attack->GetSideKey() == sideKey) != sameSide) {
            continue;
        }
        const Tolm::Vec2 d = attack->GetPosition() - point;
        if (d.x * d.x + d.y * d.y <= radiusSq) {
            found.push_back(attack.get());
        }
    }
    return found;
}
