// PlayerIndicator: the player's HUD menu (weapons, equipment, fuel, lamps, part lives) and its "FE" and "Event" views.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/NameKey.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

class Attack;
class CameraView;
class Menu;
class MenuLayer;
class Player;
class Unit;
struct PlayerIndicateData;

class PlayerIndicator {
public:
    explicit PlayerIndicator(Player* player);
    // The views stay with the camera manager.
    ~PlayerIndicator();
    PlayerIndicator(const PlayerIndicator&) = delete;
    PlayerIndicator& operator=(const PlayerIndicator&) = delete;

    // The HUD menu from the player file (none without one) and the two views at the craft.
    void Setup(const PlayerIndicateData* data);
    // The menu and its panels, then the Event view's follow.
    void Update();
    // The menu, unless the pause hides the HUD.
    void Draw();

    // The FE layer plays its long-range open or close animation.
    bool IsLongRangeAnimating() const;
    // The long-range animation and the FE view; nothing without an open FE layer.
    void SetLongRange(bool on);
    void SetLongRangeTarget(float x, float y);
    // The Event view follows a fired attack, then AttackSubCameraTime frames more; ignored while
    // following a unit.
    void FollowAttack(Attack* attack);
    // The Event view follows a unit for the frames (or until it is destroyed).
    void FollowUnit(Unit* unit, int32_t frames);

    // The life colour of a part: dark red when dead, orange to green by life / maxLife. A maximum of
    // 0 or less reads as full while alive.
    static Tolm::Color LifeColor(float life, float maxLife);
    // White from 0.25, yellow above 0.1, red at 0.1 and below.
    static Tolm::Color FuelColor(float ratio);

    Menu* GetMenu() const { return menu_.get(); }
    // The layer of the name when the menu has it open; null otherwise.
    MenuLayer* FindOpenLayer(const Tolm::NameKey& name) const;
    CameraView* GetFEView() const { return feView_; }
    CameraView* GetEventView() const { return eventView_; }
    bool IsFollowing() const { return following_; }
    int32_t GetFollowTime() const { return followTime_; }

private:
    void UpdatePanels(const Unit& unit);
    void UpdateWeapons(MenuLayer* layer, const Unit& unit);
    void UpdateEquipment(MenuLayer* layer);
    void UpdateFuel(MenuLayer* layer, const Unit& unit);
    void UpdateLamps(MenuLayer* layer, const Unit& unit);
    void UpdateLives(const Unit& unit);
    void UpdateFollow();
    void BeginFollow(Tolm::Vec2 at, int32_t frames);
    void StopFollow();
    bool IsHudHidden() const;

    Player* player_;
    const PlayerIndicateData* data_ = nullptr;
    std::unique_ptr<Menu> menu_;
    CameraView* feView_ = nullptr;
    CameraView* eventView_ = nullptr;
    Tolm::WeakHandle<Unit> followedUnit_;
    Tolm::WeakHandle<Attack> followedAttack_;
    bool following_ = false;
    int32_t followTime_ = 0;
};
