// EnemyData (kind 5): one kind of enemy as its file describes it: its unit, marker, ranges, sensor and program.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/NameKey.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceContainer.h"
#include "framework/resource/ResourceHolder.h"
#include "framework/spriteframe/SpriteFrameResource.h"
#include "framework/state/StateTable.h"
#include "world/unit/UnitResource.h"

namespace Tolm {
class Node;
}
class ResourceManager;
class SpriteFrameFile;
class UnitData;

// The sensor that finds a target; angles in radians.
struct EnemySensorData {
    float offsetAngle = 0.0f;  // turns the forward direction
    float frontRange = 0.0f;   // reach straight ahead
    float backRange = 0.0f;    // reach straight behind
    float frontAngle = 0.0f;   // half-angle of the full front reach
    float backAngle = 0.0f;    // half-angle beyond which the back reach holds
    float loseRange = 0.0f;    // a held target farther than this is lost; 0 or less never
};

// Caution levels: "None" 0, "Warning" 1, "Danger" 2.
inline constexpr int32_t kCautionNone = 0;
inline constexpr int32_t kCautionWarning = 1;
inline constexpr int32_t kCautionDanger = 2;
// The level of a name; 0 for a name not in the table.
int32_t CautionLevelFromName(const Tolm::NameKey& name);
// The name of level 0, 1 or 2 (the marker's anime); the zero key for any other.
Tolm::NameKey CautionLevelName(int32_t level);

class EnemyData {
public:
    EnemyData();
    ~EnemyData();
    EnemyData(const EnemyData&) = delete;
    EnemyData& operator=(const EnemyData&) = delete;

    // False (logged) when the file cannot be read, lacks "Param", or names a unit
    // that does not load: an enemy without its body cannot be spawned.
    bool Load(const char* path, ResourceManager& resources);
    bool Read(const Tolm::Node& root, const char* path, ResourceManager& resources);

    const std::string& GetUnitPath() const { return unitPath_; }
    const std::string& GetMarkerPath() const { return markerPath_; }
    // "SenceRange": attacks of the other side within it are noticed; 0 or less never.
    float GetSenseRange() const { return senseRange_; }
    float GetAlarmRange() const { return alarmRange_; }
    // Null without a "Search" node.
    const EnemySensorData* GetSensorData() const { return sensor_.get(); }
    const StateTable& GetStateTable() const { return *states_; }
    // Null without a unit resource.
    const UnitData* GetUnitData() const;
    // Null without a marker.
    const SpriteFrameFile* GetMarker() const;

private:
    friend class EnemyFileReader;

    std::string unitPath_;
    std::string markerPath_;
    float senseRange_ = 0.0f;
    float alarmRange_ = 0.0f;
    std::unique_ptr<EnemySensorData> sensor_;
    std::unique_ptr<StateTable> states_;
    ResourceHolder<UnitResource> unit_;
    ResourceHolder<SpriteFrameResource> marker_;
};

using EnemyResource = ResourceTemplate<EnemyData, ResourceType::Enemy>;

// Get-or-load of kind 5 with one more reference; null when the file failed.
EnemyResource* GetEnemyResource(ResourceManager& resources, const char* path);

// A mission's enemy files by the key of their base names, one reference each.
using EnemyContainer = ResourceContainer<EnemyResource>;
