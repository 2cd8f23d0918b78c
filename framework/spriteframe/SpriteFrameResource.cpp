// The resource manager as the source of sprite-frame files' assets.
#include "framework/spriteframe/SpriteFrameResource.h"

#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture.h"
#include "framework/effect/EffectResource.h"
#include "framework/resource/FontResource.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/SoundResource.h"
#include "framework/resource/TextureResource.h"

namespace {

// One reference to a resource; the payload is what the file looks up.
class HeldResource : public SpriteFrameAsset {
public:
    // Takes over the reference the caller already has and adds none, so the caller must not
    // release it afterwards. The resource must not be null, since the destructor uses it
    // unchecked.
    HeldResource(Resource* resource, void* payload) : SpriteFrameAsset(payload), resource_(resource) {}
    ~HeldResource() override { resource_->Release(); }

private:
    Resource* resource_;
};

// Base: the type the file's look-ups read the payload as.
template <class R, class Base = typename R::Payload>
std::unique_ptr<SpriteFrameAsset> Hold(ResourceManager* manager, const char* path) {
    R* resource = manager->GetResource<R>(path);
    if (resource == nullptr) {
        return nullptr;
    }
    // A resource can exist with no payload. No holder is made then, so the reference just taken
    // has to be given back here or it would leak.
    if (resource->Get() == nullptr) {
        resource->Release();
        return nullptr;
    }
    // The payload travels as an untyped pointer, so it is converted to Base first: a base
    // subobject may sit at another address than the full object, and readers must cast back to
    // exactly Base.
    return std::make_unique<HeldResource>(resource, static_cast<Base*>(resource->Get()));
}

}  // namespace

std::unique_ptr<SpriteFrameAsset> SpriteFrameResourceAssets::Acquire(SpriteFrameAssetKind kind, const char* path,
                                                                     uint32_t colorKey) {
    switch (kind) {
        case SpriteFrameAssetKind::Texture:
            // The key is set on the device, not passed to Hold, so this must come before the
            // look-up. Without a device the look-up still runs.
            if (Tolm::GraphicsDevice* device = Tolm::CurrentGraphicsDevice()) {
                device->SetColorKey(colorKey);
            }
            return Hold<TextureResource, Tolm::TextureInterface>(manager_, path);
        case SpriteFrameAssetKind::Font:
            return Hold<FontResource>(manager_, path);
        case SpriteFrameAssetKind::Sound:
            return Hold<SoundResource>(manager_, path);
        case SpriteFrameAssetKind::SpriteFrame:
            return Hold<SpriteFrameResource>(manager_, path);
        case SpriteFrameAssetKind::Effect:
            return Hold<EffectResource>(manager_, path);
        default:
            return nullptr;
    }
}
