// TitleScene: what the closed title menu's last notification chose.
#include "frontend/scene/TitleScene.h"

#include "framework/menu/Menu.h"
#include "frontend/scene/SelectScene.h"
#include "frontend/scene/WorldScene.h"

// Keeps the name from the latest layer or object notification and acts on it only once the menu
// reports Finished, so a later notification replaces an earlier one.
TitleScene::TitleScene() : MenuScene("Title", "Data/Menu/Title.ndx") {}

void TitleScene::Enter(Scene* /*previous*/) {
    EnterMenu();
    // Cleared on entry, so that a choice left from an earlier visit cannot start a game or quit.
    chosen_ = Tolm::NameKey();
}

void TitleScene::Update() {
    if (UpdateMenu() != MenuState::Finished) {
        return;
    }
    if (chosen_.EqualsString("Start")) {
        if (HasProgress()) {
            Change(new SelectScene);
        } else {
            Change(new WorldScene(TutorialSetup()));
        }
    } else if (chosen_.EqualsString("Exit")) {
        Quit();
    } else {
        GetMenu()->Draw();
    }
}

void TitleScene::OnLayerNotify(MenuLayer* /*layer*/, const Tolm::NameKey& name, float /*param*/) {
    chosen_ = name;
}

void TitleScene::OnObjectNotify(MenuObject* /*object*/, const Tolm::NameKey& name, float /*param*/) {
    chosen_ = name;
}
