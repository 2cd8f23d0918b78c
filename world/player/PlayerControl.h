// PlayerControl: the player's controller and mouse turned into the craft's move, aim, turn and three weapon slots.
#pragma once

#include <cstdint>

#include "engine/math/Vec2.h"
#include "world/unit/UnitControl.h"

class Player;
class Weapon;

class PlayerControl : public UnitControl {
public:
    explicit PlayerControl(Player* player) : player_(player) {}

    // Move, aim and lock aim, camera zoom and offset, turn, then the weapon slots.
    void Poll() override;
    // Switches the long-range mode: the HUD animation, the locks released, the weapons' triggers.
    void SetLongRange(bool on);
    // After mounting: plain weapons show ready, the aim follows outside long-range weapons.
    void RefreshReady();
    // Whether the slot's weapon acts this frame; switches the long-range mode on its button.
    bool SlotMayAct(int32_t bit, Weapon* weapon);

    // (value - from) / (to - from) clamped to [0, 1]; equal bounds give 0 below and 1 from them on.
    static float InverseLerp(float value, float from, float to);

    Tolm::Vec2 GetCameraOffset() const { return cameraOffset_; }
    bool IsLongRange() const { return longRange_; }
    float GetMoveSpeedFactor() const { return moveSpeed_; }

private:
    void PollCamera(Tolm::Vec2 center);
    void PollSlots();
    // A lock weapon's release: one volley per live lock, the locks released, the HUD on the first attack.
    void FireLocked(Weapon* weapon);

    Player* player_;
    Tolm::Vec2 cameraOffset_;
    bool longRange_ = false;
    float moveSpeed_ = 1.0f;
};
