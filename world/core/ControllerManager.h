// ControllerManager (task 1): polls the player's controller once per frame, before any task reads it.
#pragma once

#include <memory>

#include "world/core/WorldTask.h"

class Controller;

class ControllerManager : public WorldTask {
public:
    static constexpr int32_t kTaskId = kTaskController;

    explicit ControllerManager(World* world);
    ~ControllerManager() override;

    // A new keyboard-and-pad controller in place of the one held.
    void CreateManualController();
    // Installs any controller (a replay's or a test's script) in place of the one held.
    void SetController(std::unique_ptr<Controller> controller);
    // Null until a controller is installed.
    Controller* GetController() const { return controller_.get(); }

    void Update() override;
    void Draw() override {}

private:
    std::unique_ptr<Controller> controller_;
};
