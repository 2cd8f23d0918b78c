// Helpers of the attack tests: a world holding only an attack task, attack files written as text, stub
// unit parts that take hits, a fixed homing target and a player task that watches shots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideManager.h"
#include "framework/collide/CollideObject.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectManager.h"
#include "framework/interfere/InterfereManager.h"
#include "framework/interfere/InterfereReceiver.h"
#include "framework/resource/ResourceHolder.h"
#include "framework/resource/ResourceManager.h"
#include "support/TempDir.h"
#include "tests/world/DataTestSupport.h"
#include "world/attack/Attack.h"
#include "world/attack/AttackData.h"
#include "world/attack/AttackManager.h"
#include "world/attack/AttackSide.h"
#include "world/attack/AttackTarget.h"
#include "world/attack/ShotWatcher.h"
#include "world/core/DamageReceiver.h"
#include "world/core/World.h"
#include "world/evaluation/EvaluationManager.h"

namespace attacktest {

// A unit part as attacks see it: a circle in group 0 with a side, counting what it takes.
struct StubPart : DamageReceiver, InterfereReceiver {
    CollideObject collider;
    Tolm::NameKey side;
    Tolm::NameKey answer;  // the reaction it gives
    std::vector<DamageHit> taken;

    StubPart(float x, float y, float radius, const char* sideKey, const char* interfereKey = "Metal") : side(sideKey) {
        SetInterfereKey(interfereKey);
        collider.SetShape(new CollideShapePoint(radius), kCollideGroupUnitPart);
        collider.SetTag({kCollideTagUnitPart, this});
        collider.SetSolid(true);
        Tolm::Matrix at = Tolm::Matrix::Translation(x, y);
        collider.SetTransform(&at);
    }
    Tolm::NameKey Damage(const DamageHit& hit) override {
        taken.push_back(hit);
        order = ++*Counter();
        return answer;
    }
    // When it was struck, counted over every stub.
    int order = 0;
    static int* Counter() {
        static int counter = 0;
        return &counter;
    }
    // The unit side's registrations, as the unit task makes them.
    static void Register(InterfereManager& interfere) {
        interfere.SetReceiverOf(kCollideTagUnitPart,
                                [](void* owner) -> InterfereReceiver* { return static_cast<StubPart*>(owner); });
        SetDamageReceiverOf(kCollideTagUnitPart,
                            [](void* owner) -> DamageReceiver* { return static_cast<StubPart*>(owner); });
        SetSideKeyOf(kCollideTagUnitPart, [](const void* owner) { return static_cast<const StubPart*>(owner)->side; });
    }
};

// A homing target standing at a point, or moving at a constant velocity.
struct FixedTarget : AttackTarget {
    Tolm::Vec2 position;
    Tolm::Vec2 velocity;
    bool jam = false;
    int* jamChecks = nullptr;

    bool IsValid() const override { return true; }
    bool IsJammed(Tolm::Rand&) override {
        if (jamChecks != nullptr) {
            ++*jamChecks;
        }
        return jam;
    }
    Tolm::Vec2 GetPosition() const override { return position; }
    Tolm::Vec2 PredictPosition(float t) const override { return position + velocity * t; }
};

// The player task as shots see it.
class WatchingPlayer : public WorldTask, public ShotWatcher {
public:
    explicit WatchingPlayer(World* world) : WorldTask(world, kTaskPlayer) {}
    void Update() override {}
    void Draw() override {}
    Tolm::NameKey GetWatchedSideKey() const override { return side; }
    void AddFireTarget(const WeaponCarrier* shooter, const Tolm::Matrix& muzzle) override {
        fireTargets.push_back({shooter, muzzle});
    }
    void AddAttackBlip(const Tolm::Matrix& transform) override { blips.push_back(transform); }

    struct Fire {
        const WeaponCarrier* shooter;
        Tolm::Matrix muzzle;
    };
    Tolm::NameKey side = "Player";
    std::vector<Fire> fireTargets;
    std::vector<Tolm::Matrix> blips;
};

// A world of an attack task (and what a test adds), run from the attack fixtures.
struct AttackWorld {
    struct Collisions {
        Collisions() { CreateCollideManager(); }
        ~Collisions() { DestroyCollideManager(); }
    } collisions;
    datatest::InDir here{datatest::FixtureDir("attack")};
    datatest::CapturedLog log;
    testsupport::TempDir temp;
    ResourceManager resources;
    EffectManager effects;
    InterfereManager interfere{&effects};
    std::vector<std::unique_ptr<ResourceHolder<AttackResource>>> held;
    std::unique_ptr<World> world;
    AttackManager* attacks = nullptr;
    int written = 0;

    AttackWorld() {
        WorldContext context;
        context.resources = &resources;
        context.effects = &effects;
        context.interfere = &interfere;
        world = std::make_unique<World>(context);
        auto manager = std::make_unique<AttackManager>(world.get());
        attacks = manager.get();
        world->AddTask(std::move(manager));
        StubPart::Register(interfere);
    }
    ~AttackWorld() {
        world.reset();
        // The stubs' registrations go with them: later tests register their own owners.
        SetDamageReceiverOf(kCollideTagUnitPart, nullptr);
        SetSideKeyOf(kCollideTagUnitPart, nullptr);
        effects.Clear();
        held.clear();
    }

    // An attack file of that text (effects and sub-attacks it names resolve in the fixtures);
    // the "Param" attributes are param, the rest of the file body. Null when it failed.
    const AttackData* Data(const std::string& param, const std::string& body = "") {
        std::string path = temp / ("Attack" + std::to_string(written++) + ".xml");
        testsupport::WriteFileBytes(path, "<Param " + param + ">" + body + "</Param>");
        return Load(path);
    }
    // The same with sections of the root besides "Param" (whose children go in paramBody).
    const AttackData* File(const std::string& param, const std::string& paramBody, const std::string& sections) {
        std::string path = temp / ("Attack" + std::to_string(written++) + ".xml");
        testsupport::WriteFileBytes(path, "<Param " + param + ">" + paramBody + "</Param>" + sections);
        return Load(path);
    }
    // A file of that name and text in the temporary folder; its path.
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = temp / name;
        testsupport::WriteFileBytes(path, text);
        return path;
    }
    const AttackData* Load(const std::string& path) {
        held.push_back(std::make_unique<ResourceHolder<AttackResource>>(GetAttackResource(resources, path.c_str())));
        return *held.back() ? (*held.back())->Get() : nullptr;
    }

    // A new attack of the data added to the task, leaving the muzzle.
    Attack* Fire(const AttackData* data, const Tolm::Matrix& muzzle, const char* side = "Enemy",
                 const ParamChain* chain = nullptr) {
        auto attack = std::make_unique<Attack>(attacks);
        attack->Setup(data, muzzle, side, chain);
        return attacks->Add(std::move(attack));
    }
    // One frame of the attack task.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            attacks->Update();
        }
    }
    // Running and pending effects.
    size_t EffectCount() const { return effects.ActiveCount() + effects.PendingCount(); }
    bool Alive(const Attack* attack) const {
        for (size_t i = 0; i < attacks->GetCount(); ++i) {
            if (attacks->GetAttack(i) == attack) {
                return true;
            }
        }
        return false;
    }
};

constexpr float kRight = 4.712389f;  // 3pi/2: a muzzle of this angle fires to the right
constexpr float kLeft = 1.5707964f;

// A muzzle at (x, y) facing the angle (0 faces down the screen, pi/2 left, 3pi/2 right).
inline Tolm::Matrix Muzzle(float x, float y, float angle = 0.0f) {
    Tolm::Matrix m = Tolm::Matrix::Rotation(angle);
    m.SetTranslation(x, y);
    return m;
}

}  // namespace attacktest
