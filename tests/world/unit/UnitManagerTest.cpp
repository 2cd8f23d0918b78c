// The unit task: groups, queries, deletion and teardown, its generator, the direction names, the aiming
// bones, and a unit flying through a whole world started by the harness.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Angle.h"
#include "support/TempDir.h"
#include "tests/world/unit/UnitTestSupport.h"
#include "world/support/WorldHarness.h"
#include "world/unit/DirectionTable.h"
#include "world/unit/UnitAim.h"
#include "world/unit/UnitParts.h"

namespace {

using unittest::kFeet;
using unittest::TestControl;
using unittest::UnitStage;
using unittest::UnitText;

TEST(UnitManager, QueryFindsTheSideWithinTheRadiusEnemiesFirst) {
    UnitStage stage;
    // Centres are 10 above the base points (Height 20).
    const UnitData* data = stage.Unit(UnitText("Air=\"true\"", kFeet));
    Unit* player = stage.Spawn(data, {0, 10}, Unit::kSidePlayer);
    Unit* near = stage.Spawn(data, {3, 14});
    Unit* far = stage.Spawn(data, {30, 10});
    Unit* exact = stage.Spawn(data, {0, 10});
    UnitManager& units = *stage.Units();
    EXPECT_EQ(units.Query(Unit::kSideEnemy, true, {0, 0}, 5), (std::vector<Unit*>{near, exact}));
    EXPECT_EQ(units.Query(Unit::kSidePlayer, false, {0, 0}, 5), (std::vector<Unit*>{near, exact}));
    EXPECT_EQ(units.Query(Unit::kSidePlayer, true, {0, 0}, 5), (std::vector<Unit*>{player}));
    // Group 0 before group 10, whatever the order of adding.
    EXPECT_EQ(units.Query(Unit::kSideEnemy, false, {0, 0}, 100).size(), 1u);
    EXPECT_EQ(units.Query("Nobody", false, {0, 0}, 100), (std::vector<Unit*>{near, far, exact, player}));
    // Radius 0: only a centre exactly on the point.
    EXPECT_EQ(units.Query(Unit::kSideEnemy, true, {0, 0}, 0), (std::vector<Unit*>{exact}));
    EXPECT_TRUE(IsWithinRadius({0, 0}, {3, 4}, 5));
    EXPECT_FALSE(IsWithinRadius({0, 0}, {3, 4.001f}, 5));
}

TEST(UnitManager, TheManagerDeletesEveryUnitWithTheWorldAndNullsTheirHandles) {
    Tolm::WeakHandle<Unit> a;
    Tolm::WeakHandle<Unit> b;
    {
        UnitStage stage;
        const UnitData* data = stage.Unit(UnitText(""));
        a.Link(stage.Spawn(data, {0, 0}));
        b.Link(stage.Spawn(data, {0, 0}, Unit::kSidePlayer));
        EXPECT_EQ(stage.Units()->Add(nullptr, 3), nullptr);
        stage.Steps(2);
        ASSERT_FALSE(a.IsNull());
        ASSERT_FALSE(b.IsNull());
    }
    EXPECT_TRUE(a.IsNull());
    EXPECT_TRUE(b.IsNull());
}

TEST(UnitManager, EveryWorldDrawsTheSameNumbers) {
    std::vector<uint32_t> first;
    std::vector<uint32_t> second;
    for (auto* out : {&first, &second}) {
        UnitStage stage;
        for (int i = 0; i < 4; ++i) {
            out->push_back(stage.Units()->GetRand().Next());
        }
    }
    EXPECT_EQ(first, second);
    // A hit's aim kick draws from it: the same in every world.
    std::vector<float> kicks;
    for (int run = 0; run < 2; ++run) {
        UnitStage stage;
        const UnitData* data =
            stage.Unit(UnitText("", "", "<Parts><P Sprite=\"Part\" Life=\"10\"><Aim Bone=\"Gun\" /></P></Parts>"));
        UnitParts* part = stage.Spawn(data, {0, 0})->FindPart("P");
        const float before = part->GetAim()->GetAngle();
        part->Damage(1, 1, {}, 0.2f, {});
        const float kick = Tolm::AngleDifference(before, part->GetAim()->GetAngle());
        EXPECT_LE(std::fabs(kick), 0.2f + 1e-6f);
        EXPECT_NE(kick, 0.0f);
        kicks.push_back(kick);
    }
    EXPECT_EQ(kicks[0], kicks[1]);
}

TEST(UnitManager, AUnitWithoutDataStaysEmptyAndStepsSafely) {
    UnitStage stage;
    auto unit = std::make_unique<Unit>(stage.Units());
    unit->Setup(nullptr, Tolm::Matrix::Translation(5, 6), nullptr);
    Unit* empty = stage.Units()->Add(std::move(unit), kUnitGroupEnemy);
    stage.Steps(2);
    EXPECT_EQ(empty->GetData(), nullptr);
    EXPECT_EQ(empty->GetSprite(), nullptr);
    EXPECT_EQ(empty->GetPosition(), (Tolm::Vec2{0, 0}));
    EXPECT_TRUE(empty->IsAlive());
    EXPECT_FALSE(empty->IsAirType());
    EXPECT_FALSE(empty->OnCondition("AnimeEnd", Tolm::ParamSet()));
    empty->CreateWeapon("Main", nullptr);
    EXPECT_TRUE(empty->Weapons().empty());
}

TEST(UnitManager, PredictionsLeadFromTheCentreByTheVelocity) {
    UnitStage stage;
    Unit* unit = stage.Spawn(stage.Unit(UnitText("Air=\"true\"", kFeet)), {0, 0});
    unit->SetVelocity({2, 0});
    EXPECT_EQ(unit->GetCenter(), (Tolm::Vec2{0, -10}));
    EXPECT_EQ(unit->PredictPosition(3), (Tolm::Vec2{6, -10}));
    // 30 away at speed 5: six frames.
    const Tolm::Vec2 meet = unit->PredictIntercept(5, {30, -10});
    EXPECT_NEAR(meet.x, 12.0f, 1e-3);
    EXPECT_FLOAT_EQ(meet.y, -10.0f);
    EXPECT_EQ(unit->PredictIntercept(0, {30, -10}), (Tolm::Vec2{0, -10}));
    EXPECT_EQ(unit->FacingVector(), (Tolm::Vec2{-1, 0}));
    unit->SetFacing(1);
    EXPECT_EQ(unit->FacingVector(), (Tolm::Vec2{1, 0}));
    // Without a Collide record the centre is the base point.
    Unit* bare = stage.Spawn(stage.Unit(UnitText("")), {4, 5});
    EXPECT_EQ(bare->GetCenter(), (Tolm::Vec2{4, 5}));
}

TEST(UnitManager, DirectionNamesAreLeftAndRight) {
    EXPECT_EQ(LookUpDirection("Left", 7), 0);
    EXPECT_EQ(LookUpDirection("Right", 7), 1);
    EXPECT_EQ(LookUpDirection("Up", 7), 7);
    EXPECT_EQ(LookUpDirection("right", -1), -1);
    EXPECT_EQ(LookUpDirection(Tolm::NameKey(), 0), 0);
}

struct AimCase {
    const char* name;
    const char* aim;        // attributes of the unit's "Aim"
    const char* modifiers;  // "Value" children of the unit's equipment; "" none
    int frames;
};

struct AimTurn {
    float rest;   // the angle after setup
    float after;  // and after the frames
};

// The aim of a unit at (100, 100) turning for some frames toward a point below its turret, to the
// right, while it faces left.
AimTurn AimAfter(const AimCase& c) {
    UnitStage stage;
    const EquipData* item = c.modifiers[0] != '\0' ? stage.Item(c.modifiers) : nullptr;
    ParamChain chain;
    chain.AddEquip(item);
    const UnitData* data = stage.Unit(UnitText("Air=\"true\"", std::string("<Aim Bone=\"Turret\" ") + c.aim + " />"));
    TestControl control;
    control.aimPoint = {300, 290};
    Unit* unit = stage.Spawn(data, {100, 100}, Unit::kSidePlayer, 0, &control, item != nullptr ? &chain : nullptr);
    const float rest = unit->GetAim()->GetAngle();
    stage.Steps(c.frames);
    return {rest, unit->GetAim()->GetAngle()};
}

// From 0, or from the rest angle, in whole thousandths of a degree.
float Degrees(float radians, float from = 0.0f) {
    return std::round(Tolm::AngleDifference(from, radians) / Tolm::kDegreeToRadian * 1000.0f) / 1000.0f;
}

float Turned(const AimTurn& turn) {
    return Degrees(turn.after, turn.rest);
}

TEST(UnitManager, AnAimTurnsAtItsSpeedWithinItsRange) {
    const AimTurn free = AimAfter({"free", "RotSpeed=\"180\"", "", 1});
    const float target = Degrees(free.after);
    ASSERT_GT(std::fabs(target), 40.0f);
    // The range ignores AimRange while it is 0 to 0.
    EXPECT_EQ(Degrees(AimAfter({"free, widened", "RotSpeed=\"180\"", "<V Name=\"AimRange\" Value=\"20\" />", 1}).after),
              target);
    // Limited to 30 either way, the aim stops at the limit on the target's side.
    const float side = target > 0 ? 1.0f : -1.0f;
    EXPECT_EQ(Degrees(AimAfter({"limited", "RotSpeed=\"180\" Range=\"-30,30\"", "", 1}).after), side * 30.0f);
    // AimRange widens both limits, in degrees.
    EXPECT_EQ(Degrees(AimAfter({"limited, widened", "RotSpeed=\"180\" Range=\"-30,30\"",
                                "<V Name=\"AimRange\" Value=\"10\" />", 1})
                          .after),
              side * 40.0f);
    // RotSpeed is the most it turns per frame; AimSpeed scales it.
    const AimTurn slow = AimAfter({"slow", "RotSpeed=\"5\"", "", 2});
    const float way = Degrees(free.after, slow.rest) > 0 ? 1.0f : -1.0f;
    EXPECT_EQ(Turned(slow), way * 10.0f);
    EXPECT_EQ(
        Turned(AimAfter({"slow, hastened", "RotSpeed=\"5\"", "<V Name=\"AimSpeed\" Type=\"Mul\" Value=\"2\" />", 2})),
        way * 20.0f);
}

TEST(UnitManager, AnAimWithoutItsBoneOrControlStaysStill) {
    UnitStage stage;
    const UnitData* noBone = stage.Unit(UnitText("Air=\"true\"", "<Aim Bone=\"Nowhere\" RotSpeed=\"180\" />"));
    const UnitData* turret = stage.Unit(UnitText("Air=\"true\"", "<Aim Bone=\"Turret\" RotSpeed=\"180\" />"));
    TestControl control;
    control.aimPoint = {100, 300};
    Unit* a = stage.Spawn(noBone, {100, 100}, Unit::kSideEnemy, 0, &control);
    Unit* b = stage.Spawn(turret, {100, 100});
    const float before = b->GetAim()->GetAngle();
    stage.Steps(3);
    EXPECT_EQ(a->GetAim()->GetAngle(), 0.0f);
    EXPECT_EQ(b->GetAim()->GetAngle(), before);
    b->GetAim()->AddAngle(-0.5f);
    EXPECT_FLOAT_EQ(b->GetAim()->GetAngle(), Tolm::NormalizeAngle(before - 0.5f));
}

TEST(UnitManager, AUnitFliesThroughAWorldStartedByTheHarness) {
    worldtest::WorldHarness h("basic");
    ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
    UnitManager* units = h.GetWorld().FindTask<UnitManager>();
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->GetTaskId(), kTaskUnit);
    // The unit file names its body by its full path: the harness runs in its own fixture folder.
    testsupport::TempDir dir;
    const std::string frame = std::string(VESKARO_SOURCE_DIR) + "/tests/world/unit/fixtures/Frame.xml";
    testsupport::WriteFileBytes(dir / "Drone.xml",
                                "<Param Sprite=\"Frame\" Air=\"true\" AirDecel=\"0.5\">"
                                "<Collide Height=\"20\" Radius=\"5\" /></Param>"
                                "<Parts><Core Life=\"10\" Core=\"true\" /></Parts>"
                                "<State><Root><MoveUp Once=\"false\" Accel=\"100\" /></Root></State>"
                                "<Sprite><S Path=\"" +
                                    frame + "\" /></Sprite>");
    ResourceHolder<UnitResource> held(GetUnitResource(h.GetResources(), (dir / "Drone.xml").c_str()));
    ASSERT_TRUE(held);
    auto made = std::make_unique<Unit>(units);
    made->Setup(held->Get(), Tolm::Matrix::Translation(200, 100), nullptr);
    ASSERT_NE(made->GetSprite(), nullptr);
    made->SetSideKey(Unit::kSideEnemy);
    Tolm::WeakHandle<Unit> handle(made.get());
    units->Add(std::move(made), kUnitGroupEnemy);
    std::vector<float> ys;
    for (int i = 0; i < 4; ++i) {
        h.Step();
        ys.push_back(handle->GetPosition().y);
    }
    // Up by 100 and the speed halved each frame, until the field's top (-800) plus Height stops it.
    EXPECT_EQ(ys, (std::vector<float>{0, -150, -325, -512.5f}));
    h.Steps(10);
    EXPECT_EQ(handle->GetPosition().y, -780.0f);
    // A kill counts in the world's evaluation.
    handle->FindPart("Core")->Damage(10, 1, {}, 0, {});
    EXPECT_EQ(h.Evaluation()->GetDefeats(), 1);
    h.DestroyWorld();
    EXPECT_TRUE(handle.IsNull());
}

}  // namespace
