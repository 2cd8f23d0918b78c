// SpriteFrameResource (kind 12), SpriteFrameContainer, and the asset source that shares through the resource manager.
#pragma once

#include <memory>

#include "framework/resource/Resource.h"
#include "framework/resource/ResourceContainer.h"
#include "framework/spriteframe/SpriteFrameAssets.h"
#include "framework/spriteframe/SpriteFrameFile.h"

using SpriteFrameResource = ResourceTemplate<SpriteFrameFile, ResourceType::SpriteFrame>;
using SpriteFrameContainer = ResourceContainer<SpriteFrameResource>;

// Textures, fonts, sounds and nested files of every sprite-frame file come from the
// manager, one shared copy each, released with the file. Effects are not held yet.
class SpriteFrameResourceAssets : public SpriteFrameAssets {
public:
    explicit SpriteFrameResourceAssets(ResourceManager& manager) : manager_(&manager) {}
    std::unique_ptr<SpriteFrameAsset> Acquire(SpriteFrameAssetKind kind, const char* path, uint32_t colorKey) override;

private:
    ResourceManager* manager_;
};
