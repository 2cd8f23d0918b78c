// SelectScene: mission selection with the customize and technology pages; "Start" flies the chosen mission.
#pragma once

#include <memory>
#include <string>

#include "frontend/scene/MenuScene.h"

class MissionSelector;
class SelectCustomize;
class TechnologyPage;
class TechnologyTable;

class SelectScene : public MenuScene {
public:
    SelectScene();
    ~SelectScene() override;

    // Preselects the mission the previous scene flew or showed (or the one chosen last time,
    // from the title), sets up the pages and writes the save file.
    void Enter(Scene* previous) override;
    void Update() override;

    void OnLayerOpen(MenuLayer* layer) override;
    void OnLayerNotify(MenuLayer* layer, const Tolm::NameKey& name, float param) override;
    void OnObjectNotify(MenuObject* object, const Tolm::NameKey& name, float param) override;
    void OnValueChange(MenuObject* object) override;
    void OnMouseOver(MenuLayer* layer, const MenuMouseInfo& info) override;

    const Tolm::NameKey& GetChosen() const { return chosen_; }
    // Null without save data.
    MissionSelector* GetMissions() const { return missions_.get(); }
    SelectCustomize* GetCustomize() const { return customize_.get(); }
    TechnologyPage* GetTechnologyPage() const { return technologyPage_.get(); }
    TechnologyTable* GetTechnology() const { return technology_.get(); }

private:
    // The name of the top layer; zero without one.
    Tolm::NameKey TopName() const;
    void Launch();

    Tolm::NameKey chosen_;
    // The customize pages and the technology page point into the table: it goes last.
    std::unique_ptr<TechnologyTable> technology_;
    std::unique_ptr<MissionSelector> missions_;
    std::unique_ptr<SelectCustomize> customize_;
    std::unique_ptr<TechnologyPage> technologyPage_;
};
