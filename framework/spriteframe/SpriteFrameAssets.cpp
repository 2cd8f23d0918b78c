// The held assets of a sprite-frame file, and the source of own copies used without a resource manager.
#include "framework/spriteframe/SpriteFrameAssets.h"

#include "engine/core/BaseName.h"
#include "engine/font/Font.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture.h"
#include "engine/sound/SoundFile.h"
#include "engine/sound/SoundManager.h"
#include "engine/system/System.h"
#include "framework/spriteframe/SpriteFrameFile.h"

namespace {

// Look-ups read the payload as Base (the type its kind names), so it is stored as one.
template <class T, class Base = T>
class OwnedAsset : public SpriteFrameAsset {
public:
    // The base is initialised before owned_, so payload.get() still points at the object when the
    // cast reads it; the move after it leaves that object in place. The cast to Base comes before
    // the pointer turns into void*, as a T* and its Base* may differ in address.
    explicit OwnedAsset(std::unique_ptr<T> payload)
        : SpriteFrameAsset(static_cast<Base*>(payload.get())), owned_(std::move(payload)) {}

private:
    std::unique_ptr<T> owned_;
};

template <class T, class Base = T>
std::unique_ptr<SpriteFrameAsset> LoadOwned(const char* path) {
    auto payload = std::make_unique<T>();
    if (!payload->Load(path)) {
        return nullptr;
    }
    return std::make_unique<OwnedAsset<T, Base>>(std::move(payload));
}

}  // namespace

// Fine for tools and tests; the game shares through its resources. Textures need a running
// graphics device and sounds the engine's sound manager.
std::unique_ptr<SpriteFrameAsset> SpriteFrameOwnAssets::Acquire(SpriteFrameAssetKind kind, const char* path,
                                                                uint32_t colorKey) {
    switch (kind) {
        case SpriteFrameAssetKind::SpriteFrame: {
            auto nested = std::make_unique<SpriteFrameFile>();
            // Passing *this makes the nested file get its own assets from this source too, each
            // file with copies of its own. On failure the half-read file is freed with nested.
            if (!nested->Load(path, *this, services_)) {
                return nullptr;
            }
            return std::make_unique<OwnedAsset<SpriteFrameFile>>(std::move(nested));
        }
        case SpriteFrameAssetKind::Texture:
            if (Tolm::GraphicsDevice* device = Tolm::CurrentGraphicsDevice()) {
                // The colour key is state of the device, not an argument of Load, so it has to be
                // set right before the texture is read.
                device->SetColorKey(colorKey);
                return LoadOwned<Tolm::Texture, Tolm::TextureInterface>(path);
            }
            return nullptr;
        case SpriteFrameAssetKind::Font:
            return LoadOwned<Tolm::Font>(path);
        case SpriteFrameAssetKind::Sound:
            if (Tolm::SoundManager* sounds = Tolm::System::GetSoundManager()) {
                std::unique_ptr<Tolm::SoundFile> file(sounds->OpenFile(path));
                if (file != nullptr) {
                    return std::make_unique<OwnedAsset<Tolm::SoundFile>>(std::move(file));
                }
            }
            return nullptr;
        // Effect ends here: this source has none to give, and the caller sees null as for a failed
        // load.
        default:
            return nullptr;
    }
}

Tolm::NameKey SpriteFrameAssetKey(const char* path) {
    return Tolm::NameKey::FromString(Tolm::BaseName(path != nullptr ? path : ""));
}

Tolm::NameKey SpriteFrameAssetMap::Add(SpriteFrameAssets& source, const char* path, uint32_t colorKey) {
    if (path == nullptr || path[0] == '\0') {
        return Tolm::NameKey();
    }
    Tolm::NameKey key = SpriteFrameAssetKey(path);
    // Paths whose base names share their first 8 characters count as one asset: after
    // "backgroundA", "backgroundB" also gives "backgrou", so the first one's asset and colour key
    // stand and nothing is loaded.
    if (held_.Find(key) == nullptr) {
        std::unique_ptr<SpriteFrameAsset> asset = source.Acquire(kind_, path, colorKey);
        // The key goes back to the caller even when loading failed; as nothing was stored, a later
        // Add of it tries the source again.
        if (asset != nullptr) {
            held_.emplace(key, std::move(asset));
        }
    }
    return key;
}

void* SpriteFrameAssetMap::Find(const Tolm::NameKey& key) const {
    const std::unique_ptr<SpriteFrameAsset>* asset = held_.Find(key);
    // The caller casts the result to the type named beside the kind in SpriteFrameAssetKind; the
    // map still owns it.
    return asset != nullptr ? (*asset)->Get() : nullptr;
}
