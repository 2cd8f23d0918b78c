// MenuResource: loading menu files with the game's resources.
#include "framework/menu/MenuResource.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "engine/system/System.h"
#include "framework/menu/SpriteFrameMenuSprite.h"
#include "framework/resource/ResourceManager.h"
#include "framework/spriteframe/SpriteFrameHosts.h"

// Connects a menu's asset paths and keys to sprite frames, effects, sounds, textures and pieces.
// While a menu loads, the Add and Load calls fill the containers, running the base class's step
// before the container's own for sprites, effects and sounds. Later, CreateSprite, PlayEffect and
// PlaySound look up a key in those containers, so an asset has to be added before it can be used.
void MenuResourceAssets::AddSprite(const char* path) {
    MenuPathAssets::AddSprite(path);
    sprites_.Add(path);
}

void MenuResourceAssets::AddEffect(const char* path) {
    MenuPathAssets::AddEffect(path);
    effects_.Add(path);
}

std::unique_ptr<MenuSprite> MenuResourceAssets::CreateSprite(const Tolm::NameKey& key, const Tolm::Matrix& root) const {
    const auto* file = static_cast<const SpriteFrameFile*>(sprites_.Find(key));
    // A key with no sprite gives null, so the caller must check the result.
    if (file == nullptr) {
        return nullptr;
    }
    return std::make_unique<SpriteFrameMenuSprite>(file, root);
}

void MenuResourceAssets::PlayEffect(const Tolm::NameKey& key, const Tolm::Matrix& m) const {
    SpriteFrameEffectHost* host = GetSpriteFrameEffectHost();
    const auto* file = static_cast<const EffectFile*>(effects_.Find(key));
    // With no host or no such effect, the call does nothing.
    if (host != nullptr && file != nullptr) {
        host->Create(file, m);
    }
}

void MenuResourceAssets::AddSound(const char* path) {
    MenuPathAssets::AddSound(path);
    sounds_.Add(path, manager_);
}

void MenuResourceAssets::LoadTextures(const Tolm::Node& node) {
    textures_.Load(&node, manager_);
}

void MenuResourceAssets::LoadPieces(const Tolm::Node& node) {
    pieces_.Read(node);
}

void MenuResourceAssets::PlaySound(const Tolm::NameKey& key, float volume) const {
    Tolm::SoundManager* manager = Tolm::System::GetSoundManager();
    Tolm::SoundFile* file = sounds_.FindPayload(key);
    if (manager == nullptr || file == nullptr) {
        return;
    }
    // Play may return no sound, so the volume is set only on one that started.
    if (Tolm::Sound* sound = manager->Play(file, Tolm::kSoundCategoryEffect, false, 1.0f)) {
        sound->SetVolume(volume);
    }
}

bool MenuResource::Load(const char* path, ResourceManager& resources) {
    // The manager that loads the menu holds its sounds and textures too.
    data_ = std::make_unique<MenuData>(std::make_unique<MenuResourceAssets>(&resources));
    // A failed load leaves data_ set, so Get() is not null until Unload; the return value is what
    // tells success.
    return data_->Load(path);
}

MenuResource* GetMenuResource(ResourceManager* manager, const char* path) {
    return manager != nullptr ? manager->GetResource<MenuResource>(path) : nullptr;
}
