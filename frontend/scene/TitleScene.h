// TitleScene: "Start" to mission selection (or the tutorial on a new game), "Exit" to quit.
#pragma once

#include "frontend/scene/MenuScene.h"

class TitleScene : public MenuScene {
public:
    TitleScene();

    void Enter(Scene* previous) override;
    void Update() override;
    void OnLayerNotify(MenuLayer* layer, const Tolm::NameKey& name, float param) override;
    void OnObjectNotify(MenuObject* object, const Tolm::NameKey& name, float param) override;

    const Tolm::NameKey& GetChosen() const { return chosen_; }

private:
    Tolm::NameKey chosen_;
};
