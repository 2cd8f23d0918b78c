// Weapons firing: reload and ammunition, volleys per target, the seeded spread, follow velocity, the
// muzzle from the mount, trouble parts, weapons without attack, and the player's shot keys.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Angle.h"
#include "tests/world/weapon/WeaponTestSupport.h"
#include "world/weapon/Texts.h"

namespace {

using weapontest::FacingOf;
using weapontest::WeaponStage;

// Mounts weapons written as text on units in a small world, fires them through Weapon::Shoot and
// checks the attacks created, the ammunition and the reload counter. A unit text names the weapon
// file and a weapon text names the attack file, so the texts are built in the order attack,
// weapon, carrier. Tests that loop over cases take a new stage for each, so counts and counters
// start afresh. Frames are stepped where time matters, as for the reload countdown, or where the
// unit must first build its transform for the muzzle.
constexpr float kDeg = 0.017453292f;

TEST(WeaponFire, ReloadIsTheModifiedReloadRoundedThenTheTroubleFactorRounded) {
    struct Case {
        int reload;
        const char* mul;  // the "Reload" item's factor
        bool troubled;    // the part named by the "Reload" trouble is destroyed
        int expected;
    };
    // The last case shows that rounding happens twice: 3 x 0.5 = 1.5 becomes 2, and 2 x 2.5 gives
    // 5. Rounding once at the end would give 3.75, so 4.
    const Case cases[] = {
        {10, "1", false, 10},    {10, "0.5", false, 5}, {9, "0.5", false, 5},  // 4.5 rounds up
        {449, "0.01", false, 4},                                               // 4.49 rounds down
        {10, "1", true, 25},                                                   // 10 x 2.5
        {3, "0.5", true, 5},                                                   // 1.5 -> 2, x 2.5 = 5
    };
    for (const Case& c : cases) {
        // Declared before the stage so that it is destroyed after it: the unit living in the stage
        // is handed its address.
        ParamChain chain;
        WeaponStage stage;
        chain.AddEquip(stage.Item(std::string("<R Name=\"Reload\" Value=\"") + c.mul + "\" Type=\"Mul\" />"));
        const std::string gun = stage.Weapon("Gun", "Ammo=\"9\" Reload=\"" + std::to_string(c.reload) + "\"",
                                             stage.Attack("Shot", "End=\"5\""));
        // A part with Life 0 counts as destroyed from the start. The Trouble section is present in
        // all cases, so the ones with a living Engine also prove that an intact part leaves the
        // reload alone.
        Unit* unit = stage.Carrier(
            "<Gun Path=\"" + gun + "\" />", std::string("<Engine Life=\"") + (c.troubled ? "0" : "5") + "\" />",
            {100, 50}, Unit::kSidePlayer, 0, &chain, "<Trouble><Reload Parts=\"Engine\" Value=\"2.5\" /></Trouble>");
        ASSERT_NE(unit, nullptr);
        Weapon* weapon = unit->FindWeapon("Gun");
        ASSERT_NE(weapon, nullptr);
        ASSERT_TRUE(weapon->CanFire());
        ASSERT_TRUE(weapon->Shoot(nullptr, nullptr));
        EXPECT_EQ(weapon->GetReload(), c.expected) << c.reload << " x " << c.mul;
        EXPECT_FALSE(weapon->CanFire());
        // One frame takes one off the counter. With a reload of 10, nine frames leave 1 and the
        // weapon still refuses; the tenth brings it to 0 and frees it.
        stage.Steps(c.expected - 1);
        EXPECT_FALSE(weapon->CanFire());
        stage.Step();
        EXPECT_TRUE(weapon->CanFire());
        EXPECT_EQ(weapon->GetReload(), 0);
    }
}

TEST(WeaponFire, OneVolleyPerTargetConncurrentAttacksEachAndAmmoNeverBelowZero) {
    struct Case {
        int conncurrent;
        int targets;  // -1: no target list
        int ammo;
        size_t attacks;
        int ammoAfter;
        bool fired;
    };
    // A target list costs one round per target and creates max(1, Conncurrent) attacks for each:
    // {2, 2, 9} gives 2 x 2 = 4 attacks and leaves 9 - 2 = 7. In {1, 5, 3} all five targets are
    // served although three rounds are left, and the count stops at 0.
    const Case cases[] = {
        {1, -1, 3, 1, 2, true}, {3, -1, 3, 3, 2, true}, {0, -1, 3, 1, 2, true}, {-2, -1, 3, 1, 2, true},
        {1, 5, 3, 5, 0, true},  {2, 2, 9, 4, 7, true},  {1, 0, 3, 0, 3, false}, {1, -1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        WeaponStage stage;
        const std::string gun = stage.Weapon(
            "Gun", "Ammo=\"" + std::to_string(c.ammo) + "\" Conncurrent=\"" + std::to_string(c.conncurrent) + "\"",
            stage.Attack("Shot", "End=\"5\""));
        Unit* unit = stage.Carrier("<Gun Path=\"" + gun + "\" />");
        std::vector<WeaponCarrier*> targets;
        const UnitData* dummy = stage.Unit(unittest::UnitText(""));
        // For -1 and 0 alike the list stays empty. What differs is the pointer handed to Shoot
        // below: null means one volley without a target, an empty list means no volley and no
        // shot.
        for (int i = 0; i < c.targets; ++i) {
            targets.push_back(stage.Spawn(dummy, {300.0f + 10 * i, 50}));
        }
        std::vector<Attack*> created;
        Weapon* weapon = unit->FindWeapon("Gun");
        EXPECT_EQ(weapon->Shoot(c.targets < 0 ? nullptr : &targets, &created), c.fired);
        EXPECT_EQ(created.size(), c.attacks);
        EXPECT_EQ(stage.Attacks()->GetCount(), c.attacks);
        EXPECT_EQ(weapon->GetAmmo(), c.ammoAfter);
        EXPECT_EQ(weapon->GetReload(), 0);  // Reload 0
        // Reload is 0, so ammunition alone decides the second shot: 7 rounds left fire again, 0 do
        // not. The case with no targets is left out because an empty list is refused whatever the
        // ammunition.
        if (c.targets > 0) {
            // Emptied: the next shot is refused.
            EXPECT_EQ(weapon->Shoot(&targets, nullptr), c.ammoAfter > 0);
        }
    }
}

// The facing of every attack of one volley of three with AngleRange 5 degrees.
std::vector<float> SpreadVolley(int shots) {
    // A stage of its own for each call starts the random generator from the same state, which
    // makes two calls comparable.
    WeaponStage stage;
    const std::string gun = stage.Weapon("Gun", "Ammo=\"9\" Conncurrent=\"3\" AngleRange=\"5\" SpeedRange=\"0.5\"",
                                         stage.Attack("Shot", "Speed=\"10\" End=\"5\""));
    Unit* unit = stage.Carrier("<Gun Path=\"" + gun + "\" />");
    std::vector<float> out;
    for (int i = 0; i < shots; ++i) {
        std::vector<Attack*> created;
        unit->FindWeapon("Gun")->Shoot(nullptr, &created);
        // Two numbers go out per attack, its facing and then its speed. With three attacks a shot,
        // the first shot fills indexes 0 to 5 and the second 6 to 11.
        for (Attack* a : created) {
            out.push_back(FacingOf(a->GetMatrix()));
            const Tolm::Vec2 v = a->GetVelocity();
            out.push_back(std::sqrt(v.x * v.x + v.y * v.y));
        }
    }
    return out;
}

TEST(WeaponFire, TheSpreadIsARandomWalkFromTheWorldsGeneratorAndRepeats) {
    const std::vector<float> first = SpreadVolley(2);
    ASSERT_EQ(first.size(), 12u);
    // Each attack turns on from the previous one by at most 5 degrees: at most 15 in all.
    float previous = 0.0f;
    bool turned = false;
    // Steps over the facings of the first shot alone; the speed belonging to each lies at i + 1.
    for (size_t i = 0; i < 6; i += 2) {
        const float facing = first[i];
        // Compared as an angle and not by plain subtraction, since a small turn to one side of 0
        // may be given as a value close to a full turn.
        EXPECT_LE(std::fabs(Tolm::AngleDifference(previous, facing)), 5.0f * kDeg + 1e-4f) << i;
        turned = turned || facing != 0.0f;
        previous = facing;
        EXPECT_GE(first[i + 1], 5.0f - 1e-3f);  // speed 10 spread by up to half either way
        EXPECT_LE(first[i + 1], 15.0f + 1e-3f);
    }
    EXPECT_TRUE(turned);
    // Index 6 is the facing of the second shot's first attack.
    EXPECT_NE(first[0], first[6]);  // the second shot draws on
    // A new world draws the same numbers.
    EXPECT_EQ(SpreadVolley(2), first);
}

TEST(WeaponFire, FollowVelAddsTheShootersVelocityAndSpeedRangeScalesTheSum) {
    WeaponStage stage;
    const std::string shot = stage.Attack("Shot", "Speed=\"10\" End=\"5\"");
    const std::string follow = stage.Weapon("Follow", "Ammo=\"9\" FollowVel=\"1\"", shot);
    const std::string half = stage.Weapon("Half", "Ammo=\"9\" FollowVel=\"0.5\"", shot);
    // Rot 90: the muzzle points left, (-1, 0).
    Unit* unit =
        stage.Carrier("<Follow Path=\"" + follow + "\" Rot=\"90\" /><Half Path=\"" + half + "\" Rot=\"90\" />");
    // No frame runs between this and the shots, so Shoot has to read the velocity the unit has at
    // that moment.
    unit->SetVelocity({4, 2});
    std::vector<Attack*> created;
    ASSERT_TRUE(unit->FindWeapon("Follow")->Shoot(nullptr, &created));
    ASSERT_TRUE(unit->FindWeapon("Half")->Shoot(nullptr, &created));
    ASSERT_EQ(created.size(), 2u);
    // The attack's own velocity is (-10, 0). Follow adds all of (4, 2), giving (-6, 2); Half adds
    // (2, 1), giving (-8, 1).
    EXPECT_NEAR(created[0]->GetVelocity().x, -6.0f, 1e-3f);
    EXPECT_NEAR(created[0]->GetVelocity().y, 2.0f, 1e-3f);
    EXPECT_NEAR(created[1]->GetVelocity().x, -8.0f, 1e-3f);
    EXPECT_NEAR(created[1]->GetVelocity().y, 1.0f, 1e-3f);
}

TEST(WeaponFire, TheMuzzleIsTheMountOnTheUnitWithoutMirrorOrScale) {
    struct Case {
        int32_t facing;
        float x;
        float angle;  // degrees
    };
    // Mount 10 ahead of the unit's point, turned 90 degrees: facing left it fires left from x 110;
    // facing right the mirror takes it to x 90, firing right.
    for (const Case& c : {Case{0, 110.0f, 90.0f}, Case{1, 90.0f, 270.0f}}) {
        WeaponStage stage;
        const std::string gun = stage.Weapon("Gun", "Ammo=\"9\"", stage.Attack("Shot", "Speed=\"1\" End=\"5\""));
        Unit* unit = stage.Carrier("<Gun Path=\"" + gun + "\" Pos=\"10,0\" Rot=\"90\" />", "", {100, 50},
                                   Unit::kSidePlayer, c.facing);
        stage.Step();  // the unit builds its transform from its facing
        const Tolm::Matrix muzzle = unit->FindWeapon("Gun")->GetMuzzle();
        EXPECT_NEAR(muzzle.m20, c.x, 1e-3f) << c.facing;
        EXPECT_NEAR(muzzle.m21, 50.0f, 1e-3f);
        EXPECT_NEAR(FacingOf(muzzle), c.angle * kDeg, 1e-3f);
        // The determinant tells mirror and scale apart from rotation: a pure rotation gives 1, a
        // mirror -1, and a scale s gives s squared.
        EXPECT_NEAR(muzzle.m00 * muzzle.m11 - muzzle.m01 * muzzle.m10, 1.0f, 1e-4f);  // no mirror left
        std::vector<Attack*> created;
        unit->FindWeapon("Gun")->Shoot(nullptr, &created);
        ASSERT_EQ(created.size(), 1u);
        // The attack starts with the very matrix GetMuzzle returns, so the comparison needs no
        // tolerance.
        EXPECT_EQ(created[0]->GetMatrix(), muzzle);
    }
}

TEST(WeaponFire, TheMuzzleBoneOfTheWeaponsSpriteAndAMissingOne) {
    WeaponStage stage;
    const std::string shot = stage.Attack("Shot", "Speed=\"1\" End=\"5\"");
    const std::string gun = stage.SpriteWeapon("Gun", "Ammo=\"9\"", shot);
    // Both mounts use the same weapon file and position and differ only in AttackBone, so any
    // difference between the muzzles comes from the bone.
    Unit* unit = stage.Carrier("<Gun Path=\"" + gun + "\" Pos=\"10,0\" AttackBone=\"Barrel\" /><Odd Path=\"" + gun +
                               "\" Pos=\"10,0\" AttackBone=\"Nowhere\" />");
    stage.Step();
    const Tolm::Matrix barrel = unit->FindWeapon("Gun")->GetMuzzle();
    EXPECT_NEAR(barrel.m20, 110.0f, 1e-3f);
    EXPECT_NEAR(barrel.m21, 62.0f, 1e-3f);  // the bone lies 12 below the mount
    // Without that bone the shot leaves from the weapon itself, not from the world's origin.
    const Tolm::Matrix odd = unit->FindWeapon("Odd")->GetMuzzle();
    EXPECT_NEAR(odd.m20, 110.0f, 1e-3f);
    EXPECT_NEAR(odd.m21, 50.0f, 1e-3f);
}

TEST(WeaponFire, ADestroyedTroublePartStopsCanFireAndShootAlike) {
    WeaponStage stage;
    const std::string gun = stage.Weapon("Gun", "Ammo=\"9\"", stage.Attack("Shot", "End=\"5\""));
    // One weapon file on three mounts: Barrel is destroyed (Life 0), Hull is intact, and Ghost is
    // not among the unit's parts.
    Unit* unit = stage.Carrier("<Broken Path=\"" + gun + "\" TroubleParts=\"Barrel\" /><Whole Path=\"" + gun +
                                   "\" TroubleParts=\"Hull\" /><Loose Path=\"" + gun + "\" TroubleParts=\"Ghost\" />",
                               "<Barrel Life=\"0\" /><Hull Life=\"5\" />");
    Weapon* broken = unit->FindWeapon("Broken");
    EXPECT_FALSE(broken->CanFire());
    EXPECT_FALSE(broken->Shoot(nullptr, nullptr));
    // A refused shot costs no ammunition.
    EXPECT_EQ(broken->GetAmmo(), 9);
    EXPECT_TRUE(unit->FindWeapon("Whole")->Shoot(nullptr, nullptr));
    EXPECT_TRUE(unit->FindWeapon("Loose")->Shoot(nullptr, nullptr));  // a part that does not exist stops nothing
    EXPECT_EQ(stage.Attacks()->GetCount(), 2u);
}

TEST(WeaponFire, AWeaponWhoseAttackDidNotLoadNeverFiresAndSaysSoOnce) {
    WeaponStage stage;
    // No file is written at this path. The weapon still loads and mounts, which is why the test
    // gets a Weapon to ask.
    const std::string gun = stage.Weapon("Gun", "Ammo=\"9\"", "Missing.xml");
    Unit* unit = stage.Carrier("<Gun Path=\"" + gun + "\" />");
    Weapon* weapon = unit->FindWeapon("Gun");
    ASSERT_NE(weapon, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(weapon->CanFire());
        EXPECT_FALSE(weapon->Shoot(nullptr, nullptr));
        stage.Step();
    }
    EXPECT_EQ(weapon->GetAmmo(), 9);
    EXPECT_EQ(stage.Attacks()->GetCount(), 0u);
    // Six refusals over three frames leave one message, so the report is made neither per call nor
    // per frame.
    EXPECT_EQ(stage.Log().Count(weapontext::NoAttack), 1);
}

TEST(WeaponFire, ThePlayersShotsAreKeyedByMountNameAndAmmo) {
    WeaponStage stage;
    const std::string gun = stage.Weapon("Gun", "Ammo=\"5\" ViewPower=\"2\"", stage.Attack("Shot", "End=\"5\""));
    // Two mounts with the same (empty) bone: their shots must not share keys.
    Unit* player = stage.Carrier("<Left Path=\"" + gun + "\" /><Right Path=\"" + gun + "\" />");
    Unit* enemy = stage.Carrier("<Left Path=\"" + gun + "\" />", "", {300, 50}, Unit::kSideEnemy);
    std::vector<Attack*> created;
    player->FindWeapon("Left")->Shoot(nullptr, &created);
    player->FindWeapon("Right")->Shoot(nullptr, &created);
    player->FindWeapon("Left")->Shoot(nullptr, &created);
    enemy->FindWeapon("Left")->Shoot(nullptr, &created);
    ASSERT_EQ(created.size(), 4u);
    // The key takes the ammunition as it was before the shot was paid for: Left fires with 5 and
    // then with 4, which keeps its two shots apart.
    EXPECT_EQ(created[0]->GetShotKey(), (ShotKey{"Left", 5}));
    EXPECT_EQ(created[1]->GetShotKey(), (ShotKey{"Right", 5}));
    EXPECT_EQ(created[2]->GetShotKey(), (ShotKey{"Left", 4}));
    EXPECT_EQ(created[3]->GetShotKey(), ShotKey());  // an enemy's shot carries none
    // The three player shots register ViewPower 2 each, 6 in all; the enemy's shot adds nothing.
    EXPECT_FLOAT_EQ(stage.Evaluation()->GetRegisteredWeight(), 6.0f);
    // Hitting with one key credits that shot's weight alone: 2 of the 6 registered.
    stage.Evaluation()->Hit(created[1]->GetShotKey());
    EXPECT_FLOAT_EQ(stage.Evaluation()->GetHitWeight(), 2.0f);
}

}  // namespace
