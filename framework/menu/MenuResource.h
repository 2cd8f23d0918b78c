// MenuResource (kind 10): a menu file as a shared resource, its assets held through the resource manager.
#pragma once

#include <memory>

#include "engine/sprite/PieceContainer.h"
#include "framework/menu/MenuData.h"
#include "framework/resource/Resource.h"
#include "framework/resource/SoundResource.h"
#include "framework/resource/TextureResource.h"

class ResourceManager;

// Sounds, textures and pieces of a menu file, got through the manager; sprite frames and
// effects are kept by path until their resources exist.
class MenuResourceAssets : public MenuPathAssets {
public:
    explicit MenuResourceAssets(ResourceManager* manager) : manager_(manager) {}

    void AddSound(const char* path) override;
    void LoadTextures(const Tolm::Node& node) override;
    void LoadPieces(const Tolm::Node& node) override;
    // Once through the engine's sound manager (effects category), then at the volume.
    void PlaySound(const Tolm::NameKey& key, float volume) const override;

    const SoundContainer& GetSounds() const { return sounds_; }
    const TextureContainer& GetTextures() const { return textures_; }
    const Tolm::PieceContainer& GetPieces() const { return pieces_; }

private:
    ResourceManager* manager_;
    SoundContainer sounds_;
    TextureContainer textures_;
    Tolm::PieceContainer pieces_;
};

class MenuResource : public Resource {
public:
    using Payload = MenuData;
    static constexpr ResourceType kKind = ResourceType::Menu;

    ~MenuResource() override { MenuResource::Unload(); }
    // False only when the node file cannot be read.
    bool Load(const char* path) override;
    void Unload() override { data_.reset(); }
    MenuData* Get() const { return data_.get(); }

private:
    std::unique_ptr<MenuData> data_;
};

// The get-or-load of kind 10: one more reference, or null when the file cannot be read.
MenuResource* GetMenuResource(ResourceManager* manager, const char* path);
