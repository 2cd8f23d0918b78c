// ResultScene: the debriefing of a mission: its result texts and the replay on the radar, then selection.
#pragma once

#include <memory>

#include "frontend/scene/MenuScene.h"

class DebriefingManager;
class DebriefingRadar;

class ResultScene : public MenuScene {
public:
    // Keeps its own copy of the result.
    explicit ResultScene(const MissionResult& result);
    ~ResultScene() override;

    void Enter(Scene* previous) override;
    void Update() override;

    // "Play": the replay runs.
    void OnLayerNotify(MenuLayer* layer, const Tolm::NameKey& name, float param) override;
    // "Replay", "Pause", "Stop".
    void OnObjectNotify(MenuObject* object, const Tolm::NameKey& name, float param) override;
    // The "Speed" combo: frames read per step.
    void OnValueChange(MenuObject* object) override;

    const MissionResult& GetResult() const { return result_; }
    DebriefingManager& GetDebriefing() const { return *debriefing_; }
    DebriefingRadar& GetRadar() const { return *radar_; }

private:
    MissionResult result_;
    std::unique_ptr<DebriefingManager> debriefing_;
    std::unique_ptr<DebriefingRadar> radar_;
};
