// WorldData: reading the world file and its resource kind.
#include "world/core/WorldData.h"

#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "world/core/Texts.h"

// The container exists from construction on, so GetMenus and FindPauseMenu can dereference menus_
// before any load.
WorldData::WorldData() : menus_(std::make_unique<MenuContainer>()) {}

WorldData::~WorldData() = default;

bool WorldData::Load(const char* path, ResourceManager& resources) {
    Tolm::Node root;
    // Either failure returns before Read, so whatever an earlier load stored is left untouched.
    if (path == nullptr || !root.Load(path)) {
        Tolm::WriteLog(worldtext::WorldLoadFailed, path != nullptr ? path : "");
        return false;
    }
    Read(root, path, resources);
    return true;
}

void WorldData::Read(const Tolm::Node& root, const char* path, ResourceManager& resources) {
    const char* name = path != nullptr ? path : "";
    // Both sections are expected; without one the world still runs on the defaults.
    const Tolm::Node* param = root.FindChild("Param");
    if (param == nullptr) {
        Tolm::WriteLog(worldtext::WorldNoParam, name);
    }
    pauseMenu_ = Tolm::AttrKey(param, "PauseMenu");
    const Tolm::Node* camera = root.FindChild("Camera");
    if (camera == nullptr) {
        Tolm::WriteLog(worldtext::WorldNoCamera, name);
    }
    // Starting from a fresh CameraParam keeps a second Read from carrying over the previous file's
    // camera values.
    camera_ = CameraParam();
    camera_.Read(camera);
    // The old container is destroyed here, so a reference taken from GetMenus must not be held
    // across another Read.
    menus_ = std::make_unique<MenuContainer>();
    menus_->Load(root.FindChild("Menu"), &resources);
}

const MenuData* WorldData::FindPauseMenu() const {
    // A zero key means the file named no pause menu; the null result is what WorldPause::SetMenu
    // takes as "no menu".
    return pauseMenu_.IsZero() ? nullptr : menus_->FindPayload(pauseMenu_);
}

WorldResource* GetWorldResource(ResourceManager& resources, const char* path) {
    return resources.GetResource<WorldResource>(path);
}
