// MapArea: a named region of the map, a non-solid collider that area tests query.
#pragma once

#include <memory>

namespace Tolm {
class ParamSet;
}
class CollideObject;
class Map;

class MapArea {
public:
    MapArea(Map* map, const Tolm::ParamSet* params);
    ~MapArea();
    MapArea(const MapArea&) = delete;
    MapArea& operator=(const MapArea&) = delete;

    // The shape from "Rect", else "Start" and "End", else "Length", else "Radius"; none otherwise.
    void Setup();

    const Map* GetMap() const { return map_; }
    const Tolm::ParamSet* GetParams() const { return params_; }
    // Null when the parameters give no shape.
    const CollideObject* GetCollider() const { return collider_.get(); }

private:
    Map* map_;
    const Tolm::ParamSet* params_;
    std::unique_ptr<CollideObject> collider_;
};
