// UnitAim: turns an aiming bone of a sprite frame toward a point within its range (units, parts, weapons).
#pragma once

#include <cstdint>

#include "engine/math/Vec2.h"

class SpriteFrame;
class Unit;
struct UnitAimData;

class UnitAim {
public:
    // The owner's modifiers and troubles tune the turn speed and the range.
    explicit UnitAim(Unit* owner) : owner_(owner) {}

    // Neither is owned; the angle starts at the bone's rest direction when the sprite has the bone.
    void Setup(SpriteFrame* sprite, const UnitAimData* data);
    // One frame toward the world point; facing 1 is right. Nothing when the sprite lacks the bone.
    void Update(Tolm::Vec2 aimPoint, int32_t facing);
    // Recoil and hit kicks.
    void AddAngle(float delta);

    float GetAngle() const { return angle_; }
    const UnitAimData* GetData() const { return data_; }
    SpriteFrame* GetSprite() const { return sprite_; }

private:
    Unit* owner_;
    SpriteFrame* sprite_ = nullptr;
    const UnitAimData* data_ = nullptr;
    float angle_ = 0.0f;
};
