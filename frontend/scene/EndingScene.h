// EndingScene: the ending after the final mission's clear; "Exit" (or "Skip" once seen) fades out to the result.
#pragma once

#include <memory>

#include "frontend/scene/MenuScene.h"

class ScreenFade;

class EndingScene : public MenuScene {
public:
    // Keeps its own copy of the result.
    explicit EndingScene(const MissionResult& result);
    ~EndingScene() override;

    void Enter(Scene* previous) override;
    void Update() override;
    // "Exit", or "Skip" once the ending has been seen: music and screen fade out over 60 frames.
    void OnLayerNotify(MenuLayer* layer, const Tolm::NameKey& name, float param) override;

    const MissionResult& GetResult() const { return result_; }
    bool IsExiting() const { return exiting_; }
    const ScreenFade* GetFade() const { return fade_.get(); }

private:
    MissionResult result_;
    std::unique_ptr<ScreenFade> fade_;
    bool exiting_ = false;
    bool leaving_ = false;
};
