// Interference: the table's fallbacks, contact effects and stains, erasing particles, probes and bounces.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/WeakHandle.h"
#include "engine/math/Angle.h"
#include "engine/system/Log.h"
#include "framework/collide/CollideManager.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/effect/EffectMove.h"
#include "framework/effect/EffectTestSupport.h"
#include "framework/interfere/InterfereData.h"
#include "framework/interfere/InterfereManager.h"
#include "framework/interfere/InterfereReceiver.h"
#include "support/TempDir.h"

namespace {

// Checks what a hit does to the world: which table row answers it, which effects it starts, and
// which stains it leaves on the struck receiver. The plain fixture builds each CollideHit by hand
// and passes it to InterfereManager::Hit, then compares the result with the effect counts and the
// receiver's stain count. The derived fixture places a real collision object instead, so hits
// arise while the effects update their own particles. The two managers point at each other, and
// the table must be loaded before a hit can find a row. Effects have to be cleared before the
// files and collision objects they use go away.
class TestReceiver : public InterfereReceiver {
public:
    explicit TestReceiver(const char* key) { SetInterfereKey(Tolm::NameKey(key)); }
    const Tolm::Matrix* GetTransform() const override { return hasMatrix ? &matrix : nullptr; }
    Tolm::Matrix matrix;
    // When false, GetTransform returns null, which stands for a receiver with no place of its own
    // for a stain to follow.
    bool hasMatrix = true;
};

// The second direction is the reversed normal, so {0, -1} gives {0, 1}. A null receiver is allowed
// and makes a hit without an owner.
CollideHit HitOn(InterfereReceiver* receiver, int kind, Tolm::Vec2 contact, Tolm::Vec2 normal) {
    CollideHit hit;
    hit.tag.kind = kind;
    hit.tag.owner = receiver;
    hit.contact = contact;
    hit.normal = normal;
    hit.second = normal * -1.0f;
    return hit;
}

// Runs from the fixture folder: the table names its effects by relative paths.
class InterfereTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder is saved before the switch so that TearDown can restore it; the working
        // folder belongs to the whole process, not to one test.
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(std::string(VESKARO_SOURCE_DIR) + "/tests/framework/interfere/fixtures");
        Tolm::SetLogPath((dir_ / "Log.txt").c_str());
        // Particles with a Collide or Interfere node reach the table through this link. The
        // opposite link, for starting effects, is given in the constructor of interfere_.
        effects_.SetInterfereManager(&interfere_);
        ASSERT_TRUE(interfere_.Load("Interfere.xml"));
    }
    void TearDown() override {
        // Running effects read the table's files and the tests' own: they go first.
        effects_.Clear();
        std::filesystem::current_path(old_);
        Tolm::SetLogPath("");
    }
    // A hit may leave its new effect pending until the next update, so both lists are added and a
    // test can count right after Hit.
    size_t Count() const { return effects_.ActiveCount() + effects_.PendingCount(); }
    const EffectFile* Parse(const std::string& xml) {
        // The vector owns the parsed file for as long as effects may read it. Growing the vector
        // moves the unique_ptrs, not the files, so pointers returned earlier stay valid.
        files_.push_back(effecttest::ParseEffect(xml));
        return files_.back().get();
    }

    std::filesystem::path old_;
    testsupport::TempDir dir_;
    std::vector<std::unique_ptr<EffectFile>> files_;
    // Declared after files_ and before interfere_: members are destroyed in reverse, so the
    // manager that points here goes first and the parsed files go last.
    EffectManager effects_;
    InterfereManager interfere_{&effects_};
};

}  // namespace

TEST_F(InterfereTest, FallbackTable) {
    struct Case {
        const char* striking;
        const char* material;
        const char* detail;
        bool found;
        const char* effect;
        const char* stain;
        bool erase;
        size_t spawned;
    };
    // Each row names a lookup and what must come of it. Shot/Armor/Other falls back to Shot/Armor
    // and starts two effects, the contact Spark and the Stain. Shot/Armor/Crit has a row of its
    // own, which names no effect and only erases.
    const Case cases[] = {
        {"Nope", "Armor", "", false, "", "", false, 0},
        {"Shot", "Metal", "", true, "Spark", "", false, 1},  // no material row: the striking row
        {"Shot", "", "", true, "Spark", "", false, 1},
        {"Shot", "Armor", "Other", true, "Spark", "Stain", false, 2},  // no detail row: the material row
        {"Shot", "Armor", "Crit", true, "", "", true, 0},
        {"Shot", "Rock", "", true, "", "", false, 0},  // nothing inherited from the row above
        {"Dup", "Inner", "", true, "", "", true, 0},   // the later row replaced the whole subtree
    };
    const InterfereData* data = interfere_.GetData();
    ASSERT_NE(data, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.striking) + "/" + c.material + "/" + c.detail);
        const InterfereEntry* entry =
            data->Find(Tolm::NameKey(c.striking), Tolm::NameKey(c.material), Tolm::NameKey(c.detail));
        ASSERT_EQ(entry != nullptr, c.found);
        TestReceiver receiver(c.material);
        // Effects of earlier cases are not cleared in this loop, so only the difference shows what
        // this hit started.
        size_t before = Count();
        InterfereResult r =
            interfere_.Hit(HitOn(&receiver, 4, {5, 5}, {0, -1}), Tolm::NameKey(c.striking), Tolm::NameKey(c.detail));
        EXPECT_EQ(r.hit, c.found);
        EXPECT_EQ(r.erase, c.erase);
        // The result names the receiver's key even when no row matched, as in the Nope case.
        EXPECT_EQ(r.receiver, Tolm::NameKey(c.material));
        EXPECT_EQ(Count() - before, c.spawned);
        EXPECT_EQ(receiver.StainCount(), std::string(c.stain).empty() ? 0u : 1u);
        if (entry != nullptr) {
            EXPECT_EQ(entry->effect, Tolm::NameKey(c.effect));
            EXPECT_EQ(entry->stain, Tolm::NameKey(c.stain));
        }
    }
    EXPECT_EQ(data->RowCount(), 5u);  // the unnamed row is skipped
    EXPECT_EQ(data->FindEffect(Tolm::NameKey("Missing")), nullptr);
}

TEST_F(InterfereTest, ContactEffectFacesIntoTheSurface) {
    TestReceiver receiver("Metal");
    for (const char* striking : {"Shot", "Flip"}) {
        SCOPED_TRACE(striking);
        // Empties the manager so that instance 0 is the one started in this pass.
        effects_.Clear();
        interfere_.Hit(HitOn(&receiver, 1, {7, 9}, {1, 0}), Tolm::NameKey(striking), Tolm::NameKey());
        ASSERT_EQ(Count(), 1u);
        const Tolm::Matrix& m = effects_.GetInstance(0)->GetMatrix();
        EXPECT_EQ(m.GetTranslation(), (Tolm::Vec2{7, 9}));
        EXPECT_NEAR(m.m10, -1, 1e-5);  // the effect's +y points against the normal
        EXPECT_NEAR(m.m11, 0, 1e-5);
    }
}

TEST_F(InterfereTest, StainRidesOnTheReceiverAndDiesWithIt) {
    // Held by pointer so that the test can destroy the receiver while its stain is still running.
    auto receiver = std::make_unique<TestReceiver>("Armor");
    receiver->matrix = Tolm::Matrix::Translation(100, 0);
    interfere_.Hit(HitOn(receiver.get(), 4, {110, 0}, {0, -1}), Tolm::NameKey("Shot"), Tolm::NameKey());
    ASSERT_EQ(receiver->StainCount(), 1u);
    // The contact effect takes index 0 and the stain index 1. The weak handle lets the test see
    // the moment the manager frees the stain.
    Tolm::WeakHandle<EffectInstance> stain(effects_.GetInstance(1));
    // Replaces the whole matrix, so the translation has to be set after it. The stain was put at x
    // 110 on a part at x 100, a local offset of (10, 0). Turned by 90 degrees it is (0, 10), and
    // with the new origin (0, 50) the stain lands at (0, 60).
    receiver->matrix = Tolm::Matrix::Rotation(Tolm::kPiHalf);
    receiver->matrix.SetTranslation(0, 50);
    receiver->Update();
    // 10 to the right of the part's origin, the part turned by 90 degrees: 10 down from it.
    EXPECT_NEAR(stain->GetMatrix().m20, 0, 1e-4);
    EXPECT_NEAR(stain->GetMatrix().m21, 60, 1e-4);
    effects_.Update();
    effects_.Update();
    EXPECT_FALSE(stain->IsFinished());  // endless, held by the receiver
    // Losing the receiver only finishes the stain. The instance stays in the manager until its
    // next update, so the handle is still good here and empty after that update.
    receiver.reset();
    ASSERT_TRUE(stain);
    EXPECT_TRUE(stain->IsFinished());
    effects_.Update();
    EXPECT_FALSE(stain);
}

TEST_F(InterfereTest, GoneStainsAreDropped) {
    TestReceiver receiver("Armor");
    receiver.hasMatrix = false;
    interfere_.Hit(HitOn(&receiver, 4, {1, 2}, {0, -1}), Tolm::NameKey("Shot"), Tolm::NameKey());
    effects_.GetInstance(1)->Kill();
    effects_.Update();
    // The receiver notices a vanished stain in its own Update, so this has to follow the effect
    // manager's update that removes the killed instance.
    receiver.Update();
    EXPECT_EQ(receiver.StainCount(), 0u);
}

TEST_F(InterfereTest, OtherTagsMissingOwnersAndNoTableGiveEmptyResults) {
    TestReceiver receiver("Armor");
    InterfereResult r = interfere_.Hit(HitOn(&receiver, 5, {}, {0, -1}), Tolm::NameKey("Shot"), Tolm::NameKey());
    EXPECT_FALSE(r.hit);
    // Unlike a hit that merely finds no row, a tag without a receiver leaves the key zero.
    EXPECT_TRUE(r.receiver.IsZero());
    r = interfere_.Hit(HitOn(nullptr, 4, {}, {0, -1}), Tolm::NameKey("Shot"), Tolm::NameKey());
    EXPECT_FALSE(r.hit);
    // A failed load also drops the table loaded before: the same Shot on Armor that matches
    // elsewhere finds nothing afterwards.
    EXPECT_FALSE(interfere_.Load("NoSuchTable.xml"));
    r = interfere_.Hit(HitOn(&receiver, 4, {}, {0, -1}), Tolm::NameKey("Shot"), Tolm::NameKey());
    EXPECT_FALSE(r.hit);
    EXPECT_EQ(Count(), 0u);
    InterfereManager fresh(&effects_);
    EXPECT_FALSE(fresh.Hit(HitOn(&receiver, 4, {}, {0, -1}), Tolm::NameKey("Shot"), Tolm::NameKey()).hit);
    EXPECT_NE(testsupport::ReadFileBytes(dir_ / "Log.txt").find("NoSuchTable.xml"), std::string::npos);
}

TEST_F(InterfereTest, MapObjectReceiverThroughTheWorldsResolver) {
    // The leading int keeps the receiver away from the object's own address, so treating the owner
    // pointer as a receiver directly would read the wrong memory and the resolver is really
    // needed.
    struct MapObject {
        int other = 0;
        TestReceiver receiver{"Armor"};
    } object;
    interfere_.SetReceiverOf(
        2, [](void* owner) -> InterfereReceiver* { return &static_cast<MapObject*>(owner)->receiver; });
    CollideHit hit = HitOn(nullptr, 2, {}, {0, -1});
    // Set after the call because HitOn takes only receivers, while this owner is an unrelated type
    // that the resolver for kind 2 casts back.
    hit.tag.owner = &object;
    InterfereResult r = interfere_.Hit(hit, Tolm::NameKey("Shot"), Tolm::NameKey());
    EXPECT_TRUE(r.hit);
    EXPECT_EQ(object.receiver.StainCount(), 1u);
}

namespace {

// A ground circle of radius 50 centred at (0, 100), its receiver keyed "Ground".
class InterfereCollideTest : public InterfereTest {
protected:
    void SetUp() override {
        InterfereTest::SetUp();
        CreateCollideManager();
        auto* shape = new CollideShapePoint(50);
        Tolm::Matrix at = Tolm::Matrix::Translation(0, 100);
        shape->SetTransform(&at);
        ground_ = std::make_unique<CollideObject>();
        ground_->SetShape(shape, kCollideGroupGround);
        // The owner is read back from an untyped pointer as an InterfereReceiver, so the cast to
        // that base has to happen before the type is lost.
        ground_->SetTag({kCollideTagGround, static_cast<InterfereReceiver*>(&receiver_)});
    }
    void TearDown() override {
        // Effects go first because their particles query the ground, then the ground object, and
        // only then the manager it was registered with.
        effects_.Clear();
        ground_.reset();
        DestroyCollideManager();
        InterfereTest::TearDown();
    }
    TestReceiver receiver_{"Ground"};
    std::unique_ptr<CollideObject> ground_;
};

}  // namespace

TEST_F(InterfereCollideTest, BouncingParticleLeavesAlongTheNormalOrIsErased) {
    const char* xml = R"(<Particle><Dummy Name="P"><Collide Radius="2" Flex="0.5,0" Interfere="%s"/></Dummy></Particle>
<Appear><A Particle="P"><Velocity Speed="10,0" VelDir="Fix"/></A></Appear>)";
    for (const char* striking : {"Bounce", "Drop"}) {
        SCOPED_TRACE(striking);
        char text[512];
        std::snprintf(text, sizeof text, xml, striking);
        Tolm::WeakHandle<EffectInstance> e(effects_.Create(Parse(text), Tolm::Matrix()));
        // The particle falls 10 per update and is at y 40 after four. Its distance to the centre
        // at y 100 is then 60, more than the radii 50 + 2. The fifth update brings it to y 50, at
        // distance 50, and it hits.
        for (int u = 0; u < 4; ++u) {
            effects_.Update();
        }
        // Points into the particle, so it may be read after the fifth update only in the Bounce
        // pass; in the Drop pass the particle is gone by then.
        auto* v = static_cast<EffectMoveVelocity*>(e->GetParticle(0)->GetMove());
        EXPECT_TRUE(v->HasCollide());
        EXPECT_EQ(v->GetVelocity().y, 10.0f);
        effects_.Update();  // at y 50, inside the ground's top
        if (std::string(striking) == "Drop") {
            EXPECT_EQ(e->ParticleCount(), 0u);  // killed by the hit, removed in the same update
        } else {
            EXPECT_NEAR(v->GetVelocity().x, 0, 1e-4);
            // The first Flex value scales the speed along the normal: 10 down becomes 10 * 0.5 = 5
            // up.
            EXPECT_NEAR(v->GetVelocity().y, -5, 1e-4);
        }
        effects_.Clear();
    }
}

TEST_F(InterfereCollideTest, ProbeQueriesEveryIntervalUpdates) {
    const EffectFile* file = Parse(R"(<Particle><Interfere Name="I" Interfere="Probe" Radius="1" Interval="4"/>
</Particle><Appear><A Particle="I"/></Appear>)");
    Tolm::WeakHandle<EffectInstance> e(effects_.Create(file, Tolm::Matrix::Translation(0, 100)));
    std::vector<size_t> sparks;
    for (int u = 1; u <= 12; ++u) {
        effects_.Update();
        // Leaves out the probing effect itself. The sparks outlast the loop, so the numbers add
        // up: queries in updates 4, 8 and 12 give 1, 2 and 3.
        sparks.push_back(Count() - 1);
    }
    EXPECT_EQ(sparks, (std::vector<size_t>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3}));
}
