// Player (task 7): the craft under the player's control, its loadout, control, HUD, lock-on and radar.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/NameKey.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vec2.h"
#include "world/attack/ShotWatcher.h"
#include "world/core/WorldTask.h"
#include "world/equip/EquipResource.h"
#include "world/evaluation/EvaluatedPlayer.h"
#include "world/weapon/WeaponResource.h"

class ParamChain;
class PlayerControl;
class PlayerData;
class PlayerIndicator;
class PlayerLockOn;
class PlayerRadar;
class Unit;
struct CustomizeSlots;

class Player : public WorldTask, public EvaluatedPlayer, public ShotWatcher {
public:
    static constexpr int32_t kTaskId = kTaskPlayer;
    static constexpr int32_t kSlotCount = 3;
    // The player's units go in this group of the unit manager (enemies use 0).
    static constexpr int32_t kUnitGroup = 10;

    // Where the mouse is, in the main view's logical pixels (1024 by 768 in the game).
    using PointerSource = std::function<Tolm::Vec2()>;

    explicit Player(World* world);
    // The control first, then the containers, the modifier chain, the radar, the lock-on and the HUD;
    // the unit stays with the unit manager.
    ~Player() override;

    // Once, from World::Start: the craft from the player file, the loadout (an empty one keeps the
    // unit file's own mounts), the control and the companions. Null data sets nothing up.
    void Setup(const PlayerData* data, const CustomizeSlots* slots, const Tolm::Matrix& start, int32_t facing);

    void Update() override;
    // The HUD, the radar, then the lock-on's cursor and markers.
    void Draw() override;

    // An equipment file into the container and its data into the modifier chain; empty does nothing.
    void EquipItem(const char* path);
    // A weapon file mounted on the slot; an empty or unloadable path mounts nothing there.
    void EquipWeapon(const Tolm::NameKey& slot, const char* path);

    // No craft, or the craft is no longer alive.
    bool IsDead() const;

    // "Main", "Side", "Pod" for index 0..2 (the zero key otherwise).
    static Tolm::NameKey SlotName(int32_t index);
    // The control bit of slot index 0..2.
    static int32_t SlotBit(int32_t index) { return index; }

    // EvaluatedPlayer.
    bool HasPlayerUnit() const override;
    float GetPlayerLifeRatio() const override;
    float GetPlayerFuelRatio() const override;

    // ShotWatcher: the radar's fire blips.
    Tolm::NameKey GetWatchedSideKey() const override;
    void AddFireTarget(const WeaponCarrier* shooter, const Tolm::Matrix& muzzle) override;
    void AddAttackBlip(const Tolm::Matrix& transform) override;

    // Null while there is no craft (or after it was destroyed).
    Unit* GetUnit() const;
    const PlayerData* GetData() const { return data_; }
    PlayerControl* GetControl() const { return control_.get(); }
    PlayerIndicator* GetIndicator() const { return indicator_.get(); }
    PlayerLockOn* GetLockOn() const { return lockOn_.get(); }
    PlayerRadar* GetRadar() const { return radar_.get(); }
    const ParamChain* GetParamChain() const { return chain_.get(); }
    const WeaponContainer* GetWeapons() const { return weapons_.get(); }
    const EquipContainer& GetEquips() const { return *equips_; }

    // The mouse in the main view's pixels, kept inside the view (a full-screen cursor can reach the
    // letterbox bars). Tests install their own source; null restores the engine's mouse.
    Tolm::Vec2 GetPointer() const;
    void SetPointerSource(PointerSource source) { pointer_ = std::move(source); }

private:
    const PlayerData* data_ = nullptr;
    Tolm::WeakHandle<Unit> unit_;
    std::unique_ptr<PlayerControl> control_;
    std::unique_ptr<PlayerIndicator> indicator_;
    std::unique_ptr<PlayerLockOn> lockOn_;
    std::unique_ptr<PlayerRadar> radar_;
    std::unique_ptr<ParamChain> chain_;
    std::unique_ptr<WeaponContainer> weapons_;
    std::unique_ptr<EquipContainer> equips_;
    PointerSource pointer_;
};
