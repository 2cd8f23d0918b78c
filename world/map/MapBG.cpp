// MapBG: a background layer's sprite and its parallax placement against the field.
#include "world/map/MapBG.h"

#include "engine/graphics/View.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "world/map/Map.h"
#include "world/map/MapData.h"

// Places a background layer on screen for each view and runs the sprite that shows it. The sprite
// holds a pointer to the layer's modifier, whose Transform calls Placement, which reads the
// layer's scroll size and the map's field rectangle.
Tolm::Matrix MapBGMatrixModifier::Placement(const Tolm::View& view) const {
    const float halfWidth = view.GetWidth() * 0.5f;
    const float halfHeight = view.GetHeight() * 0.5f;
    const Tolm::Vec2 scroll = bg_->GetData()->scrollSize;
    if (scroll.IsZero()) {
        return Tolm::Matrix::Translation(halfWidth, halfHeight);
    }
    const Tolm::Rect& seen = view.GetViewRect();
    const float cx = (seen.x0 + seen.x1) * 0.5f;
    const float cy = (seen.y0 + seen.y1) * 0.5f;
    const Tolm::Rect& field = bg_->GetMap()->GetFieldRect();
    const float width = field.x1 - field.x0;
    const float height = field.y1 - field.y0;
    // A field without width gives 0 rather than a division by zero.
    const float nx = width != 0.0f ? (cx - field.x0) / width : 0.0f;
    const float ny = height != 0.0f ? (cy - field.y0) / height : 0.0f;
    // In a field from 0 to 2000 with the view centred on 1500, nx is 0.75, so a scroll x of 100
    // shifts the layer 50 left of centre. At the middle of the field the shift is 0.
    return Tolm::Matrix::Translation(halfWidth - scroll.x * (2.0f * nx - 1.0f),
                                     halfHeight - scroll.y * (2.0f * ny - 1.0f));
}

void MapBGMatrixModifier::Transform(Tolm::Matrix4* out, const Tolm::View& view) const {
    Tolm::MakeViewTransform(out, Placement(view), view);
}

MapBG::MapBG(Map* map, const MapBGData* data)
    : map_(map), data_(data), modifier_(std::make_unique<MapBGMatrixModifier>(this)) {}

// The reset is needed because modifier_ is declared after sprite_ and would otherwise be destroyed
// first.
MapBG::~MapBG() {
    // Bones let go of the modifier with the sprite; the modifier outlives it.
    sprite_.reset();
}

void MapBG::Setup() {
    const MapData* mapData = map_->GetData();
    const SpriteFrameFile* file = mapData != nullptr ? mapData->FindSpriteFrame(data_->sprite) : nullptr;
    if (file == nullptr) {
        return;
    }
    sprite_ = std::make_unique<SpriteFrame>();
    sprite_->Init(file);
    sprite_->SetMatrixModifier(modifier_.get());
    sprite_->Play(data_->waitAnime);
}

void MapBG::Update() {
    if (sprite_) {
        sprite_->Update();
    }
}

void MapBG::Draw() {
    if (sprite_) {
        sprite_->Draw();
    }
}
