// Helpers of the unit tests: a small world (evaluation, an optional map, the unit task) over the unit
// fixtures, unit and map files written as text, a control the test steers, and stepping frame by frame.
//
// Use:
//     unittest::UnitStage stage(unittest::kFloorMap);   // a map text, or "" for no map
//     const UnitData* data = stage.Unit("<Param ...>...");  // a unit file's text
//     Unit* unit = stage.Spawn(data, {100, 50});
//     stage.Steps(10);
//
// Sprite paths in the texts resolve in tests/world/unit/fixtures (the working folder while the stage
// lives): "Frame.xml" is a body with the bones "Head", "Turret" and "Side", "Part.xml" a part's sprite
// with the bone "Gun"; for maps "Floor.xml" is a 32 by 32 square collider and "Ramp.xml" a 128 long
// board rising at 30 degrees.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix.h"
#include "framework/collide/CollideManager.h"
#include "framework/effect/EffectManager.h"
#include "framework/interfere/InterfereManager.h"
#include "framework/resource/ResourceHolder.h"
#include "framework/resource/ResourceManager.h"
#include "support/TempDir.h"
#include "tests/world/DataTestSupport.h"
#include "world/core/World.h"
#include "world/equip/EquipData.h"
#include "world/equip/EquipResource.h"
#include "world/equip/ParamChain.h"
#include "world/evaluation/EvaluationManager.h"
#include "world/map/Map.h"
#include "world/map/MapData.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitControl.h"
#include "world/unit/UnitData.h"
#include "world/unit/UnitManager.h"
#include "world/unit/UnitResource.h"

namespace unittest {

// The test writes the fields; polling changes nothing.
class TestControl : public UnitControl {
public:
    void Poll() override {}
};

// A floor of solid blocks from x 0 to 640 with its top at y 200, and the field 0,0,640,480.
inline const char* kFloorMap =
    "<Param PlayerPoint=\"P\" FieldRect=\"0,0,640,480\" />"
    "<Point><P /></Point>"
    "<Ground><Floor Sprite=\"Floor\" Interfere=\"Rock\" Pos=\"0,200\" Stride=\"32,32\" Num=\"20,1\" /></Ground>"
    "<Sprite><S Path=\"Floor.xml\" /><S Path=\"Ramp.xml\" /></Sprite>";

// A unit file on the body "Frame": the attributes and children of "Param", then further sections.
inline std::string UnitText(const std::string& param, const std::string& paramChildren = "",
                            const std::string& sections = "") {
    return "<Param Sprite=\"Frame\" " + param + ">" + paramChildren + "</Param>" + sections +
           "<Sprite><S Path=\"Frame.xml\" /><S Path=\"Part.xml\" /></Sprite>";
}

// Ground contact 20 high with a foot circle of radius 5; slopes under 30 degrees are walkable.
inline const char* kFeet = "<Collide Height=\"20\" Radius=\"5\" GroundAngle=\"30\" Interfere=\"Metal\" />";

struct CollideScope {
    CollideScope() { CreateCollideManager(); }
    ~CollideScope() { DestroyCollideManager(); }
};

class UnitStage {
public:
    // mapText: the body of a map file, or empty for a world without a map task.
    explicit UnitStage(const std::string& mapText = "", bool withEvaluation = true) {
        WorldContext context;
        context.resources = &resources_;
        context.effects = &effects_;
        context.interfere = &interfere_;
        context.collide = GetCollideManager();
        world_ = std::make_unique<World>(context);
        if (withEvaluation) {
            world_->AddTask(std::make_unique<EvaluationManager>(world_.get()));
        }
        if (!mapText.empty()) {
            const std::string path = temp_ / "Map.xml";
            testsupport::WriteFileBytes(path, mapText);
            map_.Reset(GetMapResource(resources_, path.c_str()));
            auto map = std::make_unique<Map>(world_.get());
            map->Setup(map_ ? map_->Get() : nullptr);
            world_->AddTask(std::move(map));
        }
        world_->AddTask(std::make_unique<UnitManager>(world_.get()));
    }
    ~UnitStage() {
        effects_.Clear();
        world_.reset();
        effects_.Clear();
        units_.clear();
        items_.ReleaseAll();
        map_.Release();
    }
    UnitStage(const UnitStage&) = delete;
    UnitStage& operator=(const UnitStage&) = delete;

    // A unit file of that text; null when it did not load. The stage holds the reference.
    const UnitData* Unit(const std::string& xml) {
        const std::string path = temp_ / ("Unit" + std::to_string(units_.size()) + ".xml");
        testsupport::WriteFileBytes(path, xml);
        units_.push_back(std::make_unique<ResourceHolder<UnitResource>>(GetUnitResource(resources_, path.c_str())));
        return *units_.back() ? units_.back()->Get()->Get() : nullptr;
    }

    // An equipment item of these "Value" children, held by the stage.
    const EquipData* Item(const std::string& values) {
        const std::string path = temp_ / ("Item" + std::to_string(itemCount_++) + ".xml");
        testsupport::WriteFileBytes(path, "<Param /><Value>" + values + "</Value>");
        return items_.FindPayload(items_.Add(path.c_str(), &resources_));
    }

    // A unit set up at the point and added the way creators do it.
    ::Unit* Spawn(const UnitData* data, Tolm::Vec2 at, const Tolm::NameKey& side = ::Unit::kSideEnemy,
                  int32_t facing = 0, UnitControl* control = nullptr, const ParamChain* modifiers = nullptr) {
        auto unit = std::make_unique<::Unit>(Units());
        unit->Setup(data, Tolm::Matrix::Translation(at.x, at.y), modifiers);
        unit->SetControl(control);
        unit->SetFacing(facing);
        unit->SetSideKey(side);
        const int32_t group = side == ::Unit::kSidePlayer ? kUnitGroupPlayer : kUnitGroupEnemy;
        return Units()->Add(std::move(unit), group);
    }

    // One world frame (its tasks in id order), then the effects as the world scene runs them.
    void Step() {
        world_->Update();
        world_->Draw();
        effects_.Update();
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }

    World& GetWorld() { return *world_; }
    UnitManager* Units() const { return world_->FindTask<UnitManager>(); }
    EvaluationManager* Evaluation() const { return world_->FindTask<EvaluationManager>(); }
    Map* GetMap() const { return world_->FindTask<Map>(); }
    EffectManager& Effects() { return effects_; }
    const datatest::CapturedLog& Log() const { return log_; }

private:
    datatest::InDir here_{datatest::FixtureDir("unit")};
    datatest::CapturedLog log_;
    testsupport::TempDir temp_;
    CollideScope collide_;
    ResourceManager resources_;
    EffectManager effects_;
    InterfereManager interfere_{&effects_, &resources_};
    ResourceHolder<MapResource> map_;
    std::vector<std::unique_ptr<ResourceHolder<UnitResource>>> units_;
    EquipContainer items_;
    int itemCount_ = 0;
    std::unique_ptr<World> world_;
};

}  // namespace unittest
