// MenuScene: the front-end screen that runs one menu file: the enter and update every front-end scene shares.
#pragma once

#include <memory>
#include <string>

#include "framework/menu/MenuListener.h"
#include "framework/scene/Scene.h"
#include "world/mission/MissionRecords.h"

class Menu;
class MenuResource;
class SaveData;

class MenuScene : public Scene, public MenuListener {
public:
    // The menu runs its close actions, then its file is released.
    ~MenuScene() override;

    Menu* GetMenu() const { return menu_.get(); }
    const std::string& GetMenuPath() const { return menuPath_; }

protected:
    enum class MenuState {
        None,      // the menu file did not load: the screen does nothing
        Running,   // updated and drawn this frame
        Finished,  // every layer closed: drawn only if the scene says so
    };

    MenuScene(const char* name, const char* menuPath);

    // Loads the menu file (a file held from an earlier enter is released first) and starts its
    // menu with this scene listening; a file that does not load is logged and leaves no menu.
    // Then the colour pass clears to opaque black.
    void EnterMenu();
    // Menu::Update, then Menu::Draw while the menu runs.
    MenuState UpdateMenu();
    // The menu's top layer; null without a menu or once it has finished.
    MenuLayer* GetTopLayer() const;

    // The colour pass clears to opaque black, whatever the menu file said.
    static void ClearToBlack();
    // The game's save data; null without one.
    static SaveData* GetSave();
    // Some mission has ended "Clear" or "GameOver" at least once.
    static bool HasProgress();
    // The launch record of the tutorial mission.
    static MissionSetup TutorialSetup();
    // The launch record of a mission, with the standard world and player files.
    static MissionSetup MissionLaunch(const std::string& missionPath, bool last, const CustomizeSlots& loadout);

private:
    void DropMenu();

    std::string menuPath_;
    MenuResource* resource_ = nullptr;
    std::unique_ptr<Menu> menu_;
};
