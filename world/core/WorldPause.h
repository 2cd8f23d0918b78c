// WorldPause (task 0): the pause menu, and the stop of every later task while the game is paused.
#pragma once

#include <memory>

#include "framework/menu/MenuListener.h"
#include "world/core/WorldTask.h"

class Menu;
class MenuData;

class WorldPause : public MenuListener, public WorldTask {
public:
    static constexpr int32_t kTaskId = kTaskPause;

    explicit WorldPause(World* world);
    // Effects run again: a mission left from the pause leaves them running.
    ~WorldPause() override;

    // Starts the menu at the window's centre; null leaves no menu. Never paused afterwards.
    void SetMenu(const MenuData* data);

    void Update() override;
    void Draw() override;
    bool BlocksLaterTasks() const override { return paused_; }

    // "Exit" at layer or object level ends the mission with "Exit".
    void OnLayerNotify(MenuLayer* layer, const Tolm::NameKey& name, float param) override;
    void OnObjectNotify(MenuObject* object, const Tolm::NameKey& name, float param) override;

    bool IsPaused() const { return paused_; }
    // Cancel held while paused.
    bool IsMenuHidden() const { return menuHidden_; }
    // Cancel and Ok held while paused: the HUD and radar draw nothing.
    bool IsHudHidden() const { return hudHidden_; }
    Menu* GetMenu() const { return menu_.get(); }

private:
    void OnMenuItem(const Tolm::NameKey& name);
    void SetEffectsRunning(bool running) const;

    std::unique_ptr<Menu> menu_;
    bool paused_ = false;
    bool menuHidden_ = false;
    bool hudHidden_ = false;
};
