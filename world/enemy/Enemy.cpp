// Enemy: setup, the frame, caution, and the state program's actions and conditions.
#include "world/enemy/Enemy.h"

#include "framework/spriteframe/SpriteFrame.h"
#include "framework/state/StateMachine.h"
#include "world/enemy/EnemyControl.h"
#include "world/enemy/EnemyManager.h"
#include "world/enemy/EnemyMover.h"
#include "world/enemy/EnemySensor.h"

Enemy::Enemy(EnemyManager* manager) : manager_(manager) {}

Enemy::~Enemy() = default;

void Enemy::Setup(const EnemyData* data, const Tolm::Matrix& start, int32_t /*facing*/) {
    if (data == nullptr) {
        return;
    }
    data_ = data;
    start_ = start;
}

void Enemy::Update() {}

void Enemy::Draw() {}

bool Enemy::IsDone() const {
    return true;
}

bool Enemy::IsAlive() const {
    return false;
}

void Enemy::SetCaution(int32_t level, float x, float y) {
    if (level < caution_) {
        return;
    }
    cautionPoint_ = {x, y};
    caution_ = level;
}

Tolm::Vec2 Enemy::TargetOffset() const {
    return {};
}

void Enemy::OnAction(const Tolm::NameKey& /*name*/, const Tolm::ParamSet& /*params*/) {}

bool Enemy::OnCondition(const Tolm::NameKey& /*name*/, const Tolm::ParamSet& /*params*/) {
    return false;
}

World* Enemy::GetWorld() const {
    return manager_ != nullptr ? manager_->GetWorld() : nullptr;
}

Unit* Enemy::GetUnit() const {
    return nullptr;
}

Unit* Enemy::GetTarget() const {
    return sensor_ != nullptr ? sensor_->GetTarget() : nullptr;
}
