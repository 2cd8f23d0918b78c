// ControllerManager: holds and polls the player's controller.
#include "world/core/ControllerManager.h"

#include <utility>

#include "framework/controller/Controller.h"
#include "framework/controller/ManualController.h"

// Owns at most one controller and polls it on each Update. Installing another destroys the one
// held, so a pointer from GetController must not be kept across SetController or
// CreateManualController.
ControllerManager::ControllerManager(World* world) : WorldTask(world, kTaskId) {}

ControllerManager::~ControllerManager() = default;

void ControllerManager::CreateManualController() {
    SetController(std::make_unique<ManualController>());
}

void ControllerManager::SetController(std::unique_ptr<Controller> controller) {
    controller_ = std::move(controller);
}

void ControllerManager::Update() {
    if (controller_ != nullptr) {
        controller_->Poll();
    }
}
