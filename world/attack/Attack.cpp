// Attack: setup, the frame, flight, hits and the end of one shot.
#include "world/attack/Attack.h"

#include "framework/collide/CollideHandle.h"
#include "framework/effect/EffectInstance.h"
#include "framework/state/StateMachine.h"
#include "world/attack/AttackHoming.h"
#include "world/attack/AttackManager.h"
#include "world/attack/AttackTarget.h"

Attack::Attack(AttackManager* manager) : manager_(manager) {}

Attack::~Attack() = default;

void Attack::Setup(const AttackData* data, const Tolm::Matrix& muzzle, const Tolm::NameKey& sideKey,
                   const ParamChain*) {
    data_ = data;
    matrix_ = muzzle;
    sideKey_ = sideKey;
}

void Attack::SetTarget(std::unique_ptr<AttackTarget>) {}

void Attack::Update() {}

void Attack::Move() {}

bool Attack::Hit(const CollideHit&) {
    return true;
}

void Attack::End() {}

void Attack::SpawnSub(const Tolm::NameKey&, const Tolm::Matrix&) {}

EffectInstance* Attack::StartEffect(const Tolm::NameKey&, const Tolm::Matrix&) {
    return nullptr;
}

EffectInstance* Attack::GetMainEffect() const {
    return mainEffect_.Get();
}

Tolm::XORRand& Attack::GetRand() {
    return manager_->GetRand();
}

bool Attack::IsForeignCollider(const CollideTag&) const {
    return true;
}

void Attack::OnAction(const Tolm::NameKey&, const Tolm::ParamSet&) {}

void Attack::CreateCollideHandle() {}

void Attack::Collide() {}

void Attack::CheckOut() {}

void Attack::Die() {}
