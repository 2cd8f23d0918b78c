// EffectAssets: where an effect file gets the textures, fonts, sprite-frame files, sounds and effect files it names.
#pragma once

#include <memory>

#include "engine/core/NameKey.h"

namespace Tolm {
class Font;
class Node;
class SoundFile;
class TextureInterface;
}  // namespace Tolm
class EffectFile;
class SpriteFrameFile;

enum class EffectAssetKind : int {
    Texture = 0,
    Font = 1,
    SpriteFrame = 2,
    Sound = 3,
    Effect = 4,
};
constexpr int kEffectAssetKinds = 5;

// One file's held assets, keyed by the first 8 characters of their base names.
// Released with the object.
class EffectAssets {
public:
    virtual ~EffectAssets() = default;

    // A list section ("Tex", "Font"): every child with a non-empty "Path".
    virtual void LoadList(EffectAssetKind kind, const Tolm::Node& section) = 0;
    // The key the path is held under; the zero key for an empty path or a
    // failed load, so a key that was kept always finds its asset.
    virtual Tolm::NameKey Add(EffectAssetKind kind, const char* path) = 0;

    virtual Tolm::TextureInterface* FindTexture(const Tolm::NameKey& key) const = 0;
    virtual const Tolm::Font* FindFont(const Tolm::NameKey& key) const = 0;
    virtual const SpriteFrameFile* FindSpriteFrame(const Tolm::NameKey& key) const = 0;
    virtual const Tolm::SoundFile* FindSound(const Tolm::NameKey& key) const = 0;
    virtual const EffectFile* FindEffect(const Tolm::NameKey& key) const = 0;

    // The assets of an inline child effect of the file: the same source, lists of its own.
    virtual std::unique_ptr<EffectAssets> MakeForChild() const = 0;
};

// Without a resource manager: each file loads the effect files it names for itself
// and holds no other asset.
std::unique_ptr<EffectAssets> MakeOwnEffectAssets();
