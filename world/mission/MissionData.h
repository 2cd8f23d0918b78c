// MissionData (kind 2): one mission's script: its map, grading thresholds, enemies, event program, telops and talk.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/NameKey.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceHolder.h"
#include "framework/spriteframe/SpriteFrameResource.h"
#include "framework/state/StateTable.h"
#include "world/enemy/EnemyData.h"
#include "world/map/MapData.h"

namespace Tolm {
class Node;
}
class ResourceManager;
class SpriteFrameFile;

struct TelopData {
    Tolm::NameKey sprite;
    Tolm::NameKey anime;
    Tolm::NameKey closeAnime;  // zero: it vanishes at once
    Tolm::Vec2 pos;            // offset from the window's centre
    bool skip = false;         // any menu key may close it
    int32_t skipTime = 0;      // frames before a key may
    int32_t time = 0;          // frames until it closes by itself; 0 never
    bool animeEndClose = false;
};

struct TalkData {
    Tolm::NameKey telop;  // the telop used as the talk window
    Tolm::NameKey talkerBone;
    Tolm::NameKey textBone;
    Tolm::Color talkerColor = Tolm::kColorBlack;
    int32_t interval = 0;  // frames per typed character
    int32_t wait = 0;      // frames a finished text stays
};

// Grades are reached at or above these rates; 0 is always reached.
struct MissionThresholds {
    float lifeFull = 0.0f;
    float lifeHalf = 0.0f;
    float fuelFull = 0.0f;
    float fuelHalf = 0.0f;
    float hitFull = 0.0f;
    float hitHalf = 0.0f;
};

class MissionData {
public:
    MissionData();
    ~MissionData();
    MissionData(const MissionData&) = delete;
    MissionData& operator=(const MissionData&) = delete;

    // False (logged) when the file cannot be read, lacks "Param" or
    // "Evaluation", or its map does not load: a mission cannot run without them.
    bool Load(const char* path, ResourceManager& resources);
    bool Read(const Tolm::Node& root, const char* path, ResourceManager& resources);

    // The enemy file of that key (the first 8 characters of its base name), or null.
    const EnemyData* FindEnemy(const Tolm::NameKey& key) const;
    const TelopData* FindTelopData(const Tolm::NameKey& key) const;
    // A file of the mission's "Sprite" list, or null.
    const SpriteFrameFile* FindSpriteFrame(const Tolm::NameKey& key) const;

    const std::string& GetMapPath() const { return mapPath_; }
    const MissionThresholds& GetThresholds() const { return thresholds_; }
    // Null only when the load failed.
    const MapData* GetMapData() const { return map_ ? map_->Get() : nullptr; }
    // The enemy files of "Enemy", one per key; a file that did not load is left out (logged).
    const EnemyContainer& GetEnemies() const { return *enemies_; }
    const StateTable& GetStateTable() const { return *states_; }
    const Tolm::NameKeyMap<std::unique_ptr<TelopData>>& GetTelops() const { return telops_; }
    const TalkData& GetTalk() const { return talk_; }
    const SpriteFrameContainer& GetSprites() const { return *sprites_; }

private:
    friend class MissionFileReader;

    std::string mapPath_;
    MissionThresholds thresholds_;
    ResourceHolder<MapResource> map_;
    std::unique_ptr<EnemyContainer> enemies_;
    std::unique_ptr<StateTable> states_;
    Tolm::NameKeyMap<std::unique_ptr<TelopData>> telops_;
    TalkData talk_;
    std::unique_ptr<SpriteFrameContainer> sprites_;
};

using MissionResource = ResourceTemplate<MissionData, ResourceType::Mission>;

// Get-or-load of kind 2 with one more reference; null when the file failed.
MissionResource* GetMissionResource(ResourceManager& resources, const char* path);
