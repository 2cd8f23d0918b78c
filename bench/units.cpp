// The unit task per frame: 300 units of 5 parts each running their state programs, casting against the
// ground and moving their part colliders, in a world with a map.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/UnitSceneFiles.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Graphics.h"
#include "framework/collide/CollideManager.h"
#include "framework/effect/EffectManager.h"
#include "framework/interfere/InterfereManager.h"
#include "framework/resource/ResourceHolder.h"
#include "framework/resource/ResourceManager.h"
#include "world/core/World.h"
#include "world/evaluation/EvaluationManager.h"
#include "world/map/Map.h"
#include "world/map/MapData.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitData.h"
#include "world/unit/UnitManager.h"
#include "world/unit/UnitResource.h"

namespace {

// Times World::Update and World::Draw over 300 units, walkers and flyers in turn, on a map loaded
// from files that Folder writes first. UnitFrames creates the managers, hands them to the World
// through a WorldContext, adds the evaluation, map and unit tasks, and runs 120 untimed frames
// before measuring. Clearing the draw list and the collide manager's DebugUpdate happen in each
// iteration but outside the timed spans. Teardown depends on nesting: the world and the resource
// holders go first, then the effects are cleared and the collide manager destroyed, and the engine
// stops last.
constexpr int kUnits = 300;
// Only decides where the walkers start. The floor itself comes from bench::kUnitMap, so changing
// this value does not move it.
constexpr float kFloorTop = 600.0f;

// A body of five bones for the five parts, a looping anime; a 32 by 32 floor block.
const char* kBody =
    "<Bone><Bone Name=\"Core\" Pos=\"0,-16\" /><Bone Name=\"Head\" Pos=\"0,-28\" />"
    "<Bone Name=\"ArmL\" Pos=\"-8,-18\" /><Bone Name=\"ArmR\" Pos=\"8,-18\" /><Bone Name=\"Leg\" Pos=\"0,-4\" />"
    "</Bone><Anime><Anime Name=\"Walk\" End=\"20\" Loop=\"true\"><Bone Name=\"Leg\">"
    "<Rot Frame=\"0\" Rot=\"-10\" /><Rot Frame=\"10\" Rot=\"10\" /><Rot Frame=\"20\" Rot=\"-10\" /></Bone>"
    "</Anime></Anime>";
const char* kFloor = "<Bone><Bone Name=\"Hit\" /></Bone><Collide><Rect Bone=\"Hit\" Rect=\"0,0,32,32\" /></Collide>";

// Walkers pace along the floor and turn every second; flyers bob up and down and turn too.
std::string Walker() {
    // The names tie several texts together: the Body sprite is the Body.xml that Folder writes
    // from kBody, and the Walk anime is defined there. The state that is also called Walk is a
    // separate name, declared in this text.
    return std::string(
               "<Param Sprite=\"Body\" IsGravity=\"true\" Gravity=\"0.5\" Fuel=\"1000\">"
               "<Collide Height=\"32\" Radius=\"8\" GroundAngle=\"40\" Interfere=\"Metal\" /></Param>") +
           bench::kUnitParts +
           "<State><Root><Anime Name=\"Walk\" /><State Name=\"Walk\" /></Root>"
           "<Walk><MoveForward Once=\"false\" Accel=\"0.4\"><Ground /></MoveForward>"
           "<Turn><Frame Frame=\"60\" /></Turn><State Name=\"Walk\"><Frame Frame=\"60\" /></State>"
           "<Wreck><Dead /></Wreck></Walk></State>"
           "<Sprite><S Path=\"Body.xml\" /></Sprite>";
}

std::string Flyer() {
    // Up and Down hand over to each other on frame 40. Turn is set to frame 39, one frame before
    // Down may be left, and the way back to Up carries a second condition on fuel.
    return std::string(
               "<Param Sprite=\"Body\" Air=\"true\" Fuel=\"1000\">"
               "<Collide Height=\"32\" Radius=\"8\" Interfere=\"Metal\" /></Param>") +
           bench::kUnitParts +
           "<State><Root><FuelUseRatio Ratio=\"0.1\" /><State Name=\"Up\" /></Root>"
           "<Up><MoveUp Once=\"false\" Accel=\"0.3\" /><MoveForward Once=\"false\" Accel=\"0.2\" />"
           "<State Name=\"Down\"><Frame Frame=\"40\" /></State></Up>"
           "<Down><MoveDown Once=\"false\" Accel=\"0.3\" /><MoveForward Once=\"false\" Accel=\"0.2\" />"
           "<Turn><Frame Frame=\"39\" /></Turn><State Name=\"Up\"><Frame Frame=\"40\" /><FuelEmpty Not=\"true\" />"
           "</State></Down></State>"
           "<Sprite><S Path=\"Body.xml\" /></Sprite>";
}

// The scene's files, in a working folder of their own while it lives.
class Folder : public bench::WorkFolder {
public:
    Folder() {
        Write("Body.xml", kBody);
        Write("Floor.xml", kFloor);
        Write("Map.xml", bench::kUnitMap);
        Write("Walker.xml", Walker());
        Write("Flyer.xml", Flyer());
    }
};

void UnitFrames(benchmark::State& state) {
    if (!bench::StartEngine(state, false)) {
        bench::StopEngine();
        return;
    }
    Tolm::Graphics* graphics = Tolm::System::GetGraphics();
    {
        // Declared first in the block so that the files exist before the resources are requested,
        // and the folder outlives the managers that load from it.
        Folder folder;
        CreateCollideManager();
        ResourceManager resources;
        EffectManager effects;
        // Takes the addresses of effects and resources, so it has to be declared after both; it is
        // then destroyed before them.
        InterfereManager interfere(&effects, &resources);
        {
            WorldContext context;
            context.resources = &resources;
            context.effects = &effects;
            context.interfere = &interfere;
            context.collide = GetCollideManager();
            // The holders live in the inner block, so they are gone before the collide manager is
            // destroyed and before resources goes out of scope.
            ResourceHolder<MapResource> map(GetMapResource(resources, "Map.xml"));
            ResourceHolder<UnitResource> walker(GetUnitResource(resources, "Walker.xml"));
            ResourceHolder<UnitResource> flyer(GetUnitResource(resources, "Flyer.xml"));
            // A failed load marks the run as skipped but does not return, so the clean-up at the
            // end of the function still takes place.
            if (!map || !walker || !flyer) {
                state.SkipWithError("bench files did not load");
            } else {
                World world(context);
                world.AddTask(std::make_unique<EvaluationManager>(&world));
                auto mapTask = std::make_unique<Map>(&world);
                mapTask->Setup(map->Get());
                world.AddTask(std::move(mapTask));
                auto units = std::make_unique<UnitManager>(&world);
                for (int i = 0; i < kUnits; ++i) {
                    const bool walks = i % 2 == 0;
                    auto unit = std::make_unique<Unit>(units.get());
                    // Units stand 13 apart, from x = 64 to 3951. Walkers start at y = 560, above
                    // the floor; flyers are spread over seven heights from 200 to 440. Unit 9, a
                    // flyer, starts at x = 181, y = 280.
                    const float x = 64.0f + static_cast<float>(i) * 13.0f;
                    const float y = walks ? kFloorTop - 40.0f : 200.0f + static_cast<float>(i % 7) * 40.0f;
                    unit->Setup(walks ? walker->Get() : flyer->Get(), Tolm::Matrix::Translation(x, y), nullptr);
                    // Every third unit faces the other way. As the kinds alternate by two, both
                    // walkers and flyers occur with either facing.
                    unit->SetFacing(i % 3 == 0 ? 1 : 0);
                    unit->SetSideKey(Unit::kSideEnemy);
                    units->Add(std::move(unit), kUnitGroupEnemy);
                }
                // Taken before the move below leaves units empty. The world owns the manager from
                // then on, and this pointer is used for the count after the timed loop, while the
                // world is still alive.
                UnitManager* running = units.get();
                world.AddTask(std::move(units));
                // The walkers land and everyone gets into step first.
                for (int warm = 0; warm < 120; ++warm) {
                    world.Update();
                    world.Draw();
                    // Without this the entries drawn while warming up would pile up in the list
                    // and still be there in the first timed frame.
                    graphics->GetDrawList()->Clear();
                }
                double updateUs = 0;
                double drawUs = 0;
                for (auto _ : state) {
                    const double t0 = bench::ThreadCpuUs();
                    world.Update();
                    const double t1 = bench::ThreadCpuUs();
                    world.Draw();
                    drawUs += bench::ThreadCpuUs() - t1;
                    updateUs += t1 - t0;
                    graphics->GetDrawList()->Clear();
                    GetCollideManager()->DebugUpdate();
                }
                const auto n = static_cast<double>(state.iterations());
                state.counters["frame_us"] = (updateUs + drawUs) / n;
                state.counters["update_us"] = updateUs / n;
                state.counters["draw_us"] = drawUs / n;
                // The work is real: the walkers stand on the floor.
                int grounded = 0;
                // A snapshot after the last iteration, not an average. The group holds both kinds,
                // so a flyer that is on the ground at that moment counts as well.
                for (const auto& unit : running->Groups().at(kUnitGroupEnemy)) {
                    grounded += unit->IsOnGround() ? 1 : 0;
                }
                state.counters["grounded"] = grounded;
            }
        }
        effects.Clear();
        DestroyCollideManager();
    }
    bench::StopEngine();
}

}  // namespace

// Goal: under 1000 us of CPU per frame.
BENCHMARK(UnitFrames)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("least", bench::Least)
    ->DisplayAggregatesOnly();

BENCHMARK_MAIN();
