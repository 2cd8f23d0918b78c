// SelectScene: the preselection, the pages on the menu's layers, the listener routing and the launch.
#include "frontend/scene/SelectScene.h"

#include "engine/system/Log.h"
#include "framework/app/GameRoot.h"
#include "framework/menu/Menu.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuObject.h"
#include "frontend/customize/SelectCustomize.h"
#include "frontend/mission_list/MissionSelector.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/scene/ResultScene.h"
#include "frontend/scene/Texts.h"
#include "frontend/scene/TitleScene.h"
#include "frontend/scene/WorldScene.h"
#include "frontend/technology/TechnologyPage.h"
#include "frontend/technology/TechnologyTable.h"

SelectScene::SelectScene() : MenuScene("Select", "Data/Menu/SelectMenu.ndx") {}

SelectScene::~SelectScene() {
    // Users go before what they use: the technology page was given pointers to customize_ and
    // technology_, and customize_ one to technology_. Resetting by hand keeps this order whatever
    // the order of the member declarations.
    technologyPage_.reset();
    customize_.reset();
    missions_.reset();
    technology_.reset();
}

void SelectScene::Enter(Scene* previous) {
    // The same order as in the destructor, and ahead of EnterMenu, which drops the old menu whose
    // layers the pages were loaded on.
    technologyPage_.reset();
    customize_.reset();
    missions_.reset();
    technology_.reset();
    EnterMenu();
    // Forgets the last visit's choice; a leftover "Start" would launch a mission as soon as the
    // new menu finished.
    chosen_ = Tolm::NameKey();
    SaveData* save = GetSave();
    if (save == nullptr) {
        // The pages stay null from here on, which is why the listener methods and Launch test for
        // them.
        return;
    }

    std::string path;
    bool fromClear = false;
    // The scene's name decides the casts below, so a scene named "World" must be a WorldScene and
    // one named "Result" a ResultScene. Coming from another scene, or from none, leaves the path
    // empty.
    const Tolm::NameKey from = previous != nullptr ? previous->GetName() : Tolm::NameKey();
    if (from.EqualsString("World")) {
        path = static_cast<WorldScene*>(previous)->GetSetup().missionPath;
    } else if (from.EqualsString("Result")) {
        const MissionResult& result = static_cast<ResultScene*>(previous)->GetResult();
        path = result.missionPath;
        // Set only on the way back from a result; a return straight from the world preselects the
        // same mission without it.
        fromClear = result.cleared;
    } else if (from.EqualsString("Title")) {
        path = save->GetSelectMission();
    }

    // Without a menu every page still sets up, showing nothing.
    MenuLayer* top = GetTopLayer();
    // Built in order of dependence: the table is loaded before customize_ and the technology page
    // receive pointers to it.
    technology_ = std::make_unique<TechnologyTable>(*save);
    technology_->Load();
    missions_ = std::make_unique<MissionSelector>(*save);
    missions_->Setup(top, path, fromClear);
    GameRoot* root = GetGameRoot();
    // The root needs no test here, since GetSave returns save data only when there is a root.
    customize_ = std::make_unique<SelectCustomize>(technology_.get(), *root->GetResourceManager());
    customize_->Load(top, save->GetCustomize());
    technologyPage_ = std::make_unique<TechnologyPage>(technology_.get(), customize_.get(), *save);
    technologyPage_->Load(top);
    ClearToBlack();

    // The save file is written every time selection is entered; with no mission open the
    // mission chosen last time stays chosen.
    if (const MissionEntry* selected = missions_->GetSelected()) {
        save->SetSelectMission(selected->path);
    }
    save->Save();
}

void SelectScene::Update() {
    if (UpdateMenu() != MenuState::Finished) {
        return;
    }
    // chosen_ holds the last name notified before the layers closed. With another name there the
    // scene stays, and draws the finished menu because UpdateMenu did not.
    if (chosen_.EqualsString("Start")) {
        Launch();
    } else if (chosen_.EqualsString("Exit")) {
        Change(new TitleScene);
    } else {
        GetMenu()->Draw();
    }
}

void SelectScene::Launch() {
    SaveData* save = GetSave();
    // missions_ is null when Enter found no save data.
    const MissionEntry* selected = missions_ != nullptr ? missions_->GetSelected() : nullptr;
    if (save == nullptr || selected == nullptr) {
        // Nothing to fly: back to the title rather than a screen without a way on.
        Tolm::WriteLog("%s", scenetext::NoMissionToStart);
        Change(new TitleScene);
        return;
    }
    // customize_ needs no test: a selected mission means that missions_ exists, and Enter creates
    // both in the same pass.
    const MissionSetup setup = MissionLaunch(selected->path, selected->last, customize_->GetLoadout());
    // Mission and loadout are written before the scene changes, so they are kept however the
    // flight ends. Enter reads them back, the mission when coming from the title and the loadout
    // each time the pages are built.
    save->SetSelectMission(setup.missionPath);
    save->SetCustomize(setup.loadout);
    save->Save();
    Change(new WorldScene(setup));
}

// Gives an empty key without a menu or once it has finished, so the name tests in the callers fail
// without a null check of their own.
Tolm::NameKey SelectScene::TopName() const {
    MenuLayer* top = GetTopLayer();
    return top != nullptr ? top->GetName() : Tolm::NameKey();
}

void SelectScene::OnLayerOpen(MenuLayer* layer) {
    // The pages do not exist yet while EnterMenu runs, so a layer opened during the menu's start
    // is passed over.
    if (customize_ == nullptr || technologyPage_ == nullptr) {
        return;
    }
    const Tolm::NameKey& name = layer->GetName();
    if (name.EqualsString("Weapon")) {
        // The page receives the last notified name, so a notification meant for it has to arrive
        // before the layer opens.
        customize_->OpenWeaponPage(layer, chosen_);
    } else if (name.EqualsString("Equip")) {
        customize_->OpenEquipPage(layer, chosen_);
    } else if (name.EqualsString("Tech")) {
        technologyPage_->ShowTechPage(layer);
    } else if (name.EqualsString("TechConf")) {
        technologyPage_->ShowConfirm(layer);
    }
}

void SelectScene::OnLayerNotify(MenuLayer* /*layer*/, const Tolm::NameKey& name, float /*param*/) {
    // Only remembered here; Update acts on it when the menu has finished.
    chosen_ = name;
}

void SelectScene::OnObjectNotify(MenuObject* object, const Tolm::NameKey& name, float /*param*/) {
    // Stored before the page test, so that "Start" and "Exit" still work when there are no pages.
    chosen_ = name;
    if (technologyPage_ == nullptr) {
        return;
    }
    if (name.EqualsString("Up")) {
        technologyPage_->OnUp(object->GetLayer(), object->GetBone());
    } else if (name.EqualsString("View")) {
        // The last argument tells this explicit request from the hover in OnMouseOver, which
        // passes false.
        technologyPage_->OnView(object->GetLayer(), object->GetBone(), true);
    } else if (name.EqualsString("Upgrade")) {
        technologyPage_->Upgrade(object->GetLayer());
    }
}

void SelectScene::OnValueChange(MenuObject* object) {
    if (customize_ == nullptr || missions_ == nullptr) {
        return;
    }
    // Routed by the layer on top, not by the layer the object belongs to.
    const Tolm::NameKey top = TopName();
    if (top.EqualsString("Weapon")) {
        customize_->SelectWeapon(object->GetLayer(), object->GetIndex());
    } else if (top.EqualsString("Equip")) {
        customize_->SelectEquip(object->GetLayer(), object->GetIndex());
    } else if (top.EqualsString("Top")) {
        missions_->OnListMoved(GetTopLayer(), object->GetBone(), object->GetIndex());
    }
}

void SelectScene::OnMouseOver(MenuLayer* layer, const MenuMouseInfo& info) {
    // Hovering counts only while "Tech" itself is on top; with "TechConf" open over it, the view
    // stays as it was.
    if (technologyPage_ != nullptr && TopName().EqualsString("Tech")) {
        technologyPage_->OnView(layer, info.object, false);
    }
}
