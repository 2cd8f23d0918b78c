// OpeningScene: the first screen; on to the title, or into the tutorial when nothing has been played yet.
#pragma once

#include "frontend/scene/MenuScene.h"

class OpeningScene : public MenuScene {
public:
    OpeningScene();

    void Enter(Scene* previous) override;
    void Update() override;
    // "Exit" cuts the opening short once the game has progress.
    void OnLayerNotify(MenuLayer* layer, const Tolm::NameKey& name, float param) override;
};
