// MenuScene: loading and starting the scene's menu, its frame, and what every front-end scene reads of the game.
#include "frontend/scene/MenuScene.h"

#include "engine/graphics/Graphics.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "framework/app/GameRoot.h"
#include "framework/menu/Menu.h"
#include "framework/menu/MenuResource.h"
#include "framework/resource/ResourceManager.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/scene/Texts.h"
#include "world/core/WorldData.h"

namespace {

constexpr int kColorPass = 1;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr const char* kPlayerPath = "Data/Player/Player.ndx";
constexpr const char* kTutorialPath = "Data/Mission/Tutorial.ndx";

}  // namespace

MenuScene::MenuScene(const char* name, const char* menuPath) : Scene(name), menuPath_(menuPath) {}

MenuScene::~MenuScene() {
    DropMenu();
}

// The menu goes first because it was started on the data resource_ holds. Clearing the pointer
// keeps a second call, such as the destructor's after a re-entry, from releasing the same file
// twice.
void MenuScene::DropMenu() {
    menu_.reset();
    if (resource_ != nullptr) {
        resource_->Release();
        resource_ = nullptr;
    }
}

void MenuScene::EnterMenu() {
    DropMenu();
    GameRoot* root = GetGameRoot();
    ResourceManager* resources = root != nullptr ? root->GetResourceManager() : nullptr;
    resource_ = resources != nullptr ? GetMenuResource(*resources, menuPath_.c_str()) : nullptr;
    // A missing game root, a missing resource manager and a file without data all end in the same
    // log line. A resource whose data is null is still held, and the next DropMenu releases it.
    if (resource_ != nullptr && resource_->Get() != nullptr) {
        // menu_ is set before Start runs, so GetMenu and GetTopLayer already find the menu if
        // Start calls back into this scene.
        menu_ = std::make_unique<Menu>(this);
        menu_->Start(resource_->Get(), Tolm::kIdentityMatrix);
    } else {
        Tolm::WriteLog(scenetext::MenuLoadFailed, menuPath_.c_str());
    }
    ClearToBlack();
}

MenuScene::MenuState MenuScene::UpdateMenu() {
    if (menu_ == nullptr) {
        return MenuState::None;
    }
    menu_->Update();
    // Checked after the update, so the frame on which the menu finishes is not drawn here.
    // SelectScene draws that frame itself when it has no scene to go to.
    if (menu_->IsFinished()) {
        return MenuState::Finished;
    }
    menu_->Draw();
    return MenuState::Running;
}

MenuLayer* MenuScene::GetTopLayer() const {
    return menu_ != nullptr ? menu_->GetTopLayer() : nullptr;
}

void MenuScene::ClearToBlack() {
    if (Tolm::Graphics* graphics = Tolm::System::GetGraphics()) {
        graphics->SetClearColor(kColorPass, kOpaqueBlack);
    }
}

SaveData* MenuScene::GetSave() {
    GameRoot* root = GetGameRoot();
    return root != nullptr ? root->GetSaveData() : nullptr;
}

// Without save data the answer is no, which sends OpeningScene to the tutorial and makes it ignore
// "Exit".
bool MenuScene::HasProgress() {
    const SaveData* save = GetSave();
    return save != nullptr && save->HasProgress();
}

MissionSetup MenuScene::TutorialSetup() {
    // The tutorial gets a default loadout instead of the saved one, and is not marked as the last
    // mission.
    return MissionLaunch(kTutorialPath, false, CustomizeSlots());
}

MissionSetup MenuScene::MissionLaunch(const std::string& missionPath, bool last, const CustomizeSlots& loadout) {
    MissionSetup setup;
    setup.worldPath = kWorldFilePath;
    setup.playerPath = kPlayerPath;
    setup.missionPath = missionPath;
    setup.last = last;
    setup.loadout.Assign(loadout);
    return setup;
}
