// TextureResource (kind 15) and TextureContainer: textures from image files with a colour key.
#pragma once

#include "engine/graphics/Texture.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceContainer.h"

// Loaded with the device's colour key of the moment; follows device resets.
class TextureResource : public ResourceTemplate<Tolm::Texture, ResourceType::Texture> {
public:
    void OnDeviceLost() override;
    void OnDeviceReset() override;
};

// A texture list: "Trans" on the list is every child's colour key, and a
// child's own "Trans" replaces it for that child. The last key set stays on
// the device. A texture loaded already keeps the key it was loaded with.
class TextureContainer : public ResourceContainer<TextureResource> {
public:
    void Load(const Tolm::Node* node, ResourceManager* manager) override;
};
