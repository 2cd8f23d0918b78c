// WorldPause: pausing on the Pause key, the held-key views of the frozen scene, and the menu's "Exit".
#include "world/core/WorldPause.h"

#include "engine/input/InputMode.h"
#include "engine/math/Matrix.h"
#include "framework/config/ControllerConfig.h"
#include "framework/controller/MenuInput.h"
#include "framework/effect/EffectManager.h"
#include "framework/menu/Menu.h"
#include "world/core/World.h"

WorldPause::WorldPause(World* world) : WorldTask(world, kTaskId) {}

WorldPause::~WorldPause() {
    // A mission left from the pause leaves effects running for the next scene.
    SetEffectsRunning(true);
    menu_.reset();
}

void WorldPause::SetMenu(const MenuData* data) {
    menu_.reset();
    paused_ = false;
    if (data == nullptr) {
        return;
    }
    const WorldContext& context = world_->GetContext();
    menu_ = std::make_unique<Menu>(this);
    menu_->Start(data, Tolm::Matrix::Translation(context.GetWindowWidth() * 0.5f, context.GetWindowHeight() * 0.5f));
}

void WorldPause::Update() {
    if (!menuHidden_ && menu_ != nullptr) {
        menu_->Update();
    }
    // The key is ignored while the world fades in or out.
    if (world_->IsFading()) {
        return;
    }
    const MenuInput input;
    // Without a menu nothing could end the pause, so there is none.
    if (!paused_ && menu_ != nullptr && input.IsKey(kMenuPause, Tolm::kInputPressed)) {
        paused_ = true;
        menu_->OpenLayer(Tolm::NameKey("Main"));
        SetEffectsRunning(false);
        world_->GetContext().SetClipCursor(false);
    }
    if (!paused_) {
        return;
    }
    menuHidden_ = input.IsKey(kMenuCancel, Tolm::kInputHeld);
    hudHidden_ = menuHidden_ && input.IsKey(kMenuOk, Tolm::kInputHeld);
    if (!menuHidden_ && menu_ != nullptr && menu_->IsFinished()) {
        paused_ = false;
        SetEffectsRunning(true);
        world_->GetContext().SetClipCursor(true);
    }
}

void WorldPause::Draw() {
    if (!menuHidden_ && menu_ != nullptr) {
        menu_->Draw();
    }
}

void WorldPause::OnLayerNotify(MenuLayer* /*layer*/, const Tolm::NameKey& name, float /*param*/) {
    OnMenuItem(name);
}

void WorldPause::OnObjectNotify(MenuObject* /*object*/, const Tolm::NameKey& name, float /*param*/) {
    OnMenuItem(name);
}

void WorldPause::OnMenuItem(const Tolm::NameKey& name) {
    if (name == Tolm::NameKey("Exit")) {
        world_->Exit(name);
    }
}

void WorldPause::SetEffectsRunning(bool running) const {
    if (EffectManager* effects = world_->GetContext().effects) {
        effects->SetUpdateEnabled(running);
    }
}
