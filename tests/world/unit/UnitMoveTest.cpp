// Unit movement frame by frame: flying, falling and landing, taking off, fuel running out, water, the field
// clamp, and the ground probes against things that do not carry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Angle.h"
#include "framework/state/StateMachine.h"
#include "tests/world/unit/UnitTestSupport.h"
#include "world/unit/UnitCaster.h"

namespace {

using unittest::kFeet;
using unittest::kFloorMap;
using unittest::UnitStage;
using unittest::UnitText;

// The unit's position after each of the frames.
std::vector<Tolm::Vec2> Trace(UnitStage& stage, const Unit& unit, int frames) {
    std::vector<Tolm::Vec2> out;
    for (int i = 0; i < frames; ++i) {
        // Stepping comes before reading, so entry 0 is the position after the first frame and the
        // start position is not in the trace. Each call also moves the whole stage on, so every
        // other unit on it advances too.
        stage.Step();
        out.push_back(unit.GetPosition());
    }
    return out;
}

std::vector<float> Ys(const std::vector<Tolm::Vec2>& trace) {
    std::vector<float> out;
    for (const Tolm::Vec2& p : trace) {
        out.push_back(p.y);
    }
    return out;
}

std::vector<float> Xs(const std::vector<Tolm::Vec2>& trace) {
    std::vector<float> out;
    for (const Tolm::Vec2& p : trace) {
        out.push_back(p.x);
    }
    return out;
}

TEST(UnitMove, AFlyingUnitAcceleratesForwardAndIsSlowedByItsAirDecel) {
    UnitStage stage(kFloorMap);
    // Nothing brakes the unit but AirDecel, a factor on the speed: 0.5 halves it each frame, while
    // the 1 used in other tests keeps it whole. Once="false" makes the push repeat every frame.
    const UnitData* data =
        stage.Unit(UnitText("Air=\"true\" AirDecel=\"0.5\"", kFeet,
                            "<State><Root><MoveForward Once=\"false\" Accel=\"2\" /></Root></State>"));
    ASSERT_NE(data, nullptr);
    // Facing right: forward is +x. Each frame: +2, move, halve.
    Unit* right = stage.Spawn(data, {100, 100}, Unit::kSideEnemy, 1);
    Unit* left = stage.Spawn(data, {400, 100}, Unit::kSideEnemy, 0);
    std::vector<float> r;
    std::vector<float> l;
    // Both units are read after the same step. Two calls of Trace would run the stage twice, and
    // the second unit's list would start at frame 5.
    for (int i = 0; i < 4; ++i) {
        stage.Step();
        r.push_back(right->GetPosition().x);
        l.push_back(left->GetPosition().x);
    }
    // The moves are 2, 3, 3.5 and 3.75: a speed of 2 is halved to 1, then 1 + 2 = 3, 1.5 + 2 = 3.5
    // and 1.75 + 2 = 3.75. These values are exact in binary, so the lists can be compared without
    // a tolerance.
    EXPECT_EQ(r, (std::vector<float>{102, 105, 108.5f, 112.25f}));
    EXPECT_EQ(l, (std::vector<float>{398, 395, 391.5f, 387.75f}));
    EXPECT_EQ(right->GetPosition().y, 100.0f);
    EXPECT_FALSE(right->IsOnGround());
    // The halving comes after the move, so the speed left over is 3.75 * 0.5.
    EXPECT_FLOAT_EQ(right->GetVelocity().x, 1.875f);
}

TEST(UnitMove, AFallingUnitLandsOnTheFloorAndStaysThere) {
    UnitStage stage(kFloorMap);
    // Both decels are 1, so gravity alone shapes the fall and the positions stay whole numbers.
    const UnitData* data = stage.Unit(UnitText("IsGravity=\"true\" Gravity=\"1\" Decel=\"1\" AirDecel=\"1\"", kFeet));
    Unit* unit = stage.Spawn(data, {112, 150});
    // The foot circle (radius 5) meets the floor top at y 200 in the eleventh frame and is pushed back.
    const std::vector<float> ys = Ys(Trace(stage, *unit, 13));
    // Gravity is added after the move, so the first frame stays at 150 and frame n moves by n - 1.
    // Frame 10 ends at 150 + 45 = 195; frame 11 would reach 205 but ends on the floor at 200.
    EXPECT_EQ(ys, (std::vector<float>{150, 151, 153, 156, 160, 165, 171, 178, 186, 195, 200, 200, 200}));
    EXPECT_TRUE(unit->IsOnGround());
    EXPECT_TRUE(unit->GetCaster()->IsGrounded());
    EXPECT_EQ(unit->GetCaster()->GetGroundName(), Tolm::NameKey("Rock"));
    EXPECT_FLOAT_EQ(unit->GetCaster()->GetGroundAngle(), 0.0f);
    // Standing with gravity, the fall speed is cut to 0.8 every frame: it settles at 4 and never sinks.
    stage.Steps(60);
    EXPECT_EQ(unit->GetPosition().y, 200.0f);
    // The resting value solves v = (v + 1) * 0.8, which gives 4. The distance to it shrinks by 0.8
    // a frame, and 0.8 to the 60th is about 0.0000015, so the landing speed no longer shows.
    EXPECT_NEAR(unit->GetVelocity().y, 4.0f, 1e-3);
}

TEST(UnitMove, AGroundedUnitTakesOffWhenItsProgramLeavesTheGround) {
    UnitStage stage(kFloorMap);
    // Decel and AirDecel are equal, so the climb does not depend on the frame in which the unit
    // changes from ground to air. "Up" switches off both the ground and gravity before it pushes.
    const UnitData* data = stage.Unit(UnitText(
        "IsGravity=\"true\" Gravity=\"1\" Decel=\"0.5\" AirDecel=\"0.5\"", kFeet,
        "<State><Root><State Name=\"Up\"><Frame Frame=\"5\" /></State></Root>"
        "<Up><NoGround Enable=\"true\" /><Gravity Enable=\"false\" /><ToAir /><MoveUp Once=\"false\" Accel=\"8\" />"
        "</Up></State>"));
    Unit* unit = stage.Spawn(data, {112, 200});
    stage.Steps(3);
    // The unit must really be standing before "Up" begins; otherwise the climb below would not
    // show a takeoff. These are fatal checks because the later ones mean nothing without them.
    ASSERT_TRUE(unit->IsOnGround());
    ASSERT_EQ(unit->GetPosition().y, 200.0f);
    // Frame 6 enters "Up"; from frame 7 on the unit climbs.
    const std::vector<Tolm::Vec2> trace = Trace(stage, *unit, 8);
    EXPECT_EQ(unit->GetStateMachine()->GetStateName(), Tolm::NameKey("Up"));
    EXPECT_FALSE(unit->IsOnGround());
    EXPECT_FALSE(unit->IsGravity());
    EXPECT_TRUE(unit->IsNoGround());
    const std::vector<float> ys = Ys(trace);
    EXPECT_EQ(ys.front(), 200.0f);
    // The trace starts at frame 4, so index 3 is frame 7 and index 4 is frame 8. This is the first
    // pair in which both frames belong to the climb.
    for (size_t i = 4; i < ys.size(); ++i) {
        EXPECT_LT(ys[i], ys[i - 1]) << i;
    }
    EXPECT_LT(ys.back(), 180.0f);
}

TEST(UnitMove, FuelBurnsAtItsRatioAndAnEmptyTankDropsTheUnit) {
    UnitStage stage(kFloorMap);
    // The ratio is set once and stays in force, so the burn goes on without the action running
    // again. Gravity has a strength from the start but is off until "Fall" enables it.
    const UnitData* data =
        stage.Unit(UnitText("Fuel=\"10\" Gravity=\"1\" AirDecel=\"1\"", kFeet,
                            "<State><Root><FuelUseRatio Ratio=\"3\" /><State Name=\"Fall\"><FuelEmpty /></State></Root>"
                            "<Fall><Gravity Enable=\"true\" /></Fall></State>"));
    Unit* unit = stage.Spawn(data, {112, 100});
    std::vector<float> fuel;
    std::vector<bool> gravity;
    // The tank goes 10, 7, 4, 1, and the fourth burn of 3 is cut short at 0. Seven frames are
    // needed: gravity comes on in frame 6, after that frame's move, so frame 7 is the first that
    // lowers the unit.
    for (int i = 0; i < 7; ++i) {
        stage.Step();
        fuel.push_back(unit->GetFuel());
        gravity.push_back(unit->IsGravity());
    }
    // Never below 0; "FuelEmpty" holds from the frame after the tank ran dry.
    EXPECT_EQ(fuel, (std::vector<float>{7, 4, 1, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(unit->FuelRatio(), 0.0f);
    // The tank runs dry in frame 4, the condition passes in frame 5 and enters "Fall", and the
    // action in that state runs in frame 6. Hence two more false entries follow the first 0 in the
    // fuel list.
    EXPECT_EQ(gravity, (std::vector<bool>{false, false, false, false, false, true, true}));
    EXPECT_GT(unit->GetPosition().y, 100.0f);
}

TEST(UnitMove, TheFuelModifierScalesTheBurn) {
    UnitStage stage;
    const EquipData* item = stage.Item("<V Name=\"Fuel\" Type=\"Mul\" Value=\"0.5\" />");
    ParamChain chain;
    chain.AddEquip(item);
    const UnitData* data =
        stage.Unit(UnitText("Fuel=\"10\"", "", "<State><Root><FuelUseRatio Ratio=\"2\" /></Root></State>"));
    Unit* unit = stage.Spawn(data, {0, 0}, Unit::kSidePlayer, 0, nullptr, &chain);
    stage.Steps(3);
    // The burn is 2 * 0.5 = 1 a frame, so three frames take 3 of 10. Without the modifier 4 would
    // be left.
    EXPECT_FLOAT_EQ(unit->GetFuel(), 7.0f);
    EXPECT_FLOAT_EQ(unit->FuelRatio(), 0.7f);
}

TEST(UnitMove, AUnitWithoutFuelIsEmptyFromTheStartAndWithoutARatioNeverBurns) {
    UnitStage stage;
    const UnitData* empty = stage.Unit(UnitText("", "", "<State><Root><Mark><FuelEmpty /></Mark></Root></State>"));
    const UnitData* full = stage.Unit(UnitText("Fuel=\"5\""));
    Unit* a = stage.Spawn(empty, {0, 0});
    Unit* b = stage.Spawn(full, {0, 0});
    stage.Steps(10);
    // With no Fuel given the full amount is 0, and the ratio must come out as 0, not as a division
    // by zero.
    EXPECT_FLOAT_EQ(a->FuelRatio(), 0.0f);
    // The condition is asked directly, without going through the state program, so the answer does
    // not depend on which state the unit is in.
    EXPECT_TRUE(a->OnCondition("FuelEmpty", Tolm::ParamSet()));
    EXPECT_FLOAT_EQ(b->GetFuel(), 5.0f);
    EXPECT_FALSE(b->OnCondition("FuelEmpty", Tolm::ParamSet()));
}

TEST(UnitMove, WaterSlowsASinkingUnitDownToItsBottom) {
    // Water from y 100 to 200; the unit sinks by 4 a frame (no gravity, no decel).
    const std::string map = "<Param PlayerPoint=\"P\" WaterTop=\"100\" WaterBottom=\"200\" /><Point><P /></Point>";
    UnitStage stage(map);
    // MoveDown runs once here, so the unit gets a single push of 4 and AirDecel 1 keeps it. Any
    // later loss of speed comes from the water.
    const UnitData* data = stage.Unit(
        UnitText("Air=\"true\" AirDecel=\"1\"", kFeet, "<State><Root><MoveDown Accel=\"4\" /></Root></State>"));
    Unit* unit = stage.Spawn(data, {50, 92});
    const std::vector<float> ys = Ys(Trace(stage, *unit, 60));
    // Above the surface the speed is kept; below it shrinks by (1 - depth ratio squared).
    EXPECT_EQ(ys[0], 96.0f);
    EXPECT_EQ(ys[1], 100.0f);
    // Frame 2 ends exactly on the surface, where the depth ratio is 0 and the factor 1, so frame 3
    // still moves the full 4.
    EXPECT_EQ(ys[2], 104.0f);
    // At y 104 the ratio is (104 - 100) / (200 - 100) = 0.04, the factor 0.9984 and the next move
    // 3.9936. The slowing follows the move, so it shows one frame later.
    EXPECT_FLOAT_EQ(ys[3], 104.0f + 4.0f * (1.0f - 0.04f * 0.04f));
    // Each move is compared with the one before it: the water may shrink a step but must never
    // lengthen it.
    for (size_t i = 4; i < ys.size(); ++i) {
        EXPECT_LE(ys[i] - ys[i - 1], ys[i - 1] - ys[i - 2]) << i;
    }
    // Toward the bottom the ratio nears 1 and the factor 0, so the unit creeps up to 200 without
    // reaching it. At y 180, for example, only 0.36 of the speed is kept.
    EXPECT_LT(ys.back(), 200.0f);
    EXPECT_LT(ys.back() - ys[ys.size() - 2], 0.5f);
}

TEST(UnitMove, WaterDoesNotSlowAUnitUnderGravityOrADeadOne) {
    const std::string map = "<Param PlayerPoint=\"P\" WaterTop=\"100\" WaterBottom=\"200\" /><Point><P /></Point>";
    UnitStage stage(map);
    // IsGravity is on but no Gravity strength is given, so the unit counts as under gravity while
    // its speed stays at the 4 from the push.
    const UnitData* falling = stage.Unit(
        UnitText("IsGravity=\"true\" AirDecel=\"1\"", kFeet, "<State><Root><MoveDown Accel=\"4\" /></Root></State>"));
    // A Core part without Life makes the unit dead from the start, so no hit is needed.
    const UnitData* dead = stage.Unit(UnitText("Air=\"true\" AirDecel=\"1\"", kFeet,
                                               "<State><Root><MoveDown Accel=\"4\" /></Root></State>"
                                               "<Parts><Core Core=\"true\" /></Parts>"));
    Unit* a = stage.Spawn(falling, {50, 150});
    Unit* b = stage.Spawn(dead, {90, 150});
    stage.Steps(5);
    // Five moves of 4 lead from 150 to 170. With the water acting, the first move would end at
    // 154, where the factor is about 0.71, and the second would cover only about 2.8.
    EXPECT_FLOAT_EQ(a->GetPosition().y, 170.0f);
    EXPECT_FLOAT_EQ(b->GetPosition().y, 170.0f);
}

TEST(UnitMove, TheFieldClampsTheBaseShrunkByTheCollideRecord) {
    UnitStage stage(kFloorMap);
    const UnitData* data = stage.Unit(
        UnitText("Air=\"true\" AirDecel=\"1\"", kFeet, "<State><Root><MoveUp Accel=\"50\" /></Root></State>"));
    const UnitData* bare =
        stage.Unit(UnitText("Air=\"true\" AirDecel=\"1\"", "", "<State><Root><MoveUp Accel=\"50\" /></Root></State>"));
    const UnitData* free = stage.Unit(UnitText("Air=\"true\" AirDecel=\"1\" FieldOut=\"true\"", kFeet,
                                               "<State><Root><MoveUp Accel=\"50\" /></Root></State>"));
    Unit* a = stage.Spawn(data, {-30, 40});
    Unit* b = stage.Spawn(bare, {700, 40});
    Unit* c = stage.Spawn(free, {-30, 40});
    stage.Step();
    // Field 0,0,640,480: left + Radius 5, top + Height 20.
    EXPECT_EQ(a->GetPosition(), (Tolm::Vec2{5, 20}));
    // Without a Collide record there is no margin: 700 is cut to the right edge, and 40 - 50 = -10
    // to the top edge itself.
    EXPECT_EQ(b->GetPosition(), (Tolm::Vec2{640, 0}));
    // FieldOut exempts the unit, so it keeps both its x outside the field and the full move of 50.
    EXPECT_EQ(c->GetPosition(), (Tolm::Vec2{-30, -10}));
}

TEST(UnitMove, AMapWithoutAFieldRectangleDoesNotClamp) {
    UnitStage stage("<Param PlayerPoint=\"P\" /><Point><P /></Point>");
    ASSERT_NE(stage.GetMap(), nullptr);
    const UnitData* data = stage.Unit(
        UnitText("Air=\"true\" AirDecel=\"1\"", kFeet, "<State><Root><MoveUp Accel=\"50\" /></Root></State>"));
    Unit* unit = stage.Spawn(data, {-30, 40});
    stage.Step();
    // The start and the push match those of the first unit in the clamp test, which ended at (5,
    // 20). Here only the missing rectangle lets the move stand.
    EXPECT_EQ(unit->GetPosition(), (Tolm::Vec2{-30, -10}));
}

TEST(UnitMove, ProbesPassThroughAreasAndGroundsThatDoNotSolve) {
    // A non-solid floor and an area around the unit: neither carries it nor moves it.
    const std::string map =
        "<Param PlayerPoint=\"P\" /><Point><P /></Point>"
        "<Ground><Ghost Sprite=\"Floor\" Solve=\"false\" Interfere=\"Mist\" Pos=\"96,200\" Num=\"1,1\" /></Ground>"
        "<Area><Zone Rect=\"0,0,400,400\" /></Area>"
        "<Sprite><S Path=\"Floor.xml\" /></Sprite>";
    UnitStage stage(map);
    const UnitData* data = stage.Unit(UnitText("IsGravity=\"true\" Gravity=\"1\" Decel=\"1\" AirDecel=\"1\"", kFeet));
    Unit* unit = stage.Spawn(data, {112, 190});
    const std::vector<float> ys = Ys(Trace(stage, *unit, 8));
    EXPECT_EQ(ys, (std::vector<float>{190, 191, 193, 196, 200, 205, 211, 218}));
    // This Trace runs a ninth frame. The x still at 112 shows that the area and the ghost floor do
    // not push sideways either.
    EXPECT_EQ(Xs(Trace(stage, *unit, 1)), (std::vector<float>{112}));
    EXPECT_FALSE(unit->GetCaster()->IsGrounded());
    // The floor has the Interfere name "Mist", yet a ground that does not solve is not reported by
    // name.
    EXPECT_TRUE(unit->GetCaster()->GetGroundName().IsZero());
}

TEST(UnitMove, ASlopeSteeperThanTheGroundAngleIsNotWalkableButNamesTheGround) {
    // Ramp.xml is a 128 long board rising at 30 degrees: a GroundAngle of 29 does not walk it, 31 does.
    const std::string map =
        "<Param PlayerPoint=\"P\" /><Point><P /></Point>"
        "<Ground><Ramp Sprite=\"Ramp\" Interfere=\"Sand\" Pos=\"0,200\" Num=\"1,1\" /></Ground>"
        "<Sprite><S Path=\"Ramp.xml\" /></Sprite>";
    UnitStage stage(map);
    // The two records differ only in GroundAngle, in degrees, and lie one degree either side of
    // the slope, so the limit alone decides the outcome.
    const std::string steep = "<Collide Height=\"20\" Radius=\"5\" GroundAngle=\"29\" />";
    const std::string loose = "<Collide Height=\"20\" Radius=\"5\" GroundAngle=\"31\" />";
    const UnitData* a = stage.Unit(UnitText("IsGravity=\"true\" Gravity=\"1\"", steep));
    const UnitData* b = stage.Unit(UnitText("IsGravity=\"true\" Gravity=\"1\"", loose));
    Unit* onSteep = stage.Spawn(a, {60, 150});
    Unit* onLoose = stage.Spawn(b, {60, 150});
    bool touched = false;
    bool walked = false;
    // The steep unit is watched in every frame, since contact at the last frame is not certain.
    // "touched" proves that it met the ramp, without which a false "walked" would say nothing.
    for (int i = 0; i < 30; ++i) {
        stage.Step();
        touched = touched || onSteep->GetCaster()->GetGroundName() == Tolm::NameKey("Sand");
        walked = walked || onSteep->GetCaster()->IsGrounded();
    }
    EXPECT_TRUE(touched);
    EXPECT_FALSE(walked);
    EXPECT_TRUE(onLoose->GetCaster()->IsGrounded());
    // The name comes from the ground's Interfere attribute, "Sand", not from its element name
    // "Ramp".
    EXPECT_EQ(onLoose->GetCaster()->GetGroundName(), Tolm::NameKey("Sand"));
    // Standing on it, the body tilts toward the slope.
    EXPECT_GT(std::fabs(Tolm::AngleDifference(0.0f, onLoose->GetAngle())), 0.4f);
}

TEST(UnitMove, AUnitWithoutCollideHasNoCasterAndNeverStands) {
    UnitStage stage(kFloorMap);
    const UnitData* data =
        stage.Unit(UnitText("IsGravity=\"true\" Gravity=\"1\" AirDecel=\"1\"", "",
                            "<State><Root><ToAir /><MoveForward Once=\"false\" Accel=\"1\" /><Mark><Ground /></Mark>"
                            "<Mark2><GroundName Name=\"Rock\" /></Mark2></Root></State>"));
    Unit* unit = stage.Spawn(data, {112, 190});
    // With no floor to stop it, the unit falls n(n - 1) / 2 in n frames. It needs 290 to reach
    // 480, which frame 25 passes with 300, so 30 frames are enough.
    stage.Steps(30);
    EXPECT_EQ(unit->GetCaster(), nullptr);
    EXPECT_FALSE(unit->IsOnGround());
    EXPECT_FALSE(unit->OnCondition("Ground", Tolm::ParamSet()));
    // It falls through the floor, down to the field's bottom.
    EXPECT_EQ(unit->GetPosition().y, 480.0f);
}

// The transform turns with the tilt every frame it changes and keeps its turn on the frames it does not,
// mirrored while the unit faces right: a sprite's (0, -1) points along the tilt.
TEST(UnitMove, TheTransformTurnsWithTheTiltFrameByFrame) {
    UnitStage stage;
    // The negated Frame condition ends the tilting partway through the run, so the loop sees
    // frames in which the tilt changes and frames in which it holds.
    const UnitData* data = stage.Unit(
        UnitText("Air=\"true\" Decel=\"1\" AirDecel=\"1\"", kFeet,
                 "<State><Root><AddAngle Once=\"false\" Angle=\"90\" Intp=\"0.5\"><Frame Frame=\"3\" Not=\"true\" />"
                 "</AddAngle></Root></State>"));
    Unit* unit = stage.Spawn(data, {100, 100}, Unit::kSideEnemy, 0);
    for (int frame = 0; frame < 6; ++frame) {
        // The facing is set before the step so that the step builds the transform with it. Frame 4
        // mirrors the unit after the tilt has stopped and frame 5 turns it back, so the transform
        // must follow the facing even when the tilt is unchanged.
        unit->SetFacing(frame == 4 ? 1 : 0);
        stage.Step();
        const float mirror = unit->GetFacing() == 1 ? -1.0f : 1.0f;
        // The extra tilt is added to the body angle when facing left and subtracted when facing
        // right.
        const float a = Tolm::NormalizeAngle(Tolm::NormalizeAngle(unit->GetAngle()) + mirror * unit->GetExtraTilt());
        // Turning (0, -1) by an angle a gives (sin a, -cos a), which is straight up at 0.
        // TransformVector leaves out the translation, so the place is checked separately.
        const Tolm::Vec2 up = unit->GetTransform().TransformVector({0, -1});
        EXPECT_NEAR(up.x, std::sin(a), 1e-3f) << frame;
        EXPECT_NEAR(up.y, -std::cos(a), 1e-3f) << frame;
        EXPECT_EQ(unit->GetTransform().GetTranslation(), unit->GetPosition()) << frame;
    }
    // The tilt stopped after three frames, short of its target.
    EXPECT_GT(unit->GetExtraTilt(), 0.5f);
    // The target of 90 degrees is about 1.571 radians, so 1.5 lies just short of it. The lower
    // bound makes sure the loop did not merely compare an upright unit.
    EXPECT_LT(unit->GetExtraTilt(), 1.5f);
}

}  // namespace
