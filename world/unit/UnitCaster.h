// UnitCaster: two probes that push a unit out of the map's colliders and tell whether it stands on walkable ground.
#pragma once

#include <memory>

#include "engine/core/NameKey.h"
#include "engine/math/Vec2.h"
#include "framework/collide/CollideHandle.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/collide/CollideTag.h"

class Unit;
struct UnitCollideData;

// False for a collider of one of the unit's own parts; units' probes and weapons filter with it.
bool AcceptForUnit(const Unit* unit, const CollideTag& other);

class UnitCaster : public CollideListener {
public:
    UnitCaster();
    ~UnitCaster() override;

    // Neither is owned. Starts airborne at (x, y).
    void Setup(const UnitCollideData* data, Unit* unit, float x, float y);
    // Body probe, then foot probe, from the unit's base point; the unit then takes GetPosition().
    // Only solid colliders push and carry: areas and Solve="false" grounds are passed through.
    void Cast(float x, float y);
    // The action "ToAir".
    void ClearGround() { grounded_ = false; }

    bool Accept(const CollideTag& other) override;

    const Tolm::Vec2& GetPosition() const { return position_; }
    bool IsGrounded() const { return grounded_; }
    // Radians, 0 on flat ground; kept while airborne.
    float GetGroundAngle() const { return groundAngle_; }
    // The interference name of what the foot last touched; kept while airborne.
    const Tolm::NameKey& GetGroundName() const { return groundName_; }
    const UnitCollideData* GetData() const { return data_; }

private:
    Unit* unit_ = nullptr;
    const UnitCollideData* data_ = nullptr;
    std::unique_ptr<CollideShapePoint> bodyShape_;  // a handle does not own its shape
    std::unique_ptr<CollideShapePoint> footShape_;
    CollideHandle body_;
    CollideHandle foot_;
    CollideResult result_;  // both probes' result, kept so its hit list is not made anew every frame
    Tolm::Vec2 position_;
    bool grounded_ = false;
    float groundAngle_ = 0.0f;
    Tolm::NameKey groundName_;
};
