// MapData (kind 3): a mission's stage as its map file gives it, shared read-only by the running map.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/data/ParamSet.h"
#include "engine/graphics/DrawItem.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "framework/effect/EffectResource.h"
#include "framework/resource/Resource.h"
#include "framework/spriteframe/SpriteFrameResource.h"

namespace Tolm {
class Node;
}
class EffectFile;
class ResourceManager;
class SpriteFrameFile;

struct MapLightData {
    int32_t phase = 0;  // draw priority of the light quad
    Tolm::Color clearColor = Tolm::kColorBlack;
    Tolm::Color spriteColor = Tolm::kColorBlack;
    int32_t blend = Tolm::kBlendMul;
};

struct MapGroundData {
    Tolm::NameKey name;
    Tolm::NameKey parent;  // a ground earlier in the file; zero: none
    int32_t align = 0;     // the parent's anchor, 0..8
    Tolm::NameKey sprite;
    Tolm::NameKey waitAnime;
    Tolm::NameKey interfere;
    bool solve = true;
    Tolm::Vec2 pos;
    Tolm::Vec2 stride;  // x per column, y per row
    Tolm::Vec2 slant;   // x per row, y per column
    Tolm::Vec2 count;   // columns, rows, compared as floats
};

struct MapPlacement {
    Tolm::NameKey parent;
    int32_t align = 0;
    Tolm::Vec2 pos;
    float rot = 0.0f;  // radians
};

struct MapObjectData {
    Tolm::NameKey name;
    Tolm::NameKey sprite;
    Tolm::NameKey waitAnime;
    Tolm::NameKey crashAnime;
    Tolm::NameKey interfere;
    float decel = 0.0f;
    float gravity = 0.0f;
    float life = 1.0f;
    float defense = 0.0f;
    bool solve = true;
    float castRadius = 0.0f;   // 0 or less: the object never moves
    float groundAngle = 0.0f;  // radians from upright
    std::vector<std::unique_ptr<MapPlacement>> placements;
};

struct MapBGData {
    Tolm::NameKey sprite;
    Tolm::NameKey waitAnime;
    Tolm::Vec2 scrollSize;  // (0, 0): fixed on screen
};

struct MapPointData {
    Tolm::NameKey parent;
    int32_t align = 0;
    Tolm::Vec2 pos;
    float rot = 0.0f;       // radians
    int32_t direction = 0;  // 0 left, 1 right
};

class MapData {
public:
    MapData();
    ~MapData();
    MapData(const MapData&) = delete;
    MapData& operator=(const MapData&) = delete;

    // False (logged) when the file cannot be read, has no "Param", or its
    // "PlayerPoint" names no point: the world cannot place the player then.
    bool Load(const char* path, ResourceManager& resources);
    // The sections of an already read root; path names the file in the log.
    bool Read(const Tolm::Node& root, const char* path, ResourceManager& resources);

    const MapPointData* FindPoint(const Tolm::NameKey& key) const;
    // A file of the map's "Sprite" list, or null.
    const SpriteFrameFile* FindSpriteFrame(const Tolm::NameKey& key) const;
    const EffectFile* FindEffect(const Tolm::NameKey& key) const;

    // Left, top, right, bottom, whole numbers; all zero means no clamp.
    const Tolm::Rect& GetFieldRect() const { return fieldRect_; }
    const Tolm::NameKey& GetPlayerPoint() const { return playerPoint_; }
    float GetWaterTop() const { return waterTop_; }
    float GetWaterBottom() const { return waterBottom_; }
    // Null without a "Light" node.
    const MapLightData* GetLight() const { return light_.get(); }
    const std::vector<std::unique_ptr<MapGroundData>>& GetGrounds() const { return grounds_; }
    const std::vector<std::unique_ptr<MapObjectData>>& GetObjects() const { return objects_; }
    // The three maps iterate in key order, not file order.
    const Tolm::NameKeyMap<std::unique_ptr<MapBGData>>& GetBackgrounds() const { return backgrounds_; }
    const Tolm::NameKeyMap<std::unique_ptr<Tolm::ParamSet>>& GetAreas() const { return areas_; }
    const Tolm::NameKeyMap<std::unique_ptr<MapPointData>>& GetPoints() const { return points_; }
    const SpriteFrameContainer& GetSprites() const { return *sprites_; }
    const EffectContainer& GetEffects() const { return *effects_; }

private:
    friend class MapFileReader;

    Tolm::Rect fieldRect_;
    Tolm::NameKey playerPoint_;
    float waterTop_ = 0.0f;
    float waterBottom_ = 0.0f;
    std::unique_ptr<MapLightData> light_;
    std::vector<std::unique_ptr<MapGroundData>> grounds_;
    std::vector<std::unique_ptr<MapObjectData>> objects_;
    Tolm::NameKeyMap<std::unique_ptr<MapBGData>> backgrounds_;
    Tolm::NameKeyMap<std::unique_ptr<Tolm::ParamSet>> areas_;
    Tolm::NameKeyMap<std::unique_ptr<MapPointData>> points_;
    std::unique_ptr<EffectContainer> effects_;
    std::unique_ptr<SpriteFrameContainer> sprites_;
};

using MapResource = ResourceTemplate<MapData, ResourceType::Map>;

// Get-or-load of kind 3 with one more reference; null when the file failed.
MapResource* GetMapResource(ResourceManager& resources, const char* path);
