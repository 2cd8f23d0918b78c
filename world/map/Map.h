// Map (task 4): the running stage of a mission: grounds, objects, backgrounds, areas and the light.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"
#include "engine/sprite/FormSprite.h"
#include "world/core/WorldTask.h"

class MapArea;
class MapBG;
class MapData;
class MapGround;
class MapObject;
struct MapPointData;
class InterfereManager;

class Map : public WorldTask {
public:
    static constexpr int32_t kTaskId = kTaskMap;

    explicit Map(World* world);
    ~Map() override;

    // How the interference manager reaches a struck ground or object from its collision tag;
    // the map does it for its world's manager when it is made.
    static void RegisterReceivers(InterfereManager& interfere);

    // Builds everything from the data, which outlives the map; null does nothing.
    void Setup(const MapData* data);
    void Update() override;
    void Draw() override;

    // The first ground of that name, or null.
    MapGround* FindGround(const Tolm::NameKey& name) const;
    // The data's point of that name, or null.
    const MapPointData* FindPoint(const Tolm::NameKey& name) const;
    // The point's rotation and position, plus its parent ground's anchor when
    // it has one; the identity for a null point.
    Tolm::Matrix GetAnchorPosition(const MapPointData* point) const;
    // A falling speed slowed through the water band, stopping at its bottom.
    float WaterDamping(float speed, float x, float y) const;
    // Left, top, right, bottom; all zero means no clamp.
    const Tolm::Rect& GetFieldRect() const { return fieldRect_; }

    const MapData* GetData() const { return data_; }
    const std::vector<std::unique_ptr<MapGround>>& GetGrounds() const { return grounds_; }
    const std::vector<std::unique_ptr<MapObject>>& GetObjects() const { return objects_; }
    const std::vector<std::unique_ptr<MapBG>>& GetBackgrounds() const { return backgrounds_; }
    const Tolm::NameKeyMap<std::unique_ptr<MapArea>>& GetAreas() const { return areas_; }
    // Null without a light layer.
    const Tolm::LightSprite* GetLight() const { return light_.get(); }

private:
    const MapData* data_ = nullptr;
    std::vector<std::unique_ptr<MapGround>> grounds_;
    std::vector<std::unique_ptr<MapObject>> objects_;
    std::vector<std::unique_ptr<MapBG>> backgrounds_;
    Tolm::NameKeyMap<std::unique_ptr<MapArea>> areas_;
    std::unique_ptr<Tolm::LightSprite> light_;
    Tolm::Rect fieldRect_;
};
