// Font resources: the device reset passed on to the font.
#include "framework/resource/FontResource.h"

#include "framework/resource/ResourceManager.h"

void FontResource::OnDeviceLost() {
    if (Tolm::Font* font = Get()) {
        font->OnDeviceLost();
    }
}

void FontResource::OnDeviceReset() {
    if (Tolm::Font* font = Get()) {
        font->OnDeviceReset();
    }
}

FontResource* ResourceManager::GetFontResource(const char* path) {
    return GetResource<FontResource>(path);
}
