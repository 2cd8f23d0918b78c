// MapBG: one parallax background layer, placed per view by its matrix modifier.
#pragma once

#include <memory>

#include "engine/graphics/DrawItem.h"

class Map;
class MapBG;
class SpriteFrame;
struct MapBGData;

// The layer's screen-space placement: at the view's centre, moved against the
// camera by up to ScrollSize across the whole field.
class MapBGMatrixModifier : public Tolm::DrawMatrixModifier {
public:
    explicit MapBGMatrixModifier(const MapBG* bg) : bg_(bg) {}
    void Transform(Tolm::Matrix4* out, const Tolm::View& view) const override;
    bool Culls() const override { return false; }
    // The 2D placement Transform widens, for the view's size and visible rectangle.
    Tolm::Matrix Placement(const Tolm::View& view) const;

private:
    const MapBG* bg_;
};

class MapBG {
public:
    MapBG(Map* map, const MapBGData* data);
    ~MapBG();
    MapBG(const MapBG&) = delete;
    MapBG& operator=(const MapBG&) = delete;

    void Setup();
    void Update();
    void Draw();

    const Map* GetMap() const { return map_; }
    const MapBGData* GetData() const { return data_; }
    const SpriteFrame* GetSprite() const { return sprite_.get(); }
    const MapBGMatrixModifier& GetModifier() const { return *modifier_; }

private:
    Map* map_;
    const MapBGData* data_;
    std::unique_ptr<SpriteFrame> sprite_;
    std::unique_ptr<MapBGMatrixModifier> modifier_;
};
