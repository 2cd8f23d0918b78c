// Texture resources: device hooks, and the texture list with its colour keys.
#include "framework/resource/TextureResource.h"

#include "engine/data/ValueParsers.h"
#include "engine/graphics/GraphicsDevice.h"
#include "framework/resource/ResourceManager.h"

namespace {

// The node's "Trans" colour, or fallback when it has none or an empty one.
uint32_t ColorKeyOf(const Tolm::Node& node, uint32_t fallback) {
    const Tolm::NodeText* trans = node.FindAttribute("Trans");
    return trans != nullptr && !trans->empty() ? Tolm::ParseColor(trans->c_str()) : fallback;
}

}  // namespace

void TextureResource::OnDeviceLost() {
    if (Tolm::Texture* texture = Get()) {
        texture->Release();
    }
}

void TextureResource::OnDeviceReset() {
    if (Tolm::Texture* texture = Get()) {
        texture->Recreate();
    }
}

void TextureContainer::Load(const Tolm::Node* node, ResourceManager* manager) {
    if (node == nullptr) {
        return;
    }
    uint32_t listKey = ColorKeyOf(*node, 0);
    for (const Tolm::Node* child : node->Children()) {
        if (Tolm::GraphicsDevice* device = Tolm::CurrentGraphicsDevice()) {
            device->SetColorKey(ColorKeyOf(*child, listKey));
        }
        const Tolm::NodeText* path = child->FindAttribute("Path");
        if (path != nullptr && !path->empty()) {
            Add(path->c_str(), manager);
        }
    }
}

TextureResource* ResourceManager::GetTextureResource(const char* path) {
    return GetResource<TextureResource>(path);
}
