// Map: building the stage from its data, the frame's updates and draws, anchors and water.
#include "world/map/Map.h"

#include "world/core/World.h"

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/View.h"
#include "engine/system/System.h"
#include "framework/collide/CollideKinds.h"
#include "framework/interfere/InterfereManager.h"
#include "world/core/DamageReceiver.h"
#include "world/map/MapArea.h"
#include "world/map/MapBG.h"
#include "world/map/MapData.h"
#include "world/map/MapGround.h"
#include "world/map/MapObject.h"

namespace {

// Collision tags carry the ground or object itself; their stains live in the receiver part.
InterfereReceiver* GroundReceiver(void* owner) {
    // The void pointer must go back to the exact type stored in the tag first; the return then
    // converts it to the receiver base, adjusting the address if that base is not at the start of
    // the object. Casting straight to the receiver would skip that adjustment.
    return static_cast<MapGround*>(owner);
}
InterfereReceiver* ObjectReceiver(void* owner) {
    return static_cast<MapObject*>(owner);
}
DamageReceiver* ObjectDamageReceiver(void* owner) {
    return static_cast<MapObject*>(owner);
}

}  // namespace

Map::Map(World* world) : WorldTask(world, kTaskId) {
    if (InterfereManager* interfere = world != nullptr ? world->GetContext().interfere : nullptr) {
        RegisterReceivers(*interfere);
    }
    // Damage receivers are registered outside the interference manager, so this happens even when
    // the world has none. Only map objects are registered for damage; grounds get an interference
    // receiver alone.
    SetDamageReceiverOf(kCollideTagMapObject, ObjectDamageReceiver);
}

void Map::RegisterReceivers(InterfereManager& interfere) {
    interfere.SetReceiverOf(kCollideTagGround, GroundReceiver);
    interfere.SetReceiverOf(kCollideTagMapObject, ObjectReceiver);
}

// Clears the pieces in a set order while the map they point back to is still whole. Left to member
// destruction, the order would be reversed, with the light and areas going first and the grounds
// last.
Map::~Map() {
    grounds_.clear();
    objects_.clear();
    backgrounds_.clear();
    light_.reset();
    areas_.clear();
}

// Appends to the lists without emptying them, so it is meant to run once per map.
void Map::Setup(const MapData* data) {
    if (data == nullptr) {
        return;
    }
    // Set before the pieces are built, because MapBG::Setup asks the map for its data to find its
    // sprite.
    data_ = data;
    fieldRect_ = Tolm::SnapRect(data->GetFieldRect());
    for (const auto& record : data->GetGrounds()) {
        auto ground = std::make_unique<MapGround>(this, record.get());
        ground->Setup();
        // Added only after its own Setup, so a ground being set up can find just the grounds
        // before it in the file, which is where a parent must stand.
        grounds_.push_back(std::move(ground));
    }
    for (const auto& kind : data->GetObjects()) {
        for (const auto& placement : kind->placements) {
            // One running object per placement, sharing the kind's record: three placements give
            // three objects, and a kind with none gives nothing.
            auto object = std::make_unique<MapObject>(this, kind.get());
            object->Setup(*placement);
            objects_.push_back(std::move(object));
        }
    }
    for (const auto& [name, record] : data->GetBackgrounds()) {
        auto bg = std::make_unique<MapBG>(this, record.get());
        bg->Setup();
        backgrounds_.push_back(std::move(bg));
    }
    for (const auto& [name, params] : data->GetAreas()) {
        if (areas_.Find(name) == nullptr) {
            auto area = std::make_unique<MapArea>(this, params.get());
            area->Setup();
            areas_.emplace(name, std::move(area));
        }
    }
    if (const MapLightData* record = data->GetLight()) {
        light_ = std::make_unique<Tolm::LightSprite>();
        // The record's phase is used as the priority; the draw phase itself is fixed to the colour
        // phase below.
        light_->priority = record->phase;
        light_->viewMask = Tolm::kViewMaskMain | Tolm::kViewMaskSub;
        light_->blendMode = record->blend;
        light_->phase = Tolm::kPhaseColor;
        // The identity modifier keeps the light quad on the screen instead of moving it with the
        // camera.
        light_->modifier = Tolm::GetIdentityModifier();
        light_->SetColor(record->spriteColor.argb);
        if (Tolm::Graphics* graphics = Tolm::System::GetGraphics()) {
            graphics->SetClearColor(Tolm::kPhaseLight, record->clearColor.argb);
        }
    }
}

void Map::Update() {
    for (auto& ground : grounds_) {
        ground->Update();
    }
    for (auto& object : objects_) {
        object->Update();
    }
    // A crashed object goes once its crash anime is over.
    std::erase_if(objects_, [](const std::unique_ptr<MapObject>& object) { return object->IsFinished(); });
    for (auto& bg : backgrounds_) {
        bg->Update();
    }
}

void Map::Draw() {
    for (auto& ground : grounds_) {
        ground->Draw();
    }
    for (auto& object : objects_) {
        object->Draw();
    }
    for (auto& bg : backgrounds_) {
        bg->Draw();
    }
    if (light_) {
        light_->Queue();
    }
}

MapGround* Map::FindGround(const Tolm::NameKey& name) const {
    for (const auto& ground : grounds_) {
        if (ground->GetData()->name == name) {
            return ground.get();
        }
    }
    return nullptr;
}

const MapPointData* Map::FindPoint(const Tolm::NameKey& name) const {
    return data_ != nullptr ? data_->FindPoint(name) : nullptr;
}

Tolm::Matrix Map::GetAnchorPosition(const MapPointData* point) const {
    if (point == nullptr) {
        return Tolm::Matrix();
    }
    // A parent only shifts the point: with Pos (10, -5) and a ground anchor at (200, 300) the
    // result is (210, 295), and the point's rotation does not turn that offset. A parent name that
    // matches no ground leaves the position as it is.
    Tolm::Vec2 at = point->pos;
    if (!point->parent.IsZero()) {
        if (const MapGround* ground = FindGround(point->parent)) {
            at = at + ground->GetAnchor(point->align);
        }
    }
    Tolm::Matrix m = Tolm::Matrix::Rotation(point->rot);
    m.SetTranslation(at.x, at.y);
    return m;
}

// The loss grows with the square of the depth. With the band from 100 to 300, a speed of 8 at y
// 200 has t 0.5 and becomes 6. Rising or zero speeds pass through unchanged, as does anything at
// or above the top.
float Map::WaterDamping(float speed, float /*x*/, float y) const {
    if (data_ == nullptr) {
        return speed;
    }
    const float top = data_->GetWaterTop();
    const float bottom = data_->GetWaterBottom();
    if ((top == 0.0f && bottom == 0.0f) || speed <= 0.0f || y <= top) {
        return speed;
    }
    // A band of no height would divide by zero; t 0 leaves the speed alone instead.
    float t = top != bottom ? (y - top) / (bottom - top) : 0.0f;
    // Below the bottom t stays at 1, so the result is 0 and never turns negative.
    t = std::clamp(t, 0.0f, 1.0f);
    return speed * (1.0f - t * t);
}
