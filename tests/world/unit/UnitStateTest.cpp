// The unit's state program: every action and every condition as a table, the acceleration modifiers and
// troubles, and pushes along the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/data/ParamSet.h"
#include "engine/math/Angle.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "framework/state/StateMachine.h"
#include "support/CaseName.h"
#include "tests/world/unit/UnitTestSupport.h"
#include "world/unit/UnitCaster.h"
#include "world/unit/UnitParts.h"

namespace {

using unittest::kFeet;
using unittest::kFloorMap;
using unittest::TestControl;
using unittest::UnitStage;
using unittest::UnitText;

// What the actions change, in one line: velocity, facing, extra tilt in degrees, the gravity, no-ground
// and field-out flags, the fuel use ratio, the anime, whether it lives, whether delete was asked.
std::string Describe(const Unit& u) {
    char line[256];
    // The tilt is divided from radians into degrees and rounded to hundredths, so the text holds
    // plain numbers: a remainder such as 40.0001 reads as 40, and one of 1e-7 reads as 0 instead
    // of appearing in exponent form.
    const float tilt = std::round(u.GetExtraTilt() / Tolm::kDegreeToRadian * 100.0f) / 100.0f;
    // The rows compare this text character by character, so a change in the order or format of a
    // field means rewriting every expected string below. snprintf cuts a line that would pass 256
    // bytes, which then shows up as a mismatch. The temporary string behind c_str() lives until
    // the call has finished.
    std::snprintf(line, sizeof line, "v=%g,%g f=%d tilt=%g g=%d ng=%d fo=%d fur=%g anime=%s alive=%d del=%d",
                  u.GetVelocity().x, u.GetVelocity().y, u.GetFacing(), tilt, u.IsGravity(), u.IsNoGround(),
                  u.IsFieldOut(), u.GetFuelUseRatio(), u.GetSprite()->GetAnimeName().ToString().c_str(), u.IsAlive(),
                  u.IsDeleteRequested());
    return line;
}

// One row of the action table. The facing is 1 for right and 0 for left, and an empty action
// leaves "Root" without transitions, which gives the baseline the other rows are read against.
struct ActionCase {
    const char* name;
    const char* action;  // one transition of "Root", run in the first frame
    int32_t facing;
    const char* after;  // Describe after that frame
};

class UnitAction : public testing::TestWithParam<ActionCase> {};

// Builds a unit whose "Root" state holds just the action under test, runs a single frame and
// compares the whole description. Comparing every field also catches an action that changes
// something it should leave alone.
TEST_P(UnitAction, OneFrameOfTheActionChangesTheUnit) {
    const ActionCase& c = GetParam();
    UnitStage stage;
    // Flying, no decel, one vital part, a control moving (1, 2).
    const UnitData* data = stage.Unit(UnitText(
        "Air=\"true\" AirDecel=\"1\"", kFeet,
        std::string("<Parts><Body Life=\"5\" Vital=\"true\" /></Parts><State><Root>") + c.action + "</Root></State>"));
    TestControl control;
    // The two axes differ so that a swap would show: "MoveControl" with Accel 3 must give (3, 6).
    // The other move rows have to ignore this input.
    control.move = {1, 2};
    Unit* unit = stage.Spawn(data, {100, 100}, Unit::kSideEnemy, c.facing, &control);
    stage.Step();
    EXPECT_EQ(Describe(*unit), c.after);
}

const ActionCase kActions[] = {
    {"nothing", "", 1, "v=0,0 f=1 tilt=0 g=0 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
    {"MoveForward facing right", "<MoveForward Accel=\"2\" />", 1,
     "v=2,0 f=1 tilt=0 g=0 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
    {"MoveForward facing left", "<MoveForward Accel=\"2\" />", 0,
     "v=-2,0 f=0 tilt=0 g=0 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
    {"MoveBack", "<MoveBack Accel=\"2\" />", 1, "v=-2,0 f=1 tilt=0 g=0 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
    {"MoveUp", "<MoveUp Accel=\"2\" />", 1, "v=0,-2 f=1 tilt=0 g=0 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
    {"MoveDown", "<MoveDown Accel=\"2\" />", 0, "v=0,2 f=0 tilt=0 g=0 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
    {"MoveControl", "<MoveControl Accel=\"3\" />", 0, "v=3,6 f=0 tilt=0 g=0 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
    {"Accel missing moves nothing", "<MoveForward />", 1, "v=0,0 f=1 tilt=0 g=0 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
    {"Turn", "<Turn />", 1, "v=0,0 f=0 tilt=0 g=0 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
    {"Turn back", "<Turn />", 0, "v=0,0 f=1 tilt=0 g=0 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
    {"AddAngle without Intp", "<AddAngle Angle=\"40\" />", 1,
     "v=0,0 f=1 tilt=0 g=0 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
    {"AddAngle Intp 1", "<AddAngle Angle=\"40\" Intp=\"1\" />", 1,
     "v=0,0 f=1 tilt=40 g=0 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
    {"AddAngle Intp half, each frame", "<AddAngle Once=\"false\" Angle=\"40\" Intp=\"0.5\" />", 1,
     "v=0,0 f=1 tilt=20 g=0 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
    {"Anime", "<Anime Name=\"Flap\" Intp=\"2.9\" />", 1,
     "v=0,0 f=1 tilt=0 g=0 ng=1 fo=0 fur=0 anime=Flap alive=1 del=0"},
    {"Gravity on", "<Gravity Enable=\"true\" />", 1, "v=0,0 f=1 tilt=0 g=1 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
    {"NoGround off", "<NoGround Enable=\"false\" />", 1, "v=0,0 f=1 tilt=0 g=0 ng=0 fo=0 fur=0 anime= alive=1 del=0"},
    {"NoGround without Enable is off", "<NoGround />", 1, "v=0,0 f=1 tilt=0 g=0 ng=0 fo=0 fur=0 anime= alive=1 del=0"},
    {"FieldOut", "<FieldOut Enable=\"true\" />", 1, "v=0,0 f=1 tilt=0 g=0 ng=1 fo=1 fur=0 anime= alive=1 del=0"},
    {"FuelUseRatio", "<FuelUseRatio Ratio=\"2.5\" />", 1,
     "v=0,0 f=1 tilt=0 g=0 ng=1 fo=0 fur=2.5 anime= alive=1 del=0"},
    {"Wrecking", "<Wrecking />", 1, "v=0,0 f=1 tilt=0 g=0 ng=1 fo=0 fur=0 anime= alive=0 del=0"},
    {"an unknown action", "<Dance Accel=\"9\" />", 1, "v=0,0 f=1 tilt=0 g=0 ng=1 fo=0 fur=0 anime= alive=1 del=0"},
};

// gtest needs the generated names to be unique within the suite, so rows must stay distinguishable
// to the name generator.
INSTANTIATE_TEST_SUITE_P(Table, UnitAction, testing::ValuesIn(kActions), testsupport::CaseName());

// The nested Frame condition holds the action back for one frame. The first step must leave the
// unit untouched, and the second must run the delete and remove the unit within that same step.
TEST(UnitState, DeleteTakesTheUnitOutRightAfterItsUpdateAndNullsItsHandles) {
    UnitStage stage;
    const UnitData* data =
        stage.Unit(UnitText("", "", "<State><Root><Delete><Frame Frame=\"1\" /></Delete></Root></State>"));
    Unit* unit = stage.Spawn(data, {0, 0});
    Tolm::WeakHandle<Unit> handle(unit);
    stage.Step();
    EXPECT_EQ(handle.Get(), unit);
    EXPECT_FALSE(unit->IsDeleteRequested());
    stage.Step();
    // From here the raw pointer dangles, so the checks go through the weak handle and the group
    // list.
    EXPECT_TRUE(handle.IsNull());
    EXPECT_TRUE(stage.Units()->Groups().at(kUnitGroupEnemy).empty());
}

// Conditions asked of a unit in one of three situations.
enum Situation {
    kFlyingRight,   // in the air facing right, control move (1, -1) with turn, 10 fuel of 10
    kStandingLeft,  // on the floor ("Rock") facing left, control move (0, 1), its anime "Flap" over
    kBare,          // no control, no fuel, its Core part wrecked
};

// One question put to a unit in a given situation. The params text is split at its first "=", so
// "Name=Rock" becomes the attribute Name with the value Rock, while "" passes an empty set.
struct ConditionCase {
    const char* name;
    Situation situation;
    const char* condition;
    const char* params;  // one attribute name=value, or ""
    bool expected;
};

class UnitCondition : public testing::TestWithParam<ConditionCase> {};

// Sets up the situation, lets it settle and then calls OnCondition directly, so an answer does not
// depend on a state transition being taken.
TEST_P(UnitCondition, TheConditionAnswers) {
    const ConditionCase& c = GetParam();
    // All three situations share the floor map, so the Ground answers come from the unit's own
    // setup and position and not from a map without ground.
    UnitStage stage(kFloorMap);
    TestControl control;
    Unit* unit = nullptr;
    if (c.situation == kFlyingRight) {
        control.move = {1, -1};
        control.turn = true;
        unit = stage.Spawn(stage.Unit(UnitText("Air=\"true\" Fuel=\"10\"", kFeet)), {100, 100}, Unit::kSideEnemy, 1,
                           &control);
    } else if (c.situation == kStandingLeft) {
        control.move = {0, 1};
        unit = stage.Spawn(stage.Unit(UnitText("IsGravity=\"true\" Gravity=\"1\"", kFeet,
                                               "<State><Root><Anime Name=\"Flap\" /></Root></State>")),
                           {112, 200}, Unit::kSideEnemy, 0, &control);
    } else {
        // Leaving out the feet gives a unit without a caster, and leaving out Fuel makes FuelEmpty
        // true.
        unit = stage.Spawn(stage.Unit(UnitText("", "", "<Parts><Core Core=\"true\" Life=\"1\" /></Parts>")), {0, 0});
        unit->WreckAllParts();
    }
    // The standing unit needs these frames to come to rest on the floor and to play "Flap" to its
    // end; asked at once, Ground and AnimeEnd would have no reason to be true yet.
    stage.Steps(6);
    Tolm::ParamSet params;
    if (c.params[0] != '\0') {
        const std::string p = c.params;
        params.Add(p.substr(0, p.find('=')).c_str(), p.substr(p.find('=') + 1));
    }
    EXPECT_EQ(unit->OnCondition(c.condition, params), c.expected);
}

// Forward and back depend on facing: x = 1 while facing right is forward, and x = 0 is not
// forward. Destroy is true for a living unit that has no parts, although Dead is false for it.
// Missing input, such as no control, no caster, no anime or no Name, answers false, as does an
// unknown condition.
const ConditionCase kConditions[] = {
    {"MoveForward facing right", kFlyingRight, "MoveForward", "", true},
    {"MoveBack facing right", kFlyingRight, "MoveBack", "", false},
    {"MoveUp going up", kFlyingRight, "MoveUp", "", true},
    {"MoveDown going up", kFlyingRight, "MoveDown", "", false},
    {"Move while moving", kFlyingRight, "Move", "", true},
    {"Turn held", kFlyingRight, "Turn", "", true},
    {"Ground in the air", kFlyingRight, "Ground", "", false},
    {"FuelEmpty with fuel", kFlyingRight, "FuelEmpty", "", false},
    {"Dead while alive", kFlyingRight, "Dead", "", false},
    {"Destroy without parts", kFlyingRight, "Destroy", "", true},
    {"AnimeEnd without an anime", kFlyingRight, "AnimeEnd", "", false},
    {"MoveForward straight down", kStandingLeft, "MoveForward", "", false},
    {"MoveDown going down", kStandingLeft, "MoveDown", "", true},
    {"Turn off", kStandingLeft, "Turn", "", false},
    {"Ground on the floor", kStandingLeft, "Ground", "", true},
    {"GroundName of the floor", kStandingLeft, "GroundName", "Name=Rock", true},
    {"GroundName of another", kStandingLeft, "GroundName", "Name=Sand", false},
    {"GroundName without a name", kStandingLeft, "GroundName", "", false},
    {"AnimeEnd after the anime", kStandingLeft, "AnimeEnd", "", true},
    {"Move without control", kBare, "Move", "", false},
    {"MoveBack without control", kBare, "MoveBack", "", false},
    {"Turn without control", kBare, "Turn", "", false},
    {"Ground without caster", kBare, "Ground", "", false},
    {"GroundName without caster", kBare, "GroundName", "", false},
    {"FuelEmpty without fuel", kBare, "FuelEmpty", "", true},
    {"Dead when wrecked", kBare, "Dead", "", true},
    {"Destroy with no wreck life", kBare, "Destroy", "", true},
    {"an unknown condition", kFlyingRight, "Sunny", "", false},
};

INSTANTIATE_TEST_SUITE_P(Table, UnitCondition, testing::ValuesIn(kConditions), testsupport::CaseName());

// The equipment halves the acceleration under the option "Walk". The same call is made before and
// after the state change, so the state is the one thing that can alter the result.
TEST(UnitState, AccelModifiersCountOnlyInTheStateTheirOptionNames) {
    UnitStage stage;
    const EquipData* item = stage.Item("<V Name=\"Accel\" Type=\"Mul\" Value=\"0.5\" Option=\"Walk\" />");
    ParamChain chain;
    chain.AddEquip(item);
    const UnitData* data = stage.Unit(UnitText("Air=\"true\"", kFeet,
                                               "<State><Root><State Name=\"Walk\"><Frame Frame=\"1\" /></State></Root>"
                                               "<Walk /></State>"));
    Unit* unit = stage.Spawn(data, {0, 0}, Unit::kSidePlayer, 1, nullptr, &chain);
    // No frame has run, so the unit is not in "Walk" and the factor is left out.
    EXPECT_FLOAT_EQ(unit->ModifiedAccel(4), 4.0f);
    stage.Steps(3);
    // An ASSERT, because the next number means nothing if the transition was not taken. In "Walk"
    // the result is 4 * 0.5 = 2.
    ASSERT_EQ(unit->GetStateMachine()->GetStateName(), Tolm::NameKey("Walk"));
    EXPECT_FLOAT_EQ(unit->ModifiedAccel(4), 2.0f);
}

// Each trouble multiplies its value in once the named part is out of life. No step runs between
// the damage and the checks, so the modifiers have to look at the part's life when they are
// called.
TEST(UnitState, TroublesApplyFromTheFrameTheirPartHasNoLife) {
    UnitStage stage;
    const UnitData* data =
        stage.Unit(UnitText("Air=\"true\" Decel=\"0.8\" AirDecel=\"0.9\"", kFeet,
                            "<Parts><Leg Life=\"10\" /></Parts><Trouble><Accel Parts=\"Leg\" Value=\"0.25\" />"
                            "<Decel Parts=\"Leg\" Value=\"0.5\" /><Reload Parts=\"Nothing\" Value=\"3\" /></Trouble>"));
    Unit* unit = stage.Spawn(data, {0, 0});
    UnitParts* leg = unit->FindPart("Leg");
    EXPECT_FLOAT_EQ(unit->ModifiedAccel(4), 4.0f);
    // The unit is flying, so the base is the AirDecel of 0.9 and not the Decel of 0.8.
    EXPECT_FLOAT_EQ(unit->ModifiedDecel(), 0.9f);
    // Nine of ten points leave the leg with 1 life, which is still enough to keep the trouble off.
    leg->Damage(9, 1, {}, 0, {});
    EXPECT_FLOAT_EQ(unit->ModifiedAccel(4), 4.0f);
    leg->Damage(1, 1, {}, 0, {});  // exactly 0
    // 4 * 0.25 = 1.
    EXPECT_FLOAT_EQ(unit->ModifiedAccel(4), 1.0f);
    // The "Decel" trouble slows the air decel too.
    EXPECT_FLOAT_EQ(unit->ModifiedDecel(), 0.45f);
    // A trouble of a part the unit does not have never applies.
    EXPECT_FLOAT_EQ(unit->ApplyTrouble(2, "Reload"), 2.0f);
    // Troubles are looked up by kind, such as "Reload". "Nothing" is a part name here, so no
    // trouble matches and the value passes through unchanged.
    EXPECT_FLOAT_EQ(unit->ApplyTrouble(2, "Nothing"), 2.0f);
}

// Lands a unit on a ramp, then adds the same push of (2, 0) along the ground, freely, and with
// no-ground set, to show when the slope turns it.
TEST(UnitState, PushesAlongTheGroundFollowItsSlope) {
    const std::string map =
        "<Param PlayerPoint=\"P\" /><Point><P /></Point>"
        "<Ground><Ramp Sprite=\"Ramp\" Pos=\"0,200\" Num=\"1,1\" /></Ground>"
        "<Sprite><S Path=\"Ramp.xml\" /></Sprite>";
    UnitStage stage(map);
    const std::string feet = "<Collide Height=\"20\" Radius=\"5\" GroundAngle=\"45\" />";
    Unit* unit = stage.Spawn(stage.Unit(UnitText("IsGravity=\"true\" Gravity=\"1\"", feet)), {60, 150});
    // The limit of 20 frames keeps a unit that misses the ramp from looping forever; the ASSERT
    // below then stops the test before the ground angle is read.
    for (int i = 0; i < 20 && !unit->IsOnGround(); ++i) {
        stage.Step();
    }
    ASSERT_TRUE(unit->IsOnGround());
    const float slope = unit->GetCaster()->GetGroundAngle();
    // Clears what the fall left behind, so the velocity afterwards is the push alone.
    unit->SetVelocity({});
    unit->AddVelocity({2, 0}, true);
    const Tolm::Vec2 along = Tolm::Vec2{2, 0}.Rotated(slope);
    EXPECT_FLOAT_EQ(unit->GetVelocity().x, along.x);
    EXPECT_FLOAT_EQ(unit->GetVelocity().y, along.y);
    // Guards against a flat ramp, on which the two checks above would pass without any rotation.
    // More than 0.5 out of a push of 2 needs a slope steeper than about 14.5 degrees.
    EXPECT_GT(std::fabs(unit->GetVelocity().y), 0.5f);
    // Not along the ground, or with no-ground set, the push is taken as it is.
    unit->SetVelocity({});
    unit->AddVelocity({2, 0}, false);
    EXPECT_EQ(unit->GetVelocity(), (Tolm::Vec2{2, 0}));
    // The lambda is called on the spot to build the parameters. No step follows, so the flag by
    // itself must stop the slope from being applied.
    unit->OnAction("NoGround", [] {
        Tolm::ParamSet p;
        p.Add("Enable", "true");
        return p;
    }());
    unit->SetVelocity({});
    unit->AddVelocity({2, 0}, true);
    EXPECT_EQ(unit->GetVelocity(), (Tolm::Vec2{2, 0}));
}

TEST(UnitState, ARotatedStartKeepsItsRotationOnlyUntilTheFirstUpdate) {
    UnitStage stage;
    const UnitData* data = stage.Unit(UnitText("Air=\"true\""));
    // Built by hand instead of through Spawn, because the start is a full matrix with a rotation
    // and has to be checked before any update.
    auto unit = std::make_unique<Unit>(stage.Units());
    Tolm::Matrix start = Tolm::Matrix::Rotation(1.0f);
    start.SetTranslation(30, 40);
    unit->Setup(data, start, nullptr);
    EXPECT_EQ(unit->GetTransform(), start);
    EXPECT_EQ(unit->GetPosition(), (Tolm::Vec2{30, 40}));
    // The move empties the local pointer and hands over ownership, so the test goes on with the
    // pointer that Add returns.
    Unit* added = stage.Units()->Add(std::move(unit), kUnitGroupEnemy);
    stage.Step();
    // The update rebuilds the transform from position and facing, which drops the rotation of 1.0
    // and keeps (30, 40). The exact match also shows that the unit starts unmirrored.
    EXPECT_EQ(added->GetTransform(), Tolm::Matrix::Translation(30, 40));
    // Facing right mirrors the transform.
    added->SetFacing(1);
    // A new facing reaches the transform in the update, so a frame must run before m00 can be read
    // as -1.
    stage.Step();
    EXPECT_EQ(added->GetTransform().m00, -1.0f);
}

}  // namespace
