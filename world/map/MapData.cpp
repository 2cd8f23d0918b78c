// MapData: look-ups into the loaded map, and its resource kind.
#include "world/map/MapData.h"

#include "framework/resource/ResourceManager.h"

// Answers look-ups by key into what the map reader filled in, returning pointers the data still
// owns. Both containers are made with the object, so loading and look-ups use them without a null
// check.
MapData::MapData()
    : effects_(std::make_unique<EffectContainer>()), sprites_(std::make_unique<SpriteFrameContainer>()) {}

MapData::~MapData() = default;

const MapPointData* MapData::FindPoint(const Tolm::NameKey& key) const {
    const auto* found = points_.Find(key);
    return found != nullptr ? found->get() : nullptr;
}

const SpriteFrameFile* MapData::FindSpriteFrame(const Tolm::NameKey& key) const {
    // A zero key stands for no sprite and is answered without a search.
    return key.IsZero() ? nullptr : sprites_->FindPayload(key);
}

const EffectFile* MapData::FindEffect(const Tolm::NameKey& key) const {
    return key.IsZero() ? nullptr : FindEffectFile(*effects_, key);
}

MapResource* GetMapResource(ResourceManager& resources, const char* path) {
    return resources.GetResource<MapResource>(path);
}
