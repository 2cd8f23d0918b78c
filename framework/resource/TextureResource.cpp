// Texture resources: device hooks, and the texture list with its colour keys.
#include "framework/resource/TextureResource.h"

#include "engine/data/Attributes.h"
#include "engine/graphics/GraphicsDevice.h"
#include "framework/resource/ResourceManager.h"

// Passes device loss and reset on to the loaded texture, and loads texture lists. The colour key
// reaches a texture through the device, not through Add, so Load sets it just before each child is
// added.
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
    uint32_t listKey = Tolm::AttrColorKey(node, "Trans");
    for (const Tolm::Node* child : node->Children()) {
        if (Tolm::GraphicsDevice* device = Tolm::CurrentGraphicsDevice()) {
            // Set for every child, even one without its own "Trans", so a sibling's key does not
            // carry over.
            device->SetColorKey(Tolm::AttrColorKey(child, "Trans", listKey));
        }
        Add(Tolm::AttrText(child, "Path"), manager);  // an empty one adds nothing
    }
}

TextureResource* ResourceManager::GetTextureResource(const char* path) {
    return GetResource<TextureResource>(path);
}
