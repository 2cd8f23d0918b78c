// Enemies: caution and its marker, where the target lies, walking, alarms, noticing attacks and hits.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "engine/data/ParamSet.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "tests/world/enemy/EnemyTestSupport.h"
#include "world/attack/Attack.h"
#include "world/attack/AttackData.h"
#include "world/attack/AttackManager.h"
#include "world/attack/AttackResource.h"
#include "world/enemy/EnemyMover.h"
#include "world/weapon/Weapon.h"

namespace {

using enemytest::EnemyWorld;

// Drives enemies by the names of actions and conditions with text parameters, and reads back their
// caution, target, mover, unit and attacks. Params builds the parameter sets that OnAction and
// OnCondition take. Tests that need a target place a unit, send "Search" and step a frame, because
// the sensor takes its target during the update and not in the action itself. Moves then show in
// the mover at once and in the unit's position after more frames, and shots show in the attack
// manager's list.
Tolm::ParamSet Params(std::initializer_list<std::pair<const char*, const char*>> values) {
    Tolm::ParamSet params;
    for (const auto& [name, value] : values) {
        params.Add(name, value);
    }
    return params;
}

TEST(Enemy, CautionOnlyRisesAndTheMarkerPlaysEachNewLevel) {
    EnemyWorld w;
    ASSERT_NE(w.enemies, nullptr);
    Enemy* e = w.Spawn("Marked", {1000, 400}, 0);
    ASSERT_NE(e->GetMarker(), nullptr);
    EXPECT_EQ(e->GetMarker()->GetAnimeName(), Tolm::NameKey("None"));
    e->SetCaution(kCautionWarning, 10, 20);
    EXPECT_EQ(e->GetCaution(), kCautionWarning);
    EXPECT_EQ(e->GetCautionPoint(), (Tolm::Vec2{10, 20}));
    EXPECT_EQ(e->GetMarker()->GetAnimeName(), Tolm::NameKey("Warning"));
    w.Step(12);  // the "Warning" anime (10 frames) has run
    // The finished anime serves as the probe for the next call: had the same level played it
    // again, it would no longer read as finished.
    ASSERT_TRUE(e->GetMarker()->IsAnimeFinished());
    // The same level moves the point and leaves the anime alone.
    e->SetCaution(kCautionWarning, 30, 40);
    EXPECT_EQ(e->GetCautionPoint(), (Tolm::Vec2{30, 40}));
    EXPECT_TRUE(e->GetMarker()->IsAnimeFinished());
    // A lower one changes nothing.
    e->SetCaution(kCautionNone, 50, 60);
    EXPECT_EQ(e->GetCaution(), kCautionWarning);
    EXPECT_EQ(e->GetCautionPoint(), (Tolm::Vec2{30, 40}));
    e->SetCaution(kCautionDanger, 70, 80);
    EXPECT_EQ(e->GetMarker()->GetAnimeName(), Tolm::NameKey("Danger"));
    EXPECT_FALSE(e->GetMarker()->IsAnimeFinished());
    Tolm::ParamSet warning = Params({{"Level", "Warning"}});
    // The level asked for is a minimum. The enemy stands at Danger, so asking for Warning holds
    // just as asking for Danger does.
    EXPECT_TRUE(e->OnCondition("IsCaution", warning));
    EXPECT_TRUE(e->OnCondition("IsCaution", Params({{"Level", "Danger"}})));
}

// Where a target lies, for a unit facing right (1) and left (0), with the target dx ahead of
// the enemy in world x.
TEST(Enemy, TargetConditionsSeeAheadAndBehindForEitherFacing) {
    struct Case {
        int32_t facing;
        float dx;  // target x less the enemy's
        bool forward;
        bool horizontalInRange;  // "Range" 100,300 with "Horizontal"
        bool angleAhead;         // within 10 degrees of straight ahead
    };
    const Case cases[] = {
        {1, 200, true, true, true},      // ahead of a unit facing right
        {1, -200, false, false, false},  // behind it
        {0, -200, true, true, true},     // ahead of a unit facing left
        {0, 200, false, false, false},   // behind it
        {1, 50, true, false, true},      // ahead but nearer than 100
    };
    // With "Horizontal" the side counts as well: a target 200 behind fails here, although its
    // distance lies within 100 to 300.
    const Tolm::ParamSet range = Params({{"Range", "100,300"}, {"Horizontal", "true"}});
    // The same limits by plain distance, whichever side the target is on.
    const Tolm::ParamSet anyWay = Params({{"Range", "100,300"}});
    // The angle counts from straight ahead and the range is the tolerance around it, so one set
    // serves both facings.
    const Tolm::ParamSet ahead = Params({{"Angle", "0"}, {"AngleRange", "10"}});
    for (const Case& c : cases) {
        EnemyWorld w;
        ASSERT_NE(w.enemies, nullptr);
        Enemy* e = w.Spawn("Keen", {1200, 400}, c.facing);
        EXPECT_FALSE(e->OnCondition("IsTarget", Tolm::ParamSet()));
        EXPECT_FALSE(e->OnCondition("RangeTarget", anyWay));  // no target yet
        w.AddUnit({1200 + c.dx, 400});
        e->OnAction("Search", Tolm::ParamSet());
        w.Step();
        ASSERT_TRUE(e->OnCondition("IsTarget", Tolm::ParamSet()));
        // The offset runs from the enemy to the target. Both stand at y 400, so only dx remains,
        // and it is not mirrored by the facing.
        EXPECT_EQ(e->TargetOffset(), (Tolm::Vec2{c.dx, 0}));
        EXPECT_EQ(e->OnCondition("ForwardTarget", Tolm::ParamSet()), c.forward) << c.facing << " " << c.dx;
        EXPECT_EQ(e->OnCondition("RangeTarget", range), c.horizontalInRange) << c.facing << " " << c.dx;
        // Expected from the distance alone: 200 on either side is in range, 50 is too near.
        EXPECT_EQ(e->OnCondition("RangeTarget", anyWay), c.dx >= 100 || c.dx <= -100) << c.facing << " " << c.dx;
        EXPECT_EQ(e->OnCondition("AngleTarget", ahead), c.angleAhead) << c.facing << " " << c.dx;
    }
}

TEST(Enemy, AngleTargetCountsFromStraightAhead) {
    EnemyWorld w;
    ASSERT_NE(w.enemies, nullptr);
    Enemy* e = w.Spawn("Keen", {1200, 400}, 0);  // facing left
    // The target has the enemy's own x and lies 200 above, so it is exactly 90 degrees off
    // straight ahead.
    w.AddUnit({1200, 200});                      // straight up (-y)
    e->OnAction("Search", Tolm::ParamSet());
    w.Step();
    ASSERT_NE(e->GetTarget(), nullptr);
    EXPECT_FALSE(e->OnCondition("AngleTarget", Params({{"Angle", "0"}, {"AngleRange", "10"}})));
    // 90 degrees turns from ahead toward -y for a unit facing left.
    const bool plus = e->OnCondition("AngleTarget", Params({{"Angle", "90"}, {"AngleRange", "10"}}));
    const bool minus = e->OnCondition("AngleTarget", Params({{"Angle", "-90"}, {"AngleRange", "10"}}));
    // Exactly one sign may match, which shows that the angle is signed; a test of its size alone
    // would accept both.
    EXPECT_NE(plus, minus);
    // The target is 90 degrees off, so a tolerance of 91 around straight ahead just takes it in.
    EXPECT_TRUE(e->OnCondition("AngleTarget", Params({{"Angle", "0"}, {"AngleRange", "91"}})));
}

TEST(Enemy, MovesWalkToTheirPointAndStop) {
    struct Case {
        const char* action;
        int32_t facing;
        // "x,y" as text, the way action parameters are given.
        const char* offset;
        float x;  // where the walk ends
    };
    const Case cases[] = {
        {"MoveSelf", 0, "50,0", 950},   // facing left: 50 to the left
        {"MoveSelf", 1, "50,0", 1050},  // facing right: to the right
        {"MoveInit", 0, "40,0", 1040},  // the start point, never mirrored
        {"MoveInit", 1, "-40,0", 960},  //
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        ASSERT_NE(w.enemies, nullptr);
        Enemy* e = w.Spawn("Walker", {1000, 400}, c.facing);
        // An enemy that was never sent anywhere already counts as having ended its move, so the
        // condition does not prove that a walk took place.
        EXPECT_TRUE(e->OnCondition("MoveEnd", Tolm::ParamSet()));
        e->OnAction(c.action, Params({{"Offset", c.offset}}));
        EXPECT_FALSE(e->OnCondition("MoveEnd", Tolm::ParamSet()));
        // The goal is worked out when the action arrives, before any frame. "MoveSelf" with 50
        // gives 1000 - 50 = 950 facing left and 1050 facing right; "MoveInit" adds its offset as
        // it stands.
        EXPECT_EQ(e->GetMover()->GetTarget(), (Tolm::Vec2{c.x, 400})) << c.action << " " << c.facing;
        // Forty frames can cover 80 units. The longest walk here is 50 and takes 25 frames, so
        // each case has time to arrive.
        w.Step(40);  // 2 a frame
        EXPECT_TRUE(e->OnCondition("MoveEnd", Tolm::ParamSet())) << c.action;
        EXPECT_FLOAT_EQ(e->GetUnit()->GetPosition().x, c.x) << c.action << " " << c.facing;
        EXPECT_FLOAT_EQ(e->GetUnit()->GetPosition().y, 400);
    }
}

TEST(Enemy, HorizontalMovesStopWithinRangeInX) {
    EnemyWorld w;
    ASSERT_NE(w.enemies, nullptr);
    Enemy* e = w.Spawn("Walker", {1000, 400}, 0);
    // Facing left, the offset puts the goal at x 970. Steps of 2 from 1000 reach 980, still 10
    // away, and then 978, which is 8 away and within the range of 9. The -200 in y plays no part
    // in a horizontal move.
    e->OnAction("MoveSelf", Params({{"Offset", "30,-200"}, {"Horizontal", "true"}, {"Range", "9"}}));
    w.Step(20);
    EXPECT_TRUE(e->OnCondition("MoveEnd", Tolm::ParamSet()));
    EXPECT_FLOAT_EQ(e->GetUnit()->GetPosition().x, 978);  // within 9 of 970 in whole steps of 2
    EXPECT_FLOAT_EQ(e->GetUnit()->GetPosition().y, 400);  // y is never walked
    // The distance counts from the start point: 1000 - 978 = 22, inside 20 to 25 and outside 0 to
    // 20.
    EXPECT_TRUE(e->OnCondition("RangeInit", Params({{"Range", "20,25"}, {"Horizontal", "true"}})));
    EXPECT_FALSE(e->OnCondition("RangeInit", Params({{"Range", "0,20"}})));
    // "MoveEnd" stops a walk at once.
    e->OnAction("MoveInit", Tolm::ParamSet());
    // The action shares its name with the condition. Without it the walk back to 1000 would cover
    // 10 units in the five frames below and end at 988.
    e->OnAction("MoveEnd", Tolm::ParamSet());
    w.Step(5);
    EXPECT_FLOAT_EQ(e->GetUnit()->GetPosition().x, 978);
}

TEST(Enemy, MoveTargetAndMoveCautionMirrorTowardTheFarSide) {
    EnemyWorld w;
    ASSERT_NE(w.enemies, nullptr);
    Enemy* e = w.Spawn("Keen", {1200, 400}, 1);
    w.AddUnit({1000, 400});  // left of the enemy
    e->OnAction("Search", Tolm::ParamSet());
    w.Step();
    ASSERT_NE(e->GetTarget(), nullptr);
    // The x offset points away from the enemy. The target at 1000 lies to its left, so 50 is taken
    // off and gives 950; y is added unmirrored, 400 - 10 = 390.
    e->OnAction("MoveTarget", Params({{"Offset", "50,-10"}}));
    EXPECT_EQ(e->GetMover()->GetTarget(), (Tolm::Vec2{950, 390}));  // beyond it, on its left
    e->SetCaution(kCautionDanger, 1500, 300);                       // right of the enemy
    // Now the point lies to the right of the enemy at 1200, so the same offset is added: 1500 + 50
    // = 1550.
    e->OnAction("MoveCaution", Params({{"Offset", "50,0"}}));
    EXPECT_EQ(e->GetMover()->GetTarget(), (Tolm::Vec2{1550, 300}));
    e->OnAction("MovePoint", Params({{"Point", "Gate"}}));
    EXPECT_EQ(e->GetMover()->GetTarget(), (Tolm::Vec2{600, 500}));
    // Clears the walk to "Gate" first. Otherwise the mover would still be active from it, and the
    // check after the unknown point would say nothing about that point.
    e->OnAction("MoveEnd", Tolm::ParamSet());
    e->OnAction("MovePoint", Params({{"Point", "Nowhere"}}));
    EXPECT_FALSE(e->GetMover()->IsActive());
}

// Measured from the alarmer, calm is 200 away, alert 250 and far 400. With a range of 300 the
// first two are reached and the last is not.
TEST(Enemy, AlarmPassesTheLevelOnAndNeverLowersOne) {
    EnemyWorld w;
    ASSERT_NE(w.enemies, nullptr);
    Enemy* alarmer = w.Spawn("Watcher", {1000, 400}, 0);  // "AlarmRange" 300
    Enemy* calm = w.Spawn("Marked", {1200, 400}, 0);
    Enemy* alert = w.Spawn("Marked", {1000, 650}, 0);
    Enemy* far = w.Spawn("Marked", {1400, 400}, 0);
    w.Step();
    // Set before the alarm and higher than what it will pass on, so both the level and the point
    // must stay as they are.
    alert->SetCaution(kCautionDanger, 1, 1);
    alarmer->SetCaution(kCautionWarning, 900, 380);
    // Without a "Level" the alarmer hands on its own level together with its caution point, not
    // its position.
    alarmer->OnAction("Alarm", Tolm::ParamSet());
    EXPECT_EQ(calm->GetCaution(), kCautionWarning);
    EXPECT_EQ(calm->GetCautionPoint(), (Tolm::Vec2{900, 380}));
    EXPECT_EQ(alert->GetCaution(), kCautionDanger);
    EXPECT_EQ(alert->GetCautionPoint(), (Tolm::Vec2{1, 1}));
    EXPECT_EQ(far->GetCaution(), kCautionNone);
    EXPECT_EQ(alarmer->GetCaution(), kCautionWarning);
    // A named level is passed instead of its own.
    alarmer->OnAction("Alarm", Params({{"Level", "Danger"}}));
    EXPECT_EQ(calm->GetCaution(), kCautionDanger);
    EXPECT_EQ(far->GetCaution(), kCautionNone);
    // The named level is for the others; the alarmer keeps its own.
    EXPECT_EQ(alarmer->GetCaution(), kCautionWarning);
}

TEST(Enemy, NoticesAttacksOfTheOtherSideNearIt) {
    EnemyWorld w;
    ASSERT_NE(w.enemies, nullptr);
    ResourceHolder<AttackResource> still(GetAttackResource(w.harness.GetResources(), "Data/Attack/Still.ndx"));
    ASSERT_TRUE(still);
    AttackManager* attacks = w.harness.GetWorld().FindTask<AttackManager>();
    ASSERT_NE(attacks, nullptr);
    // Puts an attack straight into the manager, with no weapon or firing unit involved, so that
    // its place and side can be chosen freely.
    auto shoot = [&](Tolm::Vec2 at, const char* side) {
        auto attack = std::make_unique<Attack>(attacks);
        attack->Setup(still->Get(), Tolm::Matrix::Translation(at.x, at.y), Tolm::NameKey::FromString(side), nullptr);
        attacks->Add(std::move(attack));
    };
    Enemy* e = w.Spawn("Blind", {1000, 400}, 0);      // "SenceRange" 100, no sensor
    Enemy* deaf = w.Spawn("Marked", {1000, 400}, 0);  // "SenceRange" 0
    shoot({1000, 550}, "Player");                     // too far
    shoot({1050, 400}, "Enemy");                      // its own side
    w.Step();
    EXPECT_FALSE(e->OnCondition("IsSence", Tolm::ParamSet()));
    // 80 below the enemy, within its range of 100; the first shot at 150 was outside. The side
    // differs from the enemy's, so this one is noticed.
    shoot({1000, 480}, "Player");
    w.Step();
    EXPECT_TRUE(e->OnCondition("IsSence", Tolm::ParamSet()));
    EXPECT_FALSE(deaf->OnCondition("IsSence", Tolm::ParamSet()));
    // What is kept is where the attack was, not where it came from.
    EXPECT_EQ(e->GetSensedPoint(), (Tolm::Vec2{1000, 480}));
    // The level comes from the parameter and the point from the attack that was noticed.
    e->OnAction("SenceCaution", Params({{"Level", "Warning"}}));
    EXPECT_EQ(e->GetCaution(), kCautionWarning);
    EXPECT_EQ(e->GetCautionPoint(), (Tolm::Vec2{1000, 480}));
    // Without a sensor the target actions and conditions find no target.
    e->OnAction("Search", Tolm::ParamSet());
    // Has no target to walk to, so it must leave the mover idle instead of heading for some
    // default point.
    e->OnAction("MoveTarget", Tolm::ParamSet());
    EXPECT_FALSE(e->GetMover()->IsActive());
    EXPECT_FALSE(e->OnCondition("IsTarget", Tolm::ParamSet()));
    EXPECT_FALSE(e->OnCondition("ForwardTarget", Tolm::ParamSet()));
}

TEST(Enemy, AHitThatLeftAResultRaisesCautionWhereItCameFrom) {
    EnemyWorld w;
    ASSERT_NE(w.enemies, nullptr);
    Enemy* e = w.Spawn("Marked", {1000, 400}, 0);
    const Tolm::ParamSet danger = Params({{"Level", "Danger"}});
    // No hit has been taken yet, so the action finds nothing to react to and the level stays at
    // None.
    e->OnAction("DamageCaution", danger);
    EXPECT_EQ(e->GetCaution(), kCautionNone);
    EXPECT_FALSE(e->OnCondition("IsDamage", Tolm::ParamSet()));
    // The hit leaves the result "Guard", which is enough for "IsDamage". Its point (1100, 350) is
    // what "DamageCaution" uses afterwards.
    e->GetUnit()->TakeHit("Guard", {}, 0.0f, {1100, 350}, false);
    EXPECT_TRUE(e->OnCondition("IsDamage", Tolm::ParamSet()));
    e->OnAction("DamageCaution", danger);
    EXPECT_EQ(e->GetCaution(), kCautionDanger);
    EXPECT_EQ(e->GetCautionPoint(), (Tolm::Vec2{1100, 350}));
    EXPECT_FALSE(e->OnCondition("ForwardCaution", Tolm::ParamSet()));  // behind a unit facing left
    // The level is Danger already, but an equal level still moves the point. At x 900 it is now
    // ahead of a unit at 1000 that faces left.
    e->SetCaution(kCautionDanger, 900, 350);
    EXPECT_TRUE(e->OnCondition("ForwardCaution", Tolm::ParamSet()));
    EXPECT_FALSE(e->OnCondition("Dead", Tolm::ParamSet()));
    e->GetUnit()->WreckAllParts();
    EXPECT_TRUE(e->OnCondition("Dead", Tolm::ParamSet()));
}

// "Attack" never hands a null target on: without one the volley flies from the muzzle, with
// one it starts at that target.
TEST(Enemy, AttackFiresAtTheTargetOrUntargetedNeverAtNothing) {
    EnemyWorld w;
    ASSERT_NE(w.enemies, nullptr);
    AttackManager* attacks = w.harness.GetWorld().FindTask<AttackManager>();
    Enemy* e = w.Spawn("Sniper", {1000, 400}, 0);
    w.Step();
    const Tolm::ParamSet drop = Params({{"Name", "Drop"}});
    // Readying only sets the weapon's trigger. The "Attack" that follows fires and lets the
    // trigger go again.
    e->OnAction("AttackReady", drop);
    ASSERT_NE(e->GetUnit()->FindWeapon("Drop"), nullptr);
    EXPECT_TRUE(e->GetUnit()->FindWeapon("Drop")->GetTrigger());
    EXPECT_EQ(e->GetAimMarker(), nullptr);  // no lock data
    e->OnAction("Attack", drop);
    ASSERT_EQ(attacks->GetCount(), 1u);
    EXPECT_EQ(attacks->GetAttack(0)->GetPosition(), (Tolm::Vec2{1000, 400}));
    EXPECT_FALSE(e->GetUnit()->FindWeapon("Drop")->GetTrigger());

    const Unit* target = w.AddUnit({1300, 420});
    e->OnAction("Search", Tolm::ParamSet());
    w.Step();
    ASSERT_EQ(e->GetTarget(), target);
    // The earlier shot may still be in the list, so the count is taken just before firing and
    // serves as the index of the new attack.
    const size_t before = attacks->GetCount();
    e->OnAction("Attack", drop);
    ASSERT_EQ(attacks->GetCount(), before + 1);
    // The volley starts at the target's x, 30 above its y of 420, and no longer at the enemy's
    // position.
    EXPECT_EQ(attacks->GetAttack(before)->GetPosition(), (Tolm::Vec2{1300, 390}));
    // A mount the unit lacks does nothing.
    e->OnAction("Attack", Params({{"Name", "Nothing"}}));
    EXPECT_EQ(attacks->GetCount(), before + 1);
}

TEST(Enemy, IsAttackAsksTheMuzzlesDirection) {
    const Tolm::ParamSet main = Params({{"Name", "Main"}, {"AngleRange", "10"}});
    struct Case {
        // Seen from the enemy at (1000, 400), the target at (700, 440) is about 7.6 degrees off
        // the line to the left and passes with 10. The one at (700, 600) is about 33.7 degrees off
        // and fails.
        Tolm::Vec2 target;
        bool inLine;
    };
    // Facing left, "Main" fires to the left.
    for (const Case& c :
         {Case{{700, 400}, true}, Case{{700, 440}, true}, Case{{700, 600}, false}, Case{{1300, 400}, false}}) {
        // A fresh world for each case, so the search cannot pick up the target of the case before.
        EnemyWorld one;
        ASSERT_NE(one.enemies, nullptr);
        Enemy* e = one.Spawn("Sniper", {1000, 400}, 0);
        EXPECT_FALSE(e->OnCondition("IsAttack", main));  // no target
        one.AddUnit(c.target);
        e->OnAction("Search", Tolm::ParamSet());
        one.Step();
        ASSERT_NE(e->GetTarget(), nullptr);
        EXPECT_EQ(e->OnCondition("IsAttack", main), c.inLine) << c.target.x << "," << c.target.y;
        // A tolerance of 180 would let any direction pass, so only the missing mount can make this
        // false.
        EXPECT_FALSE(e->OnCondition("IsAttack", Params({{"Name", "Nothing"}, {"AngleRange", "180"}})));
    }
}

TEST(Enemy, WithoutAUnitNothingActsAndNothingHolds) {
    EnemyWorld w;
    ASSERT_NE(w.enemies, nullptr);
    // Built by hand with the manager as its owner pointer but not spawned through it. It counts as
    // done before Setup has run, and Setup with null data gives it no unit either.
    Enemy bare(w.enemies);
    EXPECT_TRUE(bare.IsDone());
    EXPECT_FALSE(bare.IsAlive());
    bare.Setup(nullptr, Tolm::Matrix(), 0);
    // These calls have no unit to work on and must simply return; the checks below then show that
    // nothing came of them.
    bare.OnAction("MoveSelf", Params({{"Offset", "5,5"}}));
    bare.OnAction("Alarm", Tolm::ParamSet());
    bare.OnAction("Attack", Params({{"Name", "Gun"}}));
    bare.Update();
    // "MoveEnd" is false here, although an idle enemy with a unit answers true. "Dead" is false as
    // well, although IsAlive is false too, so neither may be taken as the plain opposite of the
    // other.
    for (const char* condition : {"MoveEnd", "Dead", "IsCaution", "RangeInit", "IsTarget", "ForwardCaution"}) {
        EXPECT_FALSE(bare.OnCondition(condition, Tolm::ParamSet())) << condition;
    }
    EXPECT_EQ(bare.TargetOffset(), (Tolm::Vec2{}));
}

}  // namespace
