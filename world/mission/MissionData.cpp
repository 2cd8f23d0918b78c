// MissionData: look-ups into the loaded mission, and its resource kind.
#include "world/mission/MissionData.h"

#include "framework/resource/ResourceManager.h"

// The containers start out empty rather than null, because the getters and look-ups dereference
// them without a test, even before a load or after a failed one.
MissionData::MissionData()
    : enemies_(std::make_unique<EnemyContainer>()),
      states_(std::make_unique<StateTable>()),
      sprites_(std::make_unique<SpriteFrameContainer>()) {}

MissionData::~MissionData() = default;

const EnemyData* MissionData::FindEnemy(const Tolm::NameKey& key) const {
    return key.IsZero() ? nullptr : enemies_->FindPayload(key);
}

// The map stores unique_ptrs, so Find yields a pointer to the owner and the record is unwrapped
// from it; an unknown key gives null.
const TelopData* MissionData::FindTelopData(const Tolm::NameKey& key) const {
    const auto* found = telops_.Find(key);
    return found != nullptr ? found->get() : nullptr;
}

const SpriteFrameFile* MissionData::FindSpriteFrame(const Tolm::NameKey& key) const {
    return key.IsZero() ? nullptr : sprites_->FindPayload(key);
}

MissionResource* GetMissionResource(ResourceManager& resources, const char* path) {
    return resources.GetResource<MissionResource>(path);
}
