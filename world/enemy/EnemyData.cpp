// EnemyData: accessors into the loaded enemy file, the caution levels, and the resource kind.
#include "world/enemy/EnemyData.h"

#include "framework/resource/ResourceManager.h"
#include "world/unit/UnitData.h"

namespace {

// Maps caution names to levels and back through one table, and hands out the unit and marker data
// behind an enemy's resource holders, giving null when a holder is empty. Both lookups scan the
// same rows, so a level added there works in both directions.
struct CautionName {
    const char* name;
    int32_t level;
};

constexpr CautionName kCautionNames[] = {
    {"None", kCautionNone},
    {"Warning", kCautionWarning},
    {"Danger", kCautionDanger},
};

}  // namespace

int32_t CautionLevelFromName(const Tolm::NameKey& name) {
    for (const CautionName& entry : kCautionNames) {
        if (name == Tolm::NameKey(entry.name)) {
            return entry.level;
        }
    }
    return kCautionNone;
}

Tolm::NameKey CautionLevelName(int32_t level) {
    for (const CautionName& entry : kCautionNames) {
        if (entry.level == level) {
            return Tolm::NameKey(entry.name);
        }
    }
    // A level such as 3 or -1 matches no row and ends here.
    return Tolm::NameKey();
}

// The state table exists from construction on, so GetStateTable can dereference it before a file
// is read.
EnemyData::EnemyData() : states_(std::make_unique<StateTable>()) {}

EnemyData::~EnemyData() = default;

const UnitData* EnemyData::GetUnitData() const {
    return unit_ ? unit_->Get() : nullptr;
}

const SpriteFrameFile* EnemyData::GetMarker() const {
    return marker_ ? marker_->Get() : nullptr;
}

EnemyResource* GetEnemyResource(ResourceManager& resources, const char* path) {
    return resources.GetResource<EnemyResource>(path);
}
