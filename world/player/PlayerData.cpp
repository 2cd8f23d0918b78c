// PlayerData: look-ups into the loaded player file, its teardown and its resource kind.
#include "world/player/PlayerData.h"

#include "framework/menu/MenuResource.h"
#include "framework/resource/ResourceManager.h"
#include "world/unit/UnitData.h"

// Holds what a player file refers to and answers look-ups with null for whatever is absent, so
// callers test each result. The sprite container exists from construction, before any file is
// read.
PlayerData::PlayerData() : sprites_(std::make_unique<SpriteFrameContainer>()) {}

PlayerData::~PlayerData() {
    sprites_.reset();
    menu_.Release();
    unit_.Release();
}

const UnitData* PlayerData::GetUnitData() const {
    return unit_ ? unit_->Get() : nullptr;
}

const MenuData* PlayerData::GetFEMenuData() const {
    return menu_ ? menu_->Get() : nullptr;
}

// A zero key means no sprite and never reaches the container.
const SpriteFrameFile* PlayerData::FindSpriteFrame(const Tolm::NameKey& key) const {
    return key.IsZero() || sprites_ == nullptr ? nullptr : sprites_->FindPayload(key);
}

PlayerResource* GetPlayerResource(ResourceManager& resources, const char* path) {
    return resources.GetResource<PlayerResource>(path);
}
