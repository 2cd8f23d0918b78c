// Effect resources: loading, the references of running effects, and the containers behind effect files.
#include "framework/effect/EffectResource.h"

#include "framework/resource/FontResource.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/SoundResource.h"
#include "framework/resource/TextureResource.h"
#include "framework/spriteframe/SpriteFrameResource.h"

namespace {

// Gives effect files their textures, fonts, sounds, sprite frames and child effects through one
// resource manager, and lets running effects hold references on the file they came from. An asset
// set keeps one container per kind: loading a list or adding a path fills the container, and the
// find calls read it by key. A loaded effect resource notes its manager and makes itself the
// keeper of its file, so retaining or releasing the file counts on the resource.
class ResourceEffectAssets final : public EffectAssets {
public:
    explicit ResourceEffectAssets(ResourceManager& manager) : manager_(&manager) {}

    void LoadList(EffectAssetKind kind, const Tolm::Node& section) override {
        switch (kind) {
            case EffectAssetKind::Texture:
                textures_.Load(&section, manager_);
                break;
            case EffectAssetKind::Font:
                fonts_.Load(&section, manager_);
                break;
            case EffectAssetKind::Sound:
                sounds_.Load(&section, manager_);
                break;
            case EffectAssetKind::Effect:
                effects_.Load(&section, manager_);
                break;
            case EffectAssetKind::SpriteFrame:
                frames_.Load(&section, manager_);
                break;
        }
    }
    Tolm::NameKey Add(EffectAssetKind kind, const char* path) override {
        switch (kind) {
            case EffectAssetKind::Texture:
                return textures_.Add(path, manager_);
            case EffectAssetKind::Font:
                return fonts_.Add(path, manager_);
            case EffectAssetKind::Sound:
                return sounds_.Add(path, manager_);
            case EffectAssetKind::Effect:
                return effects_.Add(path, manager_);
            case EffectAssetKind::SpriteFrame:
                return frames_.Add(path, manager_);
        }
        // The switch has no default, so a compiler can warn when a new kind lacks a case; a value
        // outside the listed kinds ends here with a default-built key.
        return Tolm::NameKey();
    }
    Tolm::TextureInterface* FindTexture(const Tolm::NameKey& key) const override { return textures_.FindPayload(key); }
    const Tolm::Font* FindFont(const Tolm::NameKey& key) const override { return fonts_.FindPayload(key); }
    const SpriteFrameFile* FindSpriteFrame(const Tolm::NameKey& key) const override { return frames_.FindPayload(key); }
    const Tolm::SoundFile* FindSound(const Tolm::NameKey& key) const override { return sounds_.FindPayload(key); }
    const EffectFile* FindEffect(const Tolm::NameKey& key) const override { return effects_.FindPayload(key); }
    // The child shares the manager but starts with empty containers: a key found in this set is
    // not found in the child's until the child loads it itself.
    std::unique_ptr<EffectAssets> MakeForChild() const override {
        return std::make_unique<ResourceEffectAssets>(*manager_);
    }

private:
    // Borrowed: it must outlive this set and the sets made from it for children.
    ResourceManager* manager_;
    TextureContainer textures_;
    FontContainer fonts_;
    SoundContainer sounds_;
    EffectContainer effects_;
    SpriteFrameContainer frames_;
};

}  // namespace

std::unique_ptr<EffectAssets> MakeResourceEffectAssets(ResourceManager& resources) {
    return std::make_unique<ResourceEffectAssets>(resources);
}

bool EffectResource::Load(const char* path, ResourceManager& resources) {
    if (!ResourceTemplate::Load(path, resources)) {
        return false;
    }
    // Set only once the base load has succeeded: after a failed first load it stays null, and
    // RetainFile and ReleaseFile then both count nothing, which keeps them paired.
    resources_ = &resources;
    Get()->SetKeeper(this);
    return true;
}

void EffectResource::RetainFile() {
    // The manager counts references: one more, as asking for the resource by its own path would
    // count, without the path's look-up each effect start would pay.
    if (resources_ != nullptr) {
        resources_->Retain(this);
    }
}

void EffectResource::ReleaseFile() {
    if (resources_ != nullptr) {
        Release();
    }
}

const EffectFile* FindEffectFile(const EffectContainer& container, const Tolm::NameKey& key) {
    return container.FindPayload(key);
}
