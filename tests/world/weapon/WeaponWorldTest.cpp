// Weapons and attacks among units: hits on unit parts, homing on a unit that jams or goes, shots at the
// target's own position, the animes of the trigger, recoil, and what the player task and the replay see.
#include <gtest/gtest.h>

#include <vector>

#include "framework/spriteframe/SpriteFrame.h"
#include "framework/state/StateMachine.h"
#include "tests/world/attack/AttackTestSupport.h"
#include "tests/world/weapon/WeaponTestSupport.h"
#include "world/attack/AttackHoming.h"
#include "world/unit/UnitAim.h"
#include "world/weapon/AttackTargetUnit.h"

namespace {

using weapontest::WeaponStage;

// A part 16 across around the unit's point that attacks strike.
const char* kHullPart = "<Hull Life=\"20\"><Collide Radius=\"8\" /></Hull>";

// The shot starts inside the shooter's own Hull and crosses the friend's before it reaches the
// enemy's, so both parts of its side lie in its path.
TEST(WeaponWorld, AShotStrikesTheOtherSidesPartAndPassesItsOwn) {
    WeaponStage stage;
    const std::string gun = stage.Weapon(
        "Gun", "Ammo=\"9\"",
        stage.Attack("Shot", "Speed=\"20\" Power=\"7\" Pierce=\"1\" End=\"30\"", "<Collide Radius=\"2\" />"));
    // Rot 270: the muzzle points right.
    Unit* player = stage.Carrier("<Gun Path=\"" + gun + "\" Rot=\"270\" />", kHullPart, {100, 50});
    Unit* friendUnit = stage.Carrier("", kHullPart, {160, 50}, Unit::kSidePlayer);
    Unit* enemy = stage.Carrier("", kHullPart, {220, 50}, Unit::kSideEnemy);
    stage.Step();
    ASSERT_TRUE(player->FindWeapon("Gun")->Shoot(nullptr, nullptr));
    // Eight frames at speed 20 can carry the shot 160, enough for the 120 between shooter and
    // enemy, and stay well under its End of 30.
    stage.Steps(8);
    EXPECT_FLOAT_EQ(friendUnit->FindPart("Hull")->GetLife(), 20.0f);
    EXPECT_FLOAT_EQ(player->FindPart("Hull")->GetLife(), 20.0f);
    // Power 7 comes off once: 20 - 7 = 13.
    EXPECT_FLOAT_EQ(enemy->FindPart("Hull")->GetLife(), 13.0f);
    // The shot is gone long before its End, because the single hit used up its Pierce of 1.
    EXPECT_EQ(stage.Attacks()->GetCount(), 0u);
    // The origin is where the shot was fired from, here the shooter's point, and not the place of
    // impact.
    EXPECT_EQ(enemy->GetHitOrigin(), (Tolm::Vec2{100, 50}));
}

TEST(WeaponWorld, ALockedShotHomesOnTheUnitUntilItJamsOrGoes) {
    struct Case {
        const char* jammer;
        bool targetGone;
        bool held;  // after ten frames
    };
    // The first case is the plain one; each of the others changes a single thing, a Jammer value
    // of 100 or a target that is deleted.
    for (const Case& c : {Case{"0", false, true}, Case{"100", false, false}, Case{"0", true, false}}) {
        ParamChain chain;
        WeaponStage stage;
        chain.AddEquip(stage.Item(std::string("<J Name=\"Jammer\" Value=\"") + c.jammer + "\" />"));
        const std::string missile = stage.Attack("Missile", "Speed=\"2\" End=\"60\"",
                                                 "<Homing RotAccel=\"2\" RotSpeedMax=\"4\" HomingTime=\"100\" />");
        const std::string gun = stage.Weapon("Gun", "Ammo=\"9\"", missile);
        Unit* player = stage.Carrier("<Gun Path=\"" + gun + "\" />");
        // The state Gone deletes the unit. The test enters it by hand once the shot has locked on.
        const UnitData* targetData =
            stage.Unit(unittest::UnitText("", "", "<State><Root /><Gone><Delete /></Gone></State>"));
        Unit* target = stage.Spawn(targetData, {400, 50}, Unit::kSideEnemy, 0, nullptr, &chain);
        std::vector<WeaponCarrier*> targets{target};
        std::vector<Attack*> created;
        ASSERT_TRUE(player->FindWeapon("Gun")->Shoot(&targets, &created));
        ASSERT_EQ(created.size(), 1u);
        // A weak handle, because the attack may end while frames run and the raw pointer in
        // created would then dangle. IsNull is checked before the shot is read again.
        Tolm::WeakHandle<Attack> shot(created[0]);
        ASSERT_NE(shot->GetHoming()->GetTarget(), nullptr);
        if (c.targetGone) {
            target->GetStateMachine()->ChangeState("Gone");
        }
        stage.Steps(10);
        ASSERT_FALSE(shot.IsNull());
        const AttackTarget* held = shot->GetHoming()->GetTarget();
        // A lost target may show as no target at all or as one that is no longer valid; both count
        // as not held.
        EXPECT_EQ(held != nullptr && held->IsValid(), c.held) << c.jammer;
        // The target is read only in the case that keeps it, since its pointer must not be used
        // after the unit was deleted.
        if (c.held) {
            EXPECT_EQ(held->GetPosition(), target->GetCenter());
            // Down is 0 and left 90 degrees, so the target on the right lies at 270 degrees and
            // the angle counts down from a full turn, 6.283. Turning about 4.8 degrees that way
            // brings it to 6.2.
            EXPECT_LT(shot->GetHoming()->GetAngle(), 6.2f);  // turning toward the right
        }
    }
}

TEST(WeaponWorld, AppearTargetStartsEachVolleyAtItsTarget) {
    WeaponStage stage;
    const std::string gun = stage.Weapon("Gun", "Ammo=\"9\" AppearTarget=\"true\" AppearTargetHeight=\"-30\"",
                                         stage.Attack("Blast", "End=\"5\""));
    Unit* player = stage.Carrier("<Gun Path=\"" + gun + "\" />");
    const UnitData* dummy = stage.Unit(unittest::UnitText(""));
    std::vector<WeaponCarrier*> targets{stage.Spawn(dummy, {300, 80}), stage.Spawn(dummy, {500, 90})};
    std::vector<Attack*> created;
    ASSERT_TRUE(player->FindWeapon("Gun")->Shoot(&targets, &created));
    ASSERT_EQ(created.size(), 2u);
    // Each attack takes its target's x and the target's y plus AppearTargetHeight, in list order:
    // 80 - 30 = 50 and 90 - 30 = 60. The shooter at (100, 50) plays no part in it.
    EXPECT_EQ(created[0]->GetPosition(), (Tolm::Vec2{300, 50}));
    EXPECT_EQ(created[1]->GetPosition(), (Tolm::Vec2{500, 60}));
    EXPECT_EQ(created[0]->GetMatrix().m11, 1.0f);  // no rotation
}

TEST(WeaponWorld, TriggerAndShotAnimesGoBackToReadyOrWait) {
    WeaponStage stage;
    const std::string gun = stage.SpriteWeapon("Gun", "Ammo=\"1\"", stage.Attack("Shot", "End=\"5\""));
    Unit* player = stage.Carrier("<Gun Path=\"" + gun + "\" />");
    Weapon* weapon = player->FindWeapon("Gun");
    // The same sprite is watched through the whole test, so each check reads the anime playing at
    // that moment.
    const SpriteFrame* sprite = weapon->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetAnimeName(), Tolm::NameKey("Wait"));
    weapon->SetTrigger(true);
    EXPECT_EQ(sprite->GetAnimeName(), Tolm::NameKey("Ready"));
    ASSERT_TRUE(weapon->Shoot(nullptr, nullptr));
    EXPECT_EQ(sprite->GetAnimeName(), Tolm::NameKey("Fire"));
    EXPECT_TRUE(weapon->IsAnimePending());
    weapon->SetTrigger(false);  // while pending: no anime, but the trigger is off
    EXPECT_EQ(sprite->GetAnimeName(), Tolm::NameKey("Fire"));
    weapon->PlayEmptyAnime();  // pending: nothing
    EXPECT_EQ(sprite->GetAnimeName(), Tolm::NameKey("Fire"));
    // Fire ends after 2 frames and does not loop, so four frames are enough for the weapon to
    // leave it and choose the next anime by the trigger.
    stage.Steps(4);
    EXPECT_FALSE(weapon->IsAnimePending());
    EXPECT_EQ(sprite->GetAnimeName(), Tolm::NameKey("Wait"));  // the trigger is off by now
    weapon->PlayEmptyAnime();
    EXPECT_EQ(sprite->GetAnimeName(), Tolm::NameKey("Click"));
    // Had this counted as a change, Wait would have replaced Click.
    weapon->SetTrigger(false);  // the value it has: nothing
    EXPECT_EQ(sprite->GetAnimeName(), Tolm::NameKey("Click"));
}

TEST(WeaponWorld, RecoilAndHitKicksTurnTheWeaponsAimWithinTheirRange) {
    WeaponStage stage;
    // RotSpeed 0 keeps the aim from turning by itself, so the recoil accounts for the difference
    // measured below.
    const std::string gun =
        stage.SpriteWeapon("Gun", "Ammo=\"9\" RecoilAngle=\"10\"", stage.Attack("Shot", "End=\"5\""),
                           "<Aim Bone=\"Barrel\" RotSpeed=\"0\" />");
    Unit* player = stage.Carrier("<Gun Path=\"" + gun + "\" />");
    Weapon* weapon = player->FindWeapon("Gun");
    ASSERT_NE(weapon->GetAim(), nullptr);
    const float rest = weapon->GetAim()->GetAngle();
    ASSERT_TRUE(weapon->Shoot(nullptr, nullptr));
    const float kicked = weapon->GetAim()->GetAngle();
    EXPECT_NE(kicked, rest);
    // RecoilAngle bounds the kick to either side: at most 10 degrees, about 0.1745 radians, from
    // the angle at rest.
    EXPECT_LE(std::fabs(Tolm::AngleDifference(rest, kicked)), 10.0f * 0.017453292f + 1e-5f);
    // A kick with range 0 must leave the angle exactly as it was, hence the comparison without
    // tolerance.
    weapon->KnockAim(0.0f);
    EXPECT_EQ(weapon->GetAim()->GetAngle(), kicked);
}

TEST(WeaponWorld, EveryShotShowsOnThePlayersRadarAndInTheReplay) {
    WeaponStage stage;
    auto player = std::make_unique<attacktest::WatchingPlayer>(&stage.GetWorld());
    // The world takes ownership of the task below, so a plain pointer is kept to read what the
    // task recorded.
    attacktest::WatchingPlayer* watcher = player.get();
    stage.GetWorld().AddTask(std::move(player));
    const std::string gun = stage.Weapon("Gun", "Ammo=\"9\"", stage.Attack("Shot", "End=\"5\""));
    Unit* enemy = stage.Carrier("<Gun Path=\"" + gun + "\" Pos=\"0,-8\" />", "", {200, 60}, Unit::kSideEnemy);
    // Lets the unit build its transform before the muzzle is read, and runs a frame ahead of the
    // look at the replay's last entry.
    stage.Step();
    ASSERT_TRUE(enemy->FindWeapon("Gun")->Shoot(nullptr, nullptr));
    ASSERT_EQ(watcher->fireTargets.size(), 1u);
    EXPECT_EQ(watcher->fireTargets[0].shooter, static_cast<WeaponCarrier*>(enemy));
    // The mount lies 8 above the unit's point: 60 - 8 = 52. The replay entry below carries the
    // same height, so it records the muzzle and not the unit.
    EXPECT_EQ(watcher->fireTargets[0].muzzle.GetTranslation(), (Tolm::Vec2{200, 52}));
    const auto& frame = stage.Evaluation()->GetReplay().back();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].type, 5);
    EXPECT_FLOAT_EQ(frame[0].y, 52.0f);
}

TEST(WeaponWorld, AsAFilterAWeaponRefusesOnlyItsOwnUnitsParts) {
    WeaponStage stage;
    const std::string gun = stage.Weapon("Gun", "Ammo=\"9\"", stage.Attack("Shot", "End=\"5\""));
    Unit* unit = stage.Carrier("<Gun Path=\"" + gun + "\" />", kHullPart);
    Unit* other = stage.Carrier("", kHullPart, {300, 50}, Unit::kSideEnemy);
    Weapon* weapon = unit->FindWeapon("Gun");
    EXPECT_FALSE(weapon->Accept({kCollideTagUnitPart, unit->FindPart("Hull")}));
    EXPECT_TRUE(weapon->Accept({kCollideTagUnitPart, other->FindPart("Hull")}));
    // The same pointer passes under another tag: a refusal needs both the unit part tag and a part
    // of the weapon's own unit.
    EXPECT_TRUE(weapon->Accept({kCollideTagGround, unit->FindPart("Hull")}));
}

}  // namespace
