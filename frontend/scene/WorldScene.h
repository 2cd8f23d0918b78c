// WorldScene: one mission from its launch record to its end, and the result saved when it ended "Clear" or "GameOver".
#pragma once

#include <memory>

#include "framework/scene/Scene.h"
#include "world/core/World.h"
#include "world/core/WorldData.h"
#include "world/mission/MissionRecords.h"

class WorldScene : public Scene {
public:
    explicit WorldScene(const MissionSetup& setup);
    // The world goes first, then its world file.
    ~WorldScene() override;

    // Loads the world file and starts the mission; when either fails the mission is left at
    // once for selection (logged), nothing saved.
    void Enter(Scene* previous) override;
    void Update() override;

    // The world reads the launch record through this copy for its whole life.
    const MissionSetup& GetSetup() const { return setup_; }
    // Null before the enter or when the mission could not start.
    World* GetWorld() const { return world_.get(); }

private:
    // Every effect goes: the mission's effects end with the mission.
    static void ClearEffects();
    void StoreResult(const Tolm::NameKey& exitCode);

    WorldResource* resource_ = nullptr;
    std::unique_ptr<World> world_;
    MissionSetup setup_;
    bool leaving_ = false;
};
