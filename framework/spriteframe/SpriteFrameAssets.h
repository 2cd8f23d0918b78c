// SpriteFrameAssets: where sprite-frame files get the textures, fonts, effects, sounds and nested files they name.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/NameKey.h"

struct ResourceServices;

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

// Where a file being read gets what it names: the resource manager's shared copies in the
// game, a file's own copies alone, a fake in tests.
class SpriteFrameAssets {
public:
    virtual ~SpriteFrameAssets() = default;
    // One reference to the asset of path, or null when it cannot be had. colorKey is
    // the colour key a texture is loaded with (other kinds ignore it).
    virtual std::unique_ptr<SpriteFrameAsset> Acquire(SpriteFrameAssetKind kind, const char* path,
                                                      uint32_t colorKey) = 0;
};

// Own copies for each file: its nested files and fonts, its textures and sounds while the
// engine runs; no effects. Nested files are read from this source with these services.
class SpriteFrameOwnAssets : public SpriteFrameAssets {
public:
    explicit SpriteFrameOwnAssets(const ResourceServices* services = nullptr) : services_(services) {}
    std::unique_ptr<SpriteFrameAsset> Acquire(SpriteFrameAssetKind kind, const char* path, uint32_t colorKey) override;

private:
    const ResourceServices* services_;
};

// The key of a path: the first 8 characters of its base name.
Tolm::NameKey SpriteFrameAssetKey(const char* path);

// The assets of one kind a file holds, by key, released with the map.
class SpriteFrameAssetMap {
public:
    explicit SpriteFrameAssetMap(SpriteFrameAssetKind kind) : kind_(kind) {}

    // The path's key (zero for an empty path); the asset is acquired from the source when
    // the key is not held yet. A failed load holds nothing, so later look-ups find nothing.
    Tolm::NameKey Add(SpriteFrameAssets& source, const char* path, uint32_t colorKey = 0);
    // Null when the key is not held.
    void* Find(const Tolm::NameKey& key) const;
    size_t Count() const { return held_.size(); }

private:
    SpriteFrameAssetKind kind_;
    Tolm::NameKeyMap<std::unique_ptr<SpriteFrameAsset>> held_;
};
