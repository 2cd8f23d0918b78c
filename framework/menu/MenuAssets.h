// MenuAssets: the sprite frames, effects, sounds, textures and pieces a menu file names, kept by key.
#pragma once

#include <memory>
#include <string>

#include "engine/core/NameKey.h"
#include "engine/math/Matrix.h"

namespace Tolm {
class Node;
}
class MenuSprite;

class MenuAssets {
public:
    virtual ~MenuAssets() = default;

    // Loading: the path is kept under the key of its base name; a failed load keeps nothing.
    virtual void AddSprite(const char* path) = 0;
    virtual void AddEffect(const char* path) = 0;
    virtual void AddSound(const char* path) = 0;
    // The "Tex" and "Piece" sections.
    virtual void LoadTextures(const Tolm::Node& /*node*/) {}
    virtual void LoadPieces(const Tolm::Node& /*node*/) {}

    virtual bool HasSprite(const Tolm::NameKey& key) const = 0;
    // A new sprite of the file placed by root and drawn in screen space; null without that file.
    virtual std::unique_ptr<MenuSprite> CreateSprite(const Tolm::NameKey& key, const Tolm::Matrix& root) const = 0;
    // Nothing without that effect or sound.
    virtual void PlayEffect(const Tolm::NameKey& key, const Tolm::Matrix& m) const = 0;
    virtual void PlaySound(const Tolm::NameKey& key, float volume) const = 0;
};

// Keeps the paths only: no sprite is ever made and nothing plays.
class MenuPathAssets : public MenuAssets {
public:
    void AddSprite(const char* path) override;
    void AddEffect(const char* path) override;
    void AddSound(const char* path) override;

    bool HasSprite(const Tolm::NameKey& key) const override { return sprites_.Find(key) != nullptr; }
    std::unique_ptr<MenuSprite> CreateSprite(const Tolm::NameKey& key, const Tolm::Matrix& root) const override;
    void PlayEffect(const Tolm::NameKey& /*key*/, const Tolm::Matrix& /*m*/) const override {}
    void PlaySound(const Tolm::NameKey& /*key*/, float /*volume*/) const override {}

    const Tolm::NameKeyMap<std::string>& Sprites() const { return sprites_; }
    const Tolm::NameKeyMap<std::string>& Effects() const { return effects_; }
    const Tolm::NameKeyMap<std::string>& Sounds() const { return sounds_; }

private:
    Tolm::NameKeyMap<std::string> sprites_;
    Tolm::NameKeyMap<std::string> effects_;
    Tolm::NameKeyMap<std::string> sounds_;
};

// The key a path is kept under: the first 8 characters of its base name; zero for an empty path.
Tolm::NameKey MenuAssetKey(const char* path);
