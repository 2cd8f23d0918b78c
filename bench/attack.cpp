// Attack cost per frame: 3,000 live attacks (bullets, capsule shells, homing missiles) flying, steering and
// querying 500 colliders over a 4096 by 2048 field; prints the CPU time of the attack task's update.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/math/Angle.h"
#include "engine/math/Random.h"
#include "framework/collide/CollideManager.h"
#include "framework/collide/CollideShapeLine.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/collide/CollideShapeRect.h"
#include "framework/resource/ResourceHolder.h"
#include "framework/resource/ResourceManager.h"
#include "world/attack/Attack.h"
#include "world/attack/AttackData.h"
#include "world/attack/AttackManager.h"
#include "world/attack/AttackSide.h"
#include "world/attack/AttackTarget.h"
#include "world/core/DamageReceiver.h"
#include "world/core/World.h"
#include "world/map/Map.h"
#include "world/map/MapData.h"

namespace {

// Measures what one update of an attack manager costs with 3,000 attacks in flight. A Scene writes
// small XML files, loads them as resources, builds a World holding a Map and an AttackManager, and
// scatters colliders and moving targets over the field. Each frame then runs the same cycle:
// update the attacks, step the targets, and refill the attacks to the full number. The benchmark
// function times the update alone and hands that time to the library itself. Attacks, tags and
// target views point into the Scene by raw pointer, so its member and teardown order matter.
constexpr float kWidth = 4096.0f;
// Both sizes are also written out as text in the FieldRect of Map.xml below, so a change here
// needs the same change there.
constexpr float kHeight = 2048.0f;
constexpr int kLiveAttacks = 3000;
constexpr int kColliders = 500;

// Unit parts that take the hits and answer a side.
struct BenchPart : DamageReceiver {
    Tolm::NameKey side;
    // No life is counted, so a part takes hits without end and the number of colliders stays the
    // same for the whole run.
    Tolm::NameKey Damage(const DamageHit&) override { return Tolm::NameKey(); }
};

// A target flying across the field, moved by the scene between frames (as a unit would be).
struct MovingTarget : AttackTarget {
    Tolm::Vec2 position;
    Tolm::Vec2 velocity;
    bool IsValid() const override { return true; }
    bool IsJammed(Tolm::Rand&) override { return false; }
    Tolm::Vec2 GetPosition() const override { return position; }
    // Straight-line extrapolation with t in Steps, since velocity is added once per Step; a bounce
    // at the field's edge is not foreseen.
    Tolm::Vec2 PredictPosition(float t) const override { return position + velocity * t; }
    void Step() {
        position = position + velocity;
        // The position is not clamped: it may lie outside for one frame, and the flipped velocity
        // brings it back on the next. At x = 4095 with velocity 3 it goes to 4098, flips to -3,
        // then returns to 4095.
        if (position.x < 0.0f || position.x > kWidth) {
            velocity.x = -velocity.x;
        }
        if (position.y < 0.0f || position.y > kHeight) {
            velocity.y = -velocity.y;
        }
    }
};

// What the missiles hold: a handle-like view of one of the scene's targets.
struct TargetView : AttackTarget {
    // Not owned: it points at an element of Scene::targets, so that vector must not be resized
    // while attacks live. Reading through it gives a missile the position after the latest Step.
    const MovingTarget* target;
    explicit TargetView(const MovingTarget* t) : target(t) {}
    bool IsValid() const override { return true; }
    bool IsJammed(Tolm::Rand&) override { return false; }
    Tolm::Vec2 GetPosition() const override { return target->position; }
    Tolm::Vec2 PredictPosition(float t) const override { return target->position + target->velocity * t; }
};

// The data files of the scene, in a folder of their own.
struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "veskaro-bench-attack";
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
        // The error_code overload reports a failed removal instead of throwing, which would end
        // the program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string file = (path / name).string();
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the caller gets the path to load.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
};

struct Scene {
    // Declared first and so destroyed last, after the resources that were read from its files.
    Folder temp;
    ResourceManager resources;
    std::vector<std::unique_ptr<ResourceHolder<AttackResource>>> kinds;
    ResourceHolder<MapResource> mapData{nullptr};
    std::vector<std::unique_ptr<CollideObject>> colliders;
    std::vector<std::unique_ptr<BenchPart>> parts;
    std::unique_ptr<World> world;
    // Not owned: the world holds the manager, and this pointer is good only until world is reset.
    AttackManager* attacks = nullptr;
    Tolm::XORRand rand;
    std::vector<MovingTarget> targets = std::vector<MovingTarget>(16);

    Scene() {
        CreateCollideManager();
        // The tag carries a void*, so it must be cast back to BenchPart, the very type stored in
        // SetTag, before it converts to DamageReceiver.
        SetDamageReceiverOf(kCollideTagUnitPart, [](void* o) -> DamageReceiver* { return static_cast<BenchPart*>(o); });
        SetSideKeyOf(kCollideTagUnitPart, [](const void* o) { return static_cast<const BenchPart*>(o)->side; });
        const std::string map =
            temp.Write("Map.xml", "<Param PlayerPoint=\"P\" FieldRect=\"0,0,4096,2048\" /><Point><P /></Point>");
        mapData.Reset(GetMapResource(resources, map.c_str()));
        const char* files[] = {
            "<Param Speed=\"8\" OutRadius=\"64\" End=\"100000\"><Collide Radius=\"3\" /></Param>",
            "<Param Speed=\"12\" Gravity=\"0.05\" OutRadius=\"64\" End=\"100000\">"
            "<Collide Length=\"24\" Radius=\"3\" LengthForward=\"true\" /></Param>",
            "<Param Speed=\"5\" Decel=\"0.98\" OutRadius=\"64\" End=\"100000\"><Collide Radius=\"4\" />"
            "<Homing Accel=\"0.3\" TurnAccel=\"0.1\" TurnAngle=\"20\" RotAccel=\"1\" RotSpeedMin=\"1\" "
            "RotSpeedMax=\"5\" VelAngle=\"15\" VelAccel=\"0.1\" HomingTime=\"100000\" DiveHeight=\"50\" /></Param>",
        };
        // The index is the kind number Refill draws: 0 the bullet, 1 the shell, 2 the homing
        // missile.
        for (int i = 0; i < 3; ++i) {
            const std::string path = temp.Write("Kind" + std::to_string(i) + ".xml", files[i]);
            kinds.push_back(
                std::make_unique<ResourceHolder<AttackResource>>(GetAttackResource(resources, path.c_str())));
        }
        world = std::make_unique<World>(WorldContext{});
        auto mapTask = std::make_unique<Map>(world.get());
        mapTask->Setup(mapData ? mapData->Get() : nullptr);
        world->AddTask(std::move(mapTask));
        auto manager = std::make_unique<AttackManager>(world.get());
        // Taken before the move below, which leaves the local pointer empty.
        attacks = manager.get();
        world->AddTask(std::move(manager));
        // Unit parts (group 0, some of each side), grounds and objects (groups 1 and 2).
        for (int i = 0; i < kColliders; ++i) {
            auto object = std::make_unique<CollideObject>();
            Tolm::Matrix m = Tolm::Matrix::Rotation(rand.Range(0.0f, Tolm::kPi2));
            m.SetTranslation(rand.Range(0.0f, kWidth), rand.Range(0.0f, kHeight));
            // Groups go round in turn: of 500 colliders, 167 are parts, 167 rectangles and 166
            // lines. Parts fall on i = 0, 3, 6 and so on, so the parity test below alternates
            // their sides.
            const int group = i % 3;
            if (group == 0) {
                auto part = std::make_unique<BenchPart>();
                part->side = i % 2 == 0 ? "Enemy" : "Player";
                object->SetShape(new CollideShapePoint(rand.Range(8, 24)), group);
                object->SetTag({kCollideTagUnitPart, part.get()});
                parts.push_back(std::move(part));
            } else if (group == 1) {
                object->SetShape(new CollideShapeRect(-rand.Range(20, 120), -rand.Range(10, 30), rand.Range(20, 120),
                                                      rand.Range(10, 30)),
                                 group);
                object->SetTag({kCollideTagGround, object.get()});
            } else {
                object->SetShape(new CollideShapeLine(rand.Range(-60, 0), rand.Range(0, 60), rand.Range(2, 12)), group);
                object->SetTag({kCollideTagGround, object.get()});
            }
            object->SetSolid(true);
            object->SetTransform(&m);
            colliders.push_back(std::move(object));
        }
        for (MovingTarget& target : targets) {
            target.position = {rand.Range(0.0f, kWidth), rand.Range(0.0f, kHeight)};
            target.velocity = {rand.Range(-3.0f, 3.0f), rand.Range(-2.0f, 2.0f)};
        }
        // Comes last, as it draws on the kinds, the manager and the targets set up above.
        Refill();
    }
    ~Scene() {
        // The attacks go first, while the targets they view still exist; then the colliders,
        // before their manager. The parts, which the tags point at, outlive both as members.
        world.reset();
        colliders.clear();
        DestroyCollideManager();
    }

    // The units move between frames.
    void MoveTargets() {
        for (MovingTarget& target : targets) {
            target.Step();
        }
    }
    // New attacks anywhere on the field until 3,000 fly.
    void Refill() {
        while (attacks->GetCount() < static_cast<size_t>(kLiveAttacks)) {
            const int kind = static_cast<int>(rand.Next() % 3);
            Tolm::Matrix m = Tolm::Matrix::Rotation(rand.Range(0.0f, Tolm::kPi2));
            m.SetTranslation(rand.Range(0.0f, kWidth), rand.Range(0.0f, kHeight));
            auto attack = std::make_unique<Attack>(attacks);
            attack->Setup((*kinds[kind])->Get(), m, rand.Next() % 2 == 0 ? "Player" : "Enemy", nullptr);
            if (kind == 2) {
                // Only homing missiles get a target. About 1,000 of them share 16 targets, some 60
                // to each.
                attack->SetTarget(std::make_unique<TargetView>(&targets[rand.Next() % targets.size()]));
            }
            attacks->Add(std::move(attack));
        }
    }
};

// One iteration is one frame of the attack task over 3,000 live attacks (the dead are replaced between
// frames, untimed).
void BM_AttackFrame(benchmark::State& state) {
    Tolm::SetLogPath("/dev/null");
    Scene scene;
    // Past the first frames, so the homing missiles are turning and the field has settled.
    for (int i = 0; i < 30; ++i) {
        scene.attacks->Update();
        scene.MoveTargets();
        scene.Refill();
    }
    size_t died = 0;
    for (auto _ : state) {
        const double t0 = bench::ThreadCpuUs();
        scene.attacks->Update();
        const double t1 = bench::ThreadCpuUs();
        // The library wants seconds: 2,500 microseconds are passed as 0.0025.
        state.SetIterationTime((t1 - t0) / 1e6);
        GetCollideManager()->DebugUpdate();
        scene.MoveTargets();
        // Counted before Refill hides the loss: with 2,988 left, 12 are added.
        died += kLiveAttacks - scene.attacks->GetCount();
        scene.Refill();
    }
    state.counters["live"] = kLiveAttacks;
    state.counters["died/frame"] = static_cast<double>(died) / static_cast<double>(state.iterations());
}

// Manual time makes the library use the reported update time, leaving out the refill and target
// steps. Each repetition calls the function anew and so builds its own Scene.
BENCHMARK(BM_AttackFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("least", bench::Least)
    ->DisplayAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
