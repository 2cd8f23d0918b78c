// EventManager: the mission's program, its actions and conditions, and the telops it opens.
#include "world/event/EventManager.h"

#include "framework/state/StateMachine.h"
#include "world/event/Talk.h"
#include "world/event/Telop.h"

EventManager::EventManager(World* world) : WorldTask(world, kTaskId) {}

EventManager::~EventManager() = default;

void EventManager::Start(const MissionData* mission) {
    if (mission == nullptr) {
        return;
    }
    mission_ = mission;
}

void EventManager::Update() {}

void EventManager::Draw() {}

void EventManager::OpenTelop(const Tolm::NameKey& /*data*/, const Tolm::NameKey& /*name*/) {}

Telop* EventManager::FindTelop(const Tolm::NameKey& /*name*/) const {
    return nullptr;
}

bool EventManager::InArea(float /*x*/, float /*y*/, const Tolm::ParamSet& /*params*/) const {
    return false;
}

void EventManager::OnAction(const Tolm::NameKey& /*name*/, const Tolm::ParamSet& /*params*/) {}

bool EventManager::OnCondition(const Tolm::NameKey& /*name*/, const Tolm::ParamSet& /*params*/) {
    return false;
}

int32_t EventManager::PriorityOf(const Tolm::ParamSet& /*params*/) {
    return 0;
}

void EventManager::SpawnEnemy(const Tolm::ParamSet& /*params*/) {}
