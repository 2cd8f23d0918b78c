// Reading a map file: Param, Light, Ground, Object, BG, Area, Point, Sprite and Effect.
#include <string>

#include "engine/core/NameTable.h"
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/graphics/DrawNames.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "world/map/MapData.h"
#include "world/map/Texts.h"

using Tolm::NameKey;
using Tolm::Node;

namespace {

NameKey NameOf(const Node& node) {
    return NameKey::FromString(node.Name());
}

int Align(const Node& node) {
    return Tolm::ParseAlignment(Tolm::AttrText(&node, "Align"));
}

// "Left" 0, "Right" 1; any other name faces left.
int Direction(const Node& node) {
    // The position in this table is the stored direction, so its order must match the 0 and 1 that
    // points use.
    static const NameKey kNames[] = {NameKey("Left"), NameKey("Right")};
    return Tolm::FindNameKeyIndex(Tolm::AttrKey(&node, "Dir"), kNames, 2, 0);
}

// The first child of a name is kept; later ones of the same key are dropped.
template <class T>
void InsertFirst(Tolm::NameKeyMap<std::unique_ptr<T>>& map, const NameKey& key, std::unique_ptr<T> value) {
    // When the key is taken, the new value is freed on return and the stored one stays untouched.
    if (map.Find(key) == nullptr) {
        map.emplace(key, std::move(value));
    }
}

}  // namespace

// Fills a MapData from a parsed tree, writing its private members as a friend. It borrows the
// data, the path and the resource manager, so it should live no longer than the call that makes
// it.
class MapFileReader {
public:
    MapFileReader(MapData& data, const char* path, ResourceManager& resources)
        : data_(data), path_(path != nullptr ? path : ""), resources_(resources) {}

    // Only Param and a valid player point are required; the other sections may be missing. A false
    // return does not undo what was already stored, so data that failed to read is partly filled
    // and should be dropped.
    bool Read(const Node& root) {
        const Node* param = root.FindChild("Param");
        if (param == nullptr) {
            Tolm::WriteLog(maptext::NoSection, path_, "Param");
            return false;
        }
        ReadParam(*param);
        if (const Node* light = root.FindChild("Light")) {
            ReadLight(*light);
        }
        if (const Node* grounds = root.FindChild("Ground")) {
            for (const Node* child : grounds->Children()) {
                // Grounds are stored in file order and repeated names are kept. Map builds them in
                // that order, which lets a ground rely on a parent listed before it.
                ReadGround(*child);
            }
        }
        if (const Node* objects = root.FindChild("Object")) {
            for (const Node* child : objects->Children()) {
                ReadObject(*child);
            }
        }
        if (const Node* bgs = root.FindChild("BG")) {
            for (const Node* child : bgs->Children()) {
                ReadBG(*child);
            }
        }
        if (const Node* areas = root.FindChild("Area")) {
            for (const Node* child : areas->Children()) {
                auto params = std::make_unique<Tolm::ParamSet>();
                // Areas are kept as raw parameters; which shape they describe is decided later, in
                // MapArea::Setup.
                params->Read(child);
                InsertFirst(data_.areas_, NameOf(*child), std::move(params));
            }
        }
        if (const Node* points = root.FindChild("Point")) {
            for (const Node* child : points->Children()) {
                ReadPoint(*child);
            }
        }
        // The world starts the player there: a map without it cannot be played.
        if (data_.FindPoint(data_.playerPoint_) == nullptr) {
            // This check has to follow both Param, which names the point, and Point, which fills
            // the table it is looked up in.
            Tolm::WriteLog(maptext::NoPlayerPoint, path_, data_.playerPoint_.ToString().c_str());
            return false;
        }
        // Sprites and effects come last, so a map rejected above never starts loading them. The
        // section pointer may be null here, as it is passed on without a check.
        data_.sprites_->Load(root.FindChild("Sprite"), &resources_);
        data_.effects_->Load(root.FindChild("Effect"), &resources_);
        return true;
    }

private:
    void ReadParam(const Node& node) {
        data_.fieldRect_ = Tolm::SnapRect(Tolm::AttrRect(&node, "FieldRect"));
        data_.playerPoint_ = Tolm::AttrKey(&node, "PlayerPoint");
        // When both heights are 0, Map::WaterDamping treats the map as having no water.
        data_.waterTop_ = Tolm::AttrFloat(&node, "WaterTop");
        data_.waterBottom_ = Tolm::AttrFloat(&node, "WaterBottom");
    }

    void ReadLight(const Node& node) {
        auto light = std::make_unique<MapLightData>();
        // Despite its name in the file, this value ends up as the light sprite's priority in
        // Map::Setup.
        light->phase = Tolm::AttrInt(&node, "Phase");
        light->clearColor = Tolm::AttrColor(&node, "ClearColor", Tolm::kColorBlack);
        light->spriteColor = Tolm::AttrColor(&node, "SpriteColor", Tolm::kColorBlack);
        light->blend = Tolm::ParseBlendMode(Tolm::AttrText(&node, "Blend"), Tolm::kBlendMul);
        data_.light_ = std::move(light);
    }

    void ReadGround(const Node& node) {
        auto ground = std::make_unique<MapGroundData>();
        ground->name = NameOf(node);
        ground->parent = Tolm::AttrKey(&node, "Parent");
        ground->align = Align(node);
        ground->sprite = Tolm::AttrKey(&node, "Sprite");
        ground->waitAnime = Tolm::AttrKey(&node, "WaitAnime");
        ground->interfere = Tolm::AttrKey(&node, "Interfere");
        // Solve is on unless the file turns it off, matching the default in the record.
        ground->solve = Tolm::AttrBool(&node, "Solve", true);
        ground->pos = Tolm::AttrPair(&node, "Pos");
        ground->stride = Tolm::AttrPair(&node, "Stride");
        ground->slant = Tolm::AttrPair(&node, "Slant");
        ground->count = Tolm::AttrPair(&node, "Num");
        data_.grounds_.push_back(std::move(ground));
    }

    void ReadObject(const Node& node) {
        auto object = std::make_unique<MapObjectData>();
        object->name = NameOf(node);
        object->sprite = Tolm::AttrKey(&node, "Sprite");
        object->waitAnime = Tolm::AttrKey(&node, "WaitAnime");
        object->crashAnime = Tolm::AttrKey(&node, "CrashAnime");
        object->interfere = Tolm::AttrKey(&node, "Interfere");
        object->decel = Tolm::AttrFloat(&node, "Decel");
        object->gravity = Tolm::AttrFloat(&node, "Gravity");
        // An object without a Life attribute gets 1, not 0.
        object->life = Tolm::AttrFloat(&node, "Life", 1.0f);
        object->defense = Tolm::AttrFloat(&node, "Defense");
        object->solve = Tolm::AttrBool(&node, "Solve", true);
        object->castRadius = Tolm::AttrFloat(&node, "CastRadius");
        // Radians in the file, unlike the placements' "Rot".
        object->groundAngle = Tolm::AttrFloat(&node, "GroundAngle");
        // Each child is one placement, and its node name is not read. An object without children
        // is still stored, but Map::Setup makes nothing from it.
        for (const Node* child : node.Children()) {
            auto placement = std::make_unique<MapPlacement>();
            placement->pos = Tolm::AttrPair(child, "Pos");
            placement->rot = Tolm::AttrAngle(child, "Rot");
            placement->parent = Tolm::AttrKey(child, "Parent");
            placement->align = Align(*child);
            object->placements.push_back(std::move(placement));
        }
        // Objects are not keyed, so two kinds of the same name both stay, in file order.
        data_.objects_.push_back(std::move(object));
    }

    void ReadBG(const Node& node) {
        auto bg = std::make_unique<MapBGData>();
        bg->sprite = Tolm::AttrKey(&node, "Sprite");
        bg->waitAnime = Tolm::AttrKey(&node, "WaitAnime");
        bg->scrollSize = Tolm::AttrPair(&node, "ScrollSize");
        // Stored by name, so Map builds, updates and draws the layers in key order; moving a layer
        // within the file does not change its turn.
        InsertFirst(data_.backgrounds_, NameOf(node), std::move(bg));
    }

    void ReadPoint(const Node& node) {
        auto point = std::make_unique<MapPointData>();
        // The parent is kept as a key and not checked here; Map::GetAnchorPosition looks it up
        // among the running grounds each time it is asked.
        point->parent = Tolm::AttrKey(&node, "Parent");
        point->align = Align(node);
        point->pos = Tolm::AttrPair(&node, "Pos");
        point->rot = Tolm::AttrAngle(&node, "Rot");
        point->direction = Direction(node);
        InsertFirst(data_.points_, NameOf(node), std::move(point));
    }

    MapData& data_;
    // Borrowed, and replaced by an empty string when null, so the log calls can use it directly.
    const char* path_;
    ResourceManager& resources_;
};

bool MapData::Load(const char* path, ResourceManager& resources) {
    Tolm::Node root;
    // The null test comes first, so a null path is never handed to the node loader and is logged
    // as an empty name.
    if (path == nullptr || !root.Load(path)) {
        Tolm::WriteLog(maptext::LoadFailed, path != nullptr ? path : "");
        return false;
    }
    // The tree is local and gone once this returns, so nothing stored in the data may point into
    // it.
    return Read(root, path, resources);
}

// Takes a tree that is already parsed, so a map can be read without opening a file; the path then
// serves only the log messages.
bool MapData::Read(const Tolm::Node& root, const char* path, ResourceManager& resources) {
    return MapFileReader(*this, path, resources).Read(root);
}
