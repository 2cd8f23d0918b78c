// MapObject: one placed destructible object of the map: it falls, stands on slopes, takes damage and crashes.
#pragma once

#include <memory>

#include "engine/core/NameKey.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vec2.h"
#include "framework/collide/CollideTag.h"
#include "framework/interfere/InterfereReceiver.h"
#include "world/core/DamageReceiver.h"

class CollideHandle;
class CollideObject;
class CollideShapePoint;
class Map;
class SpriteFrame;
struct MapObjectData;
struct MapPlacement;

class MapObject : public CollideListener, public InterfereReceiver, public DamageReceiver {
public:
    MapObject(Map* map, const MapObjectData* data);
    ~MapObject() override;

    void Setup(const MapPlacement& placement);
    // Fall and stand (with a probe), then the sprite and the collider follow.
    void Update();
    void Draw();

    // A hit: the reaction key ("Reject", "Guard", or zero) the attack picks its
    // effect by. A crashed object answers zero and changes nothing.
    Tolm::NameKey Damage(float power, float pierce, float knockX, float knockY);
    // The same for an attack's hit: power, pierce and knock count here.
    Tolm::NameKey Damage(const DamageHit& hit) override;

    // Refuses only the object's own collider, so its probe never meets itself.
    bool Accept(const CollideTag& other) override;

    // Crashed and its crash anime over (or without a sprite): the map removes it.
    bool IsFinished() const;

    const MapObjectData* GetData() const { return data_; }
    float GetLife() const { return life_; }
    const Tolm::Vec2& GetPosition() const { return position_; }
    float GetRotation() const { return rotation_; }
    const Tolm::Vec2& GetVelocity() const { return velocity_; }
    // The transform the sprite and the collider take: rotation, then position.
    Tolm::Matrix GetMatrix() const;
    const SpriteFrame* GetSprite() const { return sprite_.get(); }
    const CollideObject* GetCollider() const { return collider_.get(); }

private:
    void Fall();

    Map* map_;
    const MapObjectData* data_;
    std::unique_ptr<SpriteFrame> sprite_;
    std::unique_ptr<CollideObject> collider_;
    std::unique_ptr<CollideHandle> probe_;
    std::unique_ptr<CollideShapePoint> probeShape_;  // the probe's circle; a handle does not own it
    float life_ = 0.0f;
    Tolm::Vec2 position_;
    float rotation_ = 0.0f;
    Tolm::Vec2 velocity_;
};
