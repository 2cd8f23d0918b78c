// OpeningScene: the opening menu, cut short by "Exit" only once some mission has been flown.
#include "frontend/scene/OpeningScene.h"

#include "framework/menu/MenuLayer.h"
#include "frontend/scene/TitleScene.h"
#include "frontend/scene/WorldScene.h"

OpeningScene::OpeningScene() : MenuScene("Opening", "Data/Menu/Opening.ndx") {}

void OpeningScene::Enter(Scene* /*previous*/) {
    EnterMenu();
}

void OpeningScene::Update() {
    if (UpdateMenu() != MenuState::Finished) {
        return;
    }
    if (HasProgress()) {
        Change(new TitleScene);
    } else {
        Change(new WorldScene(TutorialSetup()));
    }
}

void OpeningScene::OnLayerNotify(MenuLayer* layer, const Tolm::NameKey& name, float /*param*/) {
    if (name.EqualsString("Exit") && HasProgress()) {
        layer->Close();
    }
}
