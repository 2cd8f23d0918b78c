// ResultScene: the debriefing filled once, the radar stepped and drawn over the menu each frame.
#include "frontend/scene/ResultScene.h"

#include "framework/menu/Menu.h"
#include "framework/menu/MenuObject.h"
#include "frontend/debriefing/DebriefingManager.h"
#include "frontend/debriefing/DebriefingRadar.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/scene/SelectScene.h"

// Both helpers are made here and not in Enter, so GetDebriefing and GetRadar can dereference them
// from the start.
ResultScene::ResultScene(const MissionResult& result)
    : MenuScene("Result", "Data/Menu/Debriefing.ndx"),
      debriefing_(std::make_unique<DebriefingManager>()),
      radar_(std::make_unique<DebriefingRadar>()) {
    result_.Copy(result);
}

ResultScene::~ResultScene() = default;

void ResultScene::Enter(Scene* /*previous*/) {
    EnterMenu();
    if (GetMenu() != nullptr) {
        const SaveData* save = GetSave();
        // Both helpers are given the address of the scene's own copy, not of the caller's result.
        // result_ is declared before them and so is destroyed after them. Without save data the
        // medal count shown starts from 0.
        debriefing_->Setup(GetTopLayer(), &result_, save != nullptr ? save->GetMedalNum() : 0);
        radar_->Setup(GetTopLayer(), &result_);
    }
    ClearToBlack();
}

void ResultScene::Update() {
    Menu* menu = GetMenu();
    if (menu == nullptr) {
        return;
    }
    menu->Update();
    // Leaves before the radar is stepped, because a finished menu has no top layer to hand to
    // Step.
    if (menu->IsFinished()) {
        Change(new SelectScene);
        return;
    }
    radar_->Step(GetTopLayer());
    menu->Draw();
    radar_->Draw();
}

void ResultScene::OnLayerNotify(MenuLayer* /*layer*/, const Tolm::NameKey& name, float /*param*/) {
    if (name.EqualsString("Play")) {
        radar_->SetPlaying(true);
    }
}

void ResultScene::OnObjectNotify(MenuObject* /*object*/, const Tolm::NameKey& name, float /*param*/) {
    // "Replay" resets the radar before running it, while "Play" runs it without a reset. "Pause"
    // is a toggle, so a second one resumes; "Stop" only halts, whatever the state was.
    if (name.EqualsString("Replay")) {
        radar_->Reset();
        radar_->SetPlaying(true);
    } else if (name.EqualsString("Pause")) {
        radar_->SetPlaying(!radar_->IsPlaying());
    } else if (name.EqualsString("Stop")) {
        radar_->SetPlaying(false);
    }
}

void ResultScene::OnValueChange(MenuObject* object) {
    if (object->GetBone().EqualsString("Speed")) {
        // The speed is the number held in word0 of the item's name key, not the item's position in
        // the list.
        radar_->SetSpeed(static_cast<int>(object->GetItemName().word0));
    }
}
