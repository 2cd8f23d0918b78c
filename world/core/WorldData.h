// WorldData (kind 1): the world file: the pause menu's key, the main camera and the world's menus.
#pragma once

#include <memory>

#include "engine/core/NameKey.h"
#include "framework/menu/MenuResource.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceContainer.h"
#include "world/camera/CameraParam.h"

namespace Tolm {
class Node;
}

using MenuContainer = ResourceContainer<MenuResource>;

inline constexpr const char* kWorldFilePath = "Data/World/World.ndx";

class WorldData {
public:
    WorldData();
    ~WorldData();
    WorldData(const WorldData&) = delete;
    WorldData& operator=(const WorldData&) = delete;

    // False when the node file cannot be read. A missing "Param" or "Camera" reads the
    // defaults (logged); the menus load through resources.
    bool Load(const char* path, ResourceManager& resources);
    // The same from a read tree; the path names the file in the log.
    void Read(const Tolm::Node& root, const char* path, ResourceManager& resources);

    const Tolm::NameKey& GetPauseMenuKey() const { return pauseMenu_; }
    const CameraParam& GetCameraParam() const { return camera_; }
    const MenuContainer& GetMenus() const { return *menus_; }
    // The menu held under the pause menu key; null when there is none.
    const MenuData* FindPauseMenu() const;

private:
    Tolm::NameKey pauseMenu_;
    CameraParam camera_;
    std::unique_ptr<MenuContainer> menus_;
};

using WorldResource = ResourceTemplate<WorldData, ResourceType::World>;

// Get-or-load of kind 1: one more reference, or null when the file cannot be read.
WorldResource* GetWorldResource(ResourceManager& resources, const char* path);
