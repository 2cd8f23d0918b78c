// MenuResource (kind 10): a menu file as a shared resource, its assets held through the resource manager.
#pragma once

#include <memory>

#include "engine/sprite/PieceContainer.h"
#include "framework/menu/MenuData.h"
#include "framework/resource/Resource.h"
#include "framework/resource/SoundResource.h"
#include "framework/resource/TextureResource.h"
#include "framework/spriteframe/SpriteFrameAssets.h"
#include "framework/spriteframe/SpriteFrameResource.h"

class ResourceManager;

// Sounds, textures, sprite frames and effects of a menu file through the manager, which must
// outlive the assets; pieces of its own.
class MenuResourceAssets : public MenuPathAssets {
public:
    explicit MenuResourceAssets(ResourceManager& manager) : manager_(&manager), source_(manager) {}

    void AddSprite(const char* path) override;
    void AddEffect(const char* path) override;
    void AddSound(const char* path) override;
    bool HasSprite(const Tolm::NameKey& key) const override { return sprites_.Find(key) != nullptr; }
    std::unique_ptr<MenuSprite> CreateSprite(const Tolm::NameKey& key, const Tolm::Matrix& root) const override;
    // Through the manager's effect host; the effect runs on by itself.
    void PlayEffect(const Tolm::NameKey& key, const Tolm::Matrix& m) const override;
    void LoadTextures(const Tolm::Node& node) override;
    void LoadPieces(const Tolm::Node& node) override;
    // Once through the engine's sound manager (effects category), then at the volume.
    void PlaySound(const Tolm::NameKey& key, float volume) const override;

    const SoundContainer& GetSounds() const { return sounds_; }
    const TextureContainer& GetTextures() const { return textures_; }
    const Tolm::PieceContainer& GetPieces() const { return pieces_; }

private:
    ResourceManager* manager_;
    SpriteFrameResourceAssets source_;
    SpriteFrameAssetMap sprites_{SpriteFrameAssetKind::SpriteFrame};
    SpriteFrameAssetMap effects_{SpriteFrameAssetKind::Effect};
    SoundContainer sounds_;
    TextureContainer textures_;
    Tolm::PieceContainer pieces_;
};

class MenuResource : public Resource {
public:
    using Payload = MenuData;
    static constexpr ResourceType kKind = ResourceType::Menu;

    ~MenuResource() override { MenuResource::Unload(); }
    // False only when the node file cannot be read. Its assets are shared through the
    // manager, and its menus reach the manager's services.
    bool Load(const char* path, ResourceManager& resources) override;
    void Unload() override { data_.reset(); }
    MenuData* Get() const { return data_.get(); }

private:
    std::unique_ptr<MenuData> data_;
};

// The get-or-load of kind 10: one more reference, or null when the file cannot be read.
MenuResource* GetMenuResource(ResourceManager& resources, const char* path);
