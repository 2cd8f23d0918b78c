// SpriteFrameAssets: where sprite-frame files get the textures, fonts, effects, sounds and nested files they name.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/NameKey.h"

enum class SpriteFrameAssetKind : int {
    Texture = 0,      // Tolm::TextureInterface
    Font = 1,         // Tolm::Font
    Effect = 2,       // EffectFile
    Sound = 3,        // Tolm::SoundFile
    SpriteFrame = 4,  // SpriteFrameFile
};
constexpr int kSpriteFrameAssetKinds = 5;

// One reference to a loaded asset; deleting it gives the reference back.
class SpriteFrameAsset {
public:
    explicit SpriteFrameAsset(void* payload) : payload_(payload) {}
    virtual ~SpriteFrameAsset() = default;
    SpriteFrameAsset(const SpriteFrameAsset&) = delete;
    SpriteFrameAsset& operator=(const SpriteFrameAsset&) = delete;

    // The payload of the kind it was acquired as.
    void* Get() const { return payload_; }

private:
    void* payload_;
};

// The game's resource manager plugs in here so files share what they load.
class SpriteFrameAssets {
public:
    virtual ~SpriteFrameAssets() = default;
    // One reference to the asset of path, or null when it cannot be had. colorKey is
    // the colour key a texture is loaded with (other kinds ignore it).
    virtual std::unique_ptr<SpriteFrameAsset> Acquire(SpriteFrameAssetKind kind, const char* path,
                                                      uint32_t colorKey) = 0;
};

// The source every later load uses; null puts back the built-in one, which gives each
// file its own nested files and fonts, and its textures and sounds while the engine runs;
// no effects.
void SetSpriteFrameAssets(SpriteFrameAssets* assets);
SpriteFrameAssets& GetSpriteFrameAssets();

// The key of a path: the first 8 characters of its base name.
Tolm::NameKey SpriteFrameAssetKey(const char* path);

// The assets of one kind a file holds, by key, released with the map.
class SpriteFrameAssetMap {
public:
    explicit SpriteFrameAssetMap(SpriteFrameAssetKind kind) : kind_(kind) {}

    // The path's key (zero for an empty path); the asset is acquired when the key is
    // not held yet. A failed load holds nothing, so later look-ups find nothing.
    Tolm::NameKey Add(const char* path, uint32_t colorKey = 0);
    // Null when the key is not held.
    void* Find(const Tolm::NameKey& key) const;
    size_t Count() const { return held_.size(); }

private:
    SpriteFrameAssetKind kind_;
    Tolm::NameKeyMap<std::unique_ptr<SpriteFrameAsset>> held_;
};
