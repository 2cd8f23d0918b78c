// PlayerData (kind 4): the player file: the craft's unit, the HUD menu, the control's camera, the HUD and radar layout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/NameKey.h"
#include "engine/math/Color.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceHolder.h"
#include "framework/spriteframe/SpriteFrameResource.h"
#include "world/camera/CameraParam.h"
#include "world/unit/UnitResource.h"

namespace Tolm {
class Node;
}
class MenuData;
class MenuResource;
class ResourceManager;
class SpriteFrameFile;
class UnitData;

struct PlayerParam {
    float turnWidth = 0.0f;           // aim distance across the craft beyond which it turns
    float longRangeMoveSpeed = 0.0f;  // move factor in long-range mode; the file's default is 1
    std::string unitPath;
    std::string fePath;  // the HUD menu
};

struct PlayerCameraParam {
    float zoomMax = 0.0f;
    float zoomStartRange = 0.0f;
    float zoomEndRange = 0.0f;
    float offsetMax = 0.0f;  // share of the aim vector added to the camera target
};

struct PlayerIndicateData {
    Tolm::NameKey feLayer;
    Tolm::NameKey bodyLayer;
    Tolm::NameKey cameraLayer;
    Tolm::NameKey longOpenAnime;
    Tolm::NameKey longCloseAnime;
    int32_t attackSubCameraTime = 0;  // frames
    CameraParam feCamera;
    CameraParam eventCamera;
};

struct PlayerRadarData {
    Tolm::NameKey layer;
    Tolm::NameKey layoutBone;
    Tolm::NameKey spinBone;
    Tolm::NameKey cursorSpinBone;
    Tolm::NameKey parentBone;
    float rayLength = 0.0f;
    float rayRadius = 0.0f;
    int32_t rotSpeed = 1;  // sweep rays per frame, one degree apart
    float longRayLength = 0.0f;
    int32_t targetTime = 0;  // frames
    float targetSize = 1.0f;
    int32_t targetPhase = 0;  // draw priority
    int32_t fireTargetTime = 0;
    float fireTargetSize = 0.0f;
    Tolm::Color groundColor = Tolm::kColorBlack;
    Tolm::Color objColor = Tolm::kColorBlack;
    Tolm::Color friendColor = Tolm::kColorBlack;
    Tolm::Color enemyColor = Tolm::kColorBlack;
    Tolm::Color airEnemyColor = Tolm::kColorBlack;
    Tolm::Color fireColor = Tolm::kColorBlack;
};

class PlayerData {
public:
    PlayerData();
    // The sprites first, then the HUD menu, then the unit.
    ~PlayerData();
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // False (logged) when the file cannot be read or lacks "Param", "Camera", "Indicate" or
    // "Radar". A unit or menu that does not load leaves that part null (logged).
    bool Load(const char* path, ResourceManager& resources);
    bool Read(const Tolm::Node& root, const char* path, ResourceManager& resources);

    const PlayerParam& GetParam() const { return param_; }
    const PlayerCameraParam& GetCamera() const { return camera_; }
    const PlayerIndicateData& GetIndicate() const { return indicate_; }
    const PlayerRadarData& GetRadar() const { return radar_; }
    // Null when the unit path is empty or did not load.
    const UnitData* GetUnitData() const;
    // Null when the HUD menu path is empty or did not load.
    const MenuData* GetFEMenuData() const;
    // A file of the "Sprite" list, or null.
    const SpriteFrameFile* FindSpriteFrame(const Tolm::NameKey& key) const;

private:
    friend class PlayerFileReader;

    PlayerParam param_;
    PlayerCameraParam camera_;
    PlayerIndicateData indicate_;
    PlayerRadarData radar_;
    ResourceHolder<UnitResource> unit_;
    ResourceHolder<MenuResource> menu_;
    std::unique_ptr<SpriteFrameContainer> sprites_;
};

using PlayerResource = ResourceTemplate<PlayerData, ResourceType::Player>;

// Get-or-load of kind 4 with one more reference; null when the file failed.
PlayerResource* GetPlayerResource(ResourceManager& resources, const char* path);
