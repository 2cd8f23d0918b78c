// A heavy mission frame: 300 units, 3,000 attacks and 20,000 particles in one world; prints the CPU time per
// frame of the world's update (its tasks) and queueing (their draw items), and of the effects' update and
// queueing (one walk), as the game's frame runs them. Goal: under 2 ms of CPU per frame (frame_us).
// host_ns, the host's gauge, tells a slow reading of a busy machine from one of slow code.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/UnitSceneFiles.h"
#include "engine/graphics/Graphics.h"
#include "engine/math/Angle.h"
#include "engine/math/Random.h"
#include "framework/collide/CollideManager.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectManager.h"
#include "framework/effect/EffectResource.h"
#include "framework/interfere/InterfereManager.h"
#include "framework/resource/ResourceHolder.h"
#include "framework/resource/ResourceManager.h"
#include "world/attack/Attack.h"
#include "world/attack/AttackData.h"
#include "world/attack/AttackManager.h"
#include "world/attack/ShotWatcher.h"
#include "world/core/World.h"
#include "world/evaluation/EvaluationManager.h"
#include "world/map/Map.h"
#include "world/map/MapData.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitData.h"
#include "world/unit/UnitManager.h"
#include "world/unit/UnitResource.h"
#include "world/weapon/AttackTargetUnit.h"

namespace {

constexpr int kUnits = 300;
constexpr int kLiveAttacks = 3000;
constexpr float kWidth = 4096.0f;
constexpr float kFloorTop = 600.0f;

// An 8 by 8 white picture for every sprite of the scene.
std::string WhiteBmp() {
    const uint32_t pixels = 8 * 8 * 3;
    const uint32_t size = 54 + pixels;
    std::string bmp(size, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, 8);
    put32(22, 8);
    bmp[26] = 1;
    bmp[28] = 24;
    put32(34, pixels);
    for (uint32_t i = 54; i < size; ++i) {
        bmp[i] = static_cast<char>(0xFF);
    }
    return bmp;
}

// Five bones with a plate each, a looping walk; a 32 by 32 floor block.
const char* kBody =
    "<Tex><Tex Path=\"Dot.bmp\" /></Tex><Piece><Rect Name=\"Plate\" Tex=\"Dot\" Rect=\"0,0,8,8\" /></Piece>"
    "<Bone><Bone Name=\"Core\" Pos=\"0,-16\" Piece=\"Plate\" Size=\"16,16\" />"
    "<Bone Name=\"Head\" Pos=\"0,-28\" Piece=\"Plate\" Size=\"8,8\" />"
    "<Bone Name=\"ArmL\" Pos=\"-8,-18\" Piece=\"Plate\" Size=\"4,10\" />"
    "<Bone Name=\"ArmR\" Pos=\"8,-18\" Piece=\"Plate\" Size=\"4,10\" />"
    "<Bone Name=\"Leg\" Pos=\"0,-4\" Piece=\"Plate\" Size=\"6,12\" /></Bone>"
    "<Anime><Anime Name=\"Walk\" End=\"20\" Loop=\"true\"><Bone Name=\"Leg\">"
    "<Rot Frame=\"0\" Rot=\"-10\" /><Rot Frame=\"10\" Rot=\"10\" /><Rot Frame=\"20\" Rot=\"-10\" /></Bone>"
    "</Anime></Anime>";
const char* kFloor =
    "<Tex><Tex Path=\"Dot.bmp\" /></Tex><Piece><Rect Name=\"Block\" Tex=\"Dot\" Rect=\"0,0,8,8\" /></Piece>"
    "<Bone><Bone Name=\"Hit\" Piece=\"Block\" Size=\"32,32\" Center=\"0,0\" /></Bone>"
    "<Collide><Rect Bone=\"Hit\" Rect=\"0,0,32,32\" /></Collide>";

// Walkers and flyers on the shared parts; hits do no damage, so every unit lives through the run.
std::string Walker() {
    return std::string(
               "<Param Sprite=\"Body\" IsGravity=\"true\" Gravity=\"0.5\" Fuel=\"1000\">"
               "<Collide Height=\"32\" Radius=\"8\" GroundAngle=\"40\" Interfere=\"Metal\" /></Param>") +
           bench::kUnitParts +
           "<State><Root><Anime Name=\"Walk\" /><State Name=\"Walk\" /></Root>"
           "<Walk><MoveForward Once=\"false\" Accel=\"0.4\"><Ground /></MoveForward>"
           "<Turn><Frame Frame=\"60\" /></Turn><State Name=\"Walk\"><Frame Frame=\"60\" /></State></Walk></State>"
           "<Sprite><S Path=\"Body.xml\" /></Sprite>";
}

std::string Flyer() {
    return std::string(
               "<Param Sprite=\"Body\" Air=\"true\" Fuel=\"1000\">"
               "<Collide Height=\"32\" Radius=\"8\" Interfere=\"Metal\" /></Param>") +
           bench::kUnitParts +
           "<State><Root><FuelUseRatio Ratio=\"0.1\" /><State Name=\"Up\" /></Root>"
           "<Up><MoveUp Once=\"false\" Accel=\"0.3\" /><MoveForward Once=\"false\" Accel=\"0.2\" />"
           "<State Name=\"Down\"><Frame Frame=\"40\" /></State></Up>"
           "<Down><MoveDown Once=\"false\" Accel=\"0.3\" /><MoveForward Once=\"false\" Accel=\"0.2\" />"
           "<Turn><Frame Frame=\"39\" /></Turn><State Name=\"Up\"><Frame Frame=\"40\" /></State></Down></State>"
           "<Sprite><S Path=\"Body.xml\" /></Sprite>";
}

// What every attack shows, as the shipped shots do: its body, living as long as the attack, and a
// flash at the muzzle for five frames: 3,000 bodies and some 600 flashes.
const char* kShot =
    "<Tex><Tex Path=\"Dot.bmp\" /></Tex><Piece><Rect Name=\"Dot\" Tex=\"Dot\" Rect=\"0,0,8,8\" /></Piece>"
    "<Particle><Sprite Name=\"Body\" Piece=\"Dot\" Center=\"4,4\" Blend=\"ADD\" />"
    "<Sprite Name=\"Flash\" Piece=\"Dot\" Center=\"4,4\" End=\"5\" Blend=\"ADD\" /></Particle>"
    "<Appear><A Particle=\"Body\" /><A Particle=\"Flash\" /></Appear>";

// Smoke and sparks hanging over the field: 16,400 particles that never end, drifting under one pull.
const char* kField =
    "<Tex><Tex Path=\"Dot.bmp\" /></Tex><Piece><Rect Name=\"Dot\" Tex=\"Dot\" Rect=\"0,0,8,8\" /></Piece>"
    "<Particle><Sprite Name=\"Spark\" Piece=\"Dot\" Center=\"4,4\" Blend=\"ADD\" />"
    "<Force Name=\"Pull\" Power=\"-0.05\" Range=\"400\" Decay=\"50\" /></Particle>"
    "<Appear><A Particle=\"Pull\" /><A Particle=\"Spark\" Num=\"820\" Frame=\"0,19\">"
    "<Velocity PosRange=\"1500,300\" Dir=\"0,180\" Speed=\"1,0.5\" Decel=\"0.99\" Gravity=\"0.01\" Force=\"1\" "
    "RotSpeed=\"3,3\" /></A></Appear>";

// Bullets, shells on a curve, homing missiles, each showing its shot; no damage.
const char* kAttacks[] = {
    "<Param Speed=\"8\" OutRadius=\"64\" End=\"100000\" Effect=\"Shot\"><Collide Radius=\"3\" /></Param>"
    "<Effect><S Path=\"Shot.xml\" /></Effect>",
    "<Param Speed=\"12\" Gravity=\"0.05\" OutRadius=\"64\" End=\"100000\" Effect=\"Shot\">"
    "<Collide Length=\"24\" Radius=\"3\" LengthForward=\"true\" /></Param><Effect><S Path=\"Shot.xml\" /></Effect>",
    "<Param Speed=\"5\" Decel=\"0.98\" OutRadius=\"64\" End=\"100000\" Effect=\"Shot\"><Collide Radius=\"4\" />"
    "<Homing Accel=\"0.3\" TurnAccel=\"0.1\" TurnAngle=\"20\" RotAccel=\"1\" RotSpeedMin=\"1\" "
    "RotSpeedMax=\"5\" VelAngle=\"15\" VelAccel=\"0.1\" HomingTime=\"100000\" DiveHeight=\"50\" /></Param>"
    "<Effect><S Path=\"Shot.xml\" /></Effect>",
};

// The player's share of every shot, as a mission's player task has it: its side's attacks record their
// flight for the replay each frame. The pilot and the HUD are not part of this frame.
class PlayerWatch : public WorldTask, public ShotWatcher {
public:
    static constexpr int32_t kTaskId = kTaskPlayer;
    explicit PlayerWatch(World* world) : WorldTask(world, kTaskId) {}
    void Update() override {}
    void Draw() override {}
    Tolm::NameKey GetWatchedSideKey() const override { return Unit::kSidePlayer; }
    void AddFireTarget(const WeaponCarrier*, const Tolm::Matrix&) override {}
    void AddAttackBlip(const Tolm::Matrix&) override {}
};

// The scene's files, in a working folder of their own while it lives.
class Folder : public bench::WorkFolder {
public:
    Folder() {
        Write("Dot.bmp", WhiteBmp());
        Write("Body.xml", kBody);
        Write("Floor.xml", kFloor);
        Write("Map.xml", bench::kUnitMap);
        Write("Walker.xml", Walker());
        Write("Flyer.xml", Flyer());
        Write("Shot.xml", kShot);
        Write("Field.xml", kField);
        for (int i = 0; i < 3; ++i) {
            Write("Attack" + std::to_string(i) + ".xml", kAttacks[i]);
        }
    }
};

// The mission's world with its units and attacks, and the effects beside it, as the world scene holds them.
class HeavyScene {
public:
    HeavyScene() : interfere_(&effects_, &resources_) {
        CreateCollideManager();
        context_.resources = &resources_;
        context_.effects = &effects_;
        context_.interfere = &interfere_;
        context_.collide = GetCollideManager();
        map_.Reset(GetMapResource(resources_, "Map.xml"));
        walker_.Reset(GetUnitResource(resources_, "Walker.xml"));
        flyer_.Reset(GetUnitResource(resources_, "Flyer.xml"));
        field_.Reset(resources_.GetResource<EffectResource>("Field.xml"));
        for (int i = 0; i < 3; ++i) {
            const std::string path = "Attack" + std::to_string(i) + ".xml";
            attackKinds_.push_back(
                std::make_unique<ResourceHolder<AttackResource>>(GetAttackResource(resources_, path.c_str())));
        }
        loaded_ = map_ && walker_ && flyer_ && field_;
        for (const auto& kind : attackKinds_) {
            loaded_ = loaded_ && *kind;
        }
        if (!loaded_) {
            return;
        }
        world_ = std::make_unique<World>(context_);
        world_->AddTask(std::make_unique<EvaluationManager>(world_.get()));
        auto mapTask = std::make_unique<Map>(world_.get());
        mapTask->Setup(map_->Get());
        world_->AddTask(std::move(mapTask));
        world_->AddTask(std::make_unique<PlayerWatch>(world_.get()));
        auto units = std::make_unique<UnitManager>(world_.get());
        for (int i = 0; i < kUnits; ++i) {
            const bool walks = i % 2 == 0;
            auto unit = std::make_unique<Unit>(units.get());
            const float x = 64.0f + static_cast<float>(i) * 13.0f;
            const float y = walks ? kFloorTop - 40.0f : 200.0f + static_cast<float>(i % 7) * 40.0f;
            unit->Setup(walks ? walker_->Get() : flyer_->Get(), Tolm::Matrix::Translation(x, y), nullptr);
            unit->SetFacing(i % 3 == 0 ? 1 : 0);
            unit->SetSideKey(Unit::kSideEnemy);
            targets_.push_back(unit.get());
            units->Add(std::move(unit), kUnitGroupEnemy);
        }
        units_ = units.get();
        world_->AddTask(std::move(units));
        auto attacks = std::make_unique<AttackManager>(world_.get());
        attacks_ = attacks.get();
        world_->AddTask(std::move(attacks));
        // Held, or an effect without an end would stop before it shows anything.
        fieldEffect_.Link(effects_.Create(field_->Get(), Tolm::Matrix::Translation(kWidth / 2.0f, 300.0f)));
        Refill();
    }
    ~HeavyScene() {
        fieldEffect_.Unlink();
        world_.reset();
        effects_.Clear();
        attackKinds_.clear();
        DestroyCollideManager();
    }

    bool IsLoaded() const { return loaded_; }

    // One frame as the game runs it: the world scene's update and draw, then the effects' update with
    // each particle queued as it moves (GameRoot::Frame). Out of line, so bench/instructions.sh counts
    // them: "HeavyScene::Update HeavyScene::Queue HeavyScene::Effects". The shots that replace the ended
    // ones are fired in the update, as the units' weapons fire theirs.
    [[gnu::noinline]] void Update() {
        Refill();
        world_->Update();
    }
    [[gnu::noinline]] void Queue() { world_->Draw(); }
    [[gnu::noinline]] void Effects() { effects_.UpdateAndDraw(); }
    // A frame before the measured ones, out of line apart from them: the counts above then leave out
    // the field's emission and the walkers' landing.
    [[gnu::noinline]] void WarmUpFrame() {
        Refill();
        world_->Update();
        world_->Draw();
        effects_.UpdateAndDraw();
    }
    // What the game's frame does after the draw: the collision reset.
    void EndFrame() { GetCollideManager()->DebugUpdate(); }

    size_t UnitCount() const {
        size_t n = 0;
        for (const auto& [group, list] : units_->Groups()) {
            n += list.size();
        }
        return n;
    }
    size_t AttackCount() const { return attacks_->GetCount(); }
    size_t EffectCount() const { return effects_.ActiveCount(); }
    size_t ParticleCount() const {
        size_t n = 0;
        for (size_t i = 0; i < effects_.ActiveCount(); ++i) {
            n += effects_.GetInstance(i)->ParticleCount();
        }
        return n;
    }

private:
    // New attacks anywhere over the field until 3,000 fly; half are the player's and strike the units.
    void Refill() {
        while (attacks_->GetCount() < static_cast<size_t>(kLiveAttacks)) {
            const int kind = static_cast<int>(rand_.Next() % 3);
            Tolm::Matrix m = Tolm::Matrix::Rotation(rand_.Range(0.0f, Tolm::kPi2));
            m.SetTranslation(rand_.Range(0.0f, kWidth), rand_.Range(0.0f, 700.0f));
            auto attack = std::make_unique<Attack>(attacks_);
            attack->Setup((*attackKinds_[kind])->Get(), m, rand_.Next() % 2 == 0 ? Unit::kSidePlayer : Unit::kSideEnemy,
                          nullptr);
            if (kind == 2) {
                attack->SetTarget(std::make_unique<AttackTargetUnit>(targets_[rand_.Next() % targets_.size()]));
            }
            attacks_->Add(std::move(attack));
        }
    }

    Folder folder_;
    ResourceManager resources_;
    EffectManager effects_;
    InterfereManager interfere_;
    WorldContext context_;
    ResourceHolder<MapResource> map_{nullptr};
    ResourceHolder<UnitResource> walker_{nullptr};
    ResourceHolder<UnitResource> flyer_{nullptr};
    ResourceHolder<EffectResource> field_{nullptr};
    std::vector<std::unique_ptr<ResourceHolder<AttackResource>>> attackKinds_;
    bool loaded_ = false;
    std::unique_ptr<World> world_;
    UnitManager* units_ = nullptr;
    AttackManager* attacks_ = nullptr;
    std::vector<Unit*> targets_;
    Tolm::WeakHandle<EffectInstance> fieldEffect_;
    Tolm::XORRand rand_;
};

void HeavyMissionFrame(benchmark::State& state) {
    if (!bench::StartEngine(state, false)) {
        bench::StopEngine();
        return;
    }
    Tolm::Graphics* graphics = Tolm::System::GetGraphics();
    {
        HeavyScene scene;
        static bench::HostGauge gauge;
        if (!scene.IsLoaded()) {
            state.SkipWithError("bench files did not load");
        } else {
            // The walkers land, the trails and the field fill up.
            for (int warm = 0; warm < 60; ++warm) {
                scene.WarmUpFrame();
                graphics->Render();
                scene.EndFrame();
            }
            double updateUs = 0;
            double queueUs = 0;
            double effectsUs = 0;
            double renderUs = 0;
            for (auto _ : state) {
                const double t0 = bench::ThreadCpuUs();
                scene.Update();
                const double t1 = bench::ThreadCpuUs();
                scene.Queue();
                const double t2 = bench::ThreadCpuUs();
                scene.Effects();
                const double t3 = bench::ThreadCpuUs();
                graphics->Render();
                renderUs += bench::ThreadCpuUs() - t3;
                updateUs += t1 - t0;
                queueUs += t2 - t1;
                effectsUs += t3 - t2;
                state.SetIterationTime((t3 - t0) / 1e6);
                scene.EndFrame();
            }
            const auto n = static_cast<double>(state.iterations());
            // The world's update and queueing, and the effects' update and queueing in their one walk.
            state.counters["update_us"] = updateUs / n;
            state.counters["queue_us"] = queueUs / n;
            state.counters["effects_us"] = effectsUs / n;
            state.counters["frame_us"] = (updateUs + queueUs + effectsUs) / n;
            // The engine's batching of what was queued, beside the goal and not part of it.
            state.counters["render_us"] = renderUs / n;
            state.counters["units"] = static_cast<double>(scene.UnitCount());
            state.counters["attacks"] = static_cast<double>(scene.AttackCount());
            state.counters["particles"] = static_cast<double>(scene.ParticleCount());
            state.counters["effects"] = static_cast<double>(scene.EffectCount());
            // After the frames, so it shares the repetition's spell of the host.
            state.counters["host_ns"] = gauge.NsPerRead();
        }
    }
    bench::StopEngine();
}

}  // namespace

BENCHMARK(HeavyMissionFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("least", bench::Least)
    ->DisplayAggregatesOnly();

BENCHMARK_MAIN();
