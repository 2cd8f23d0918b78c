// FontResource (kind 14) and FontContainer: bitmap fonts, whose textures follow the device.
#pragma once

#include "engine/font/Font.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceContainer.h"

class FontResource : public ResourceTemplate<Tolm::Font, ResourceType::Font> {
public:
    void OnDeviceLost() override;
    void OnDeviceReset() override;
};

using FontContainer = ResourceContainer<FontResource>;
