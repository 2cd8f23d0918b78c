// UnitManager: the groups' frame and drawing, deletion after "Delete", the near-unit query, and the way from a
// part's collision tag to its receivers.
#include "world/unit/UnitManager.h"

#include "framework/collide/CollideKinds.h"
#include "framework/interfere/InterfereManager.h"
#include "world/attack/AttackSide.h"
#include "world/core/DamageReceiver.h"
#include "world/core/World.h"
#include "world/map/Map.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitParts.h"

namespace {

// Part colliders carry the part itself.
InterfereReceiver* PartReceiver(void* owner) {
    return static_cast<UnitParts*>(owner);
}
DamageReceiver* PartDamageReceiver(void* owner) {
    return static_cast<UnitParts*>(owner);
}
// Shots pass the parts of their own side.
Tolm::NameKey PartSideKey(const void* owner) {
    return static_cast<const UnitParts*>(owner)->GetSideKey();
}

}  // namespace

bool IsWithinRadius(Tolm::Vec2 a, Tolm::Vec2 b, float radius) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy <= radius * radius;
}

UnitManager::UnitManager(World* world) : WorldTask(world, kTaskId) {
    if (InterfereManager* interfere = world != nullptr ? world->GetContext().interfere : nullptr) {
        interfere->SetReceiverOf(kCollideTagUnitPart, PartReceiver);
    }
    SetDamageReceiverOf(kCollideTagUnitPart, PartDamageReceiver);
    SetSideKeyOf(kCollideTagUnitPart, PartSideKey);
}

UnitManager::~UnitManager() {
    // Each unit leaves its list before it goes, so a holder never finds a dying unit.
    for (auto& [group, units] : groups_) {
        while (!units.empty()) {
            std::unique_ptr<Unit> unit = std::move(units.back());
            units.pop_back();
            unit.reset();
        }
    }
    groups_.clear();
}

void UnitManager::Update() {
    for (auto& [group, units] : groups_) {
        // By index: the list may grow while its units run.
        for (size_t i = 0; i < units.size();) {
            Unit* unit = units[i].get();
            unit->Update();
            if (unit->IsDeleteRequested()) {
                // Out of the list first, then deleted: its handles are nulled as it goes.
                std::unique_ptr<Unit> gone = std::move(units[i]);
                units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
                gone.reset();
            } else {
                ++i;
            }
        }
    }
}

void UnitManager::Draw() {
    for (auto& [group, units] : groups_) {
        for (auto& unit : units) {
            unit->Draw();
        }
    }
}

const Map* UnitManager::FindMap() const {
    if (map_ == nullptr && GetWorld() != nullptr) {
        map_ = GetWorld()->FindTask<Map>();
    }
    return map_;
}

Unit* UnitManager::Add(std::unique_ptr<Unit> unit, int32_t group) {
    if (unit == nullptr) {
        return nullptr;
    }
    Unit* added = unit.get();
    groups_[group].push_back(std::move(unit));
    return added;
}

std::vector<Unit*> UnitManager::Query(const Tolm::NameKey& side, bool sameSide, Tolm::Vec2 point, float radius) const {
    std::vector<Unit*> found;
    for (const auto& [group, units] : groups_) {
        for (const auto& unit : units) {
            if ((unit->GetSideKey() == side) == sameSide && IsWithinRadius(unit->GetCenter(), point, radius)) {
                found.push_back(unit.get());
            }
        }
    }
    return found;
}
