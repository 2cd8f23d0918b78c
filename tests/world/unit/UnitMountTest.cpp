// Weapons on a unit's mounts: those the unit file carries, filling and replacing a mount, and where a mount sits.
#include <gtest/gtest.h>

#include "tests/world/unit/UnitTestSupport.h"
#include "world/unit/UnitParts.h"
#include "world/weapon/Weapon.h"

namespace {

using unittest::UnitStage;
using unittest::UnitText;

const char* kMounts =
    "<Parts><P Sprite=\"Part\" Bone=\"Head\" /><Q Bone=\"Head\" Pos=\"3,0\" /></Parts>"
    "<Weapon><Main Path=\"../../weapon/fixtures/Rifle.xml\" Bone=\"Side\" /><Side Bone=\"Head\" />"
    "<Pod Path=\"NoSuchWeapon.xml\" /><OnPart Parts=\"P\" Bone=\"Gun\" /><OnBare Parts=\"Q\" Bone=\"Gun\" />"
    "<OnNone Parts=\"Nobody\" Bone=\"Nothing\" /></Weapon>";

TEST(UnitMount, TheMountsWeaponsComeFromTheUnitFileAndCreateWeaponFillsOrReplacesThem) {
    UnitStage stage;
    Unit* unit = stage.Spawn(stage.Unit(UnitText("Air=\"true\"", "", kMounts)), {100, 100});
    Weapon* main = unit->FindWeapon("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetMountName(), Tolm::NameKey("Main"));
    // An empty slot, and a weapon file that did not load, carry nothing.
    EXPECT_EQ(unit->FindWeapon("Side"), nullptr);
    EXPECT_EQ(unit->FindWeapon("Pod"), nullptr);
    const WeaponData* rifle = main->GetData();

    unit->CreateWeapon("Side", rifle);
    ASSERT_NE(unit->FindWeapon("Side"), nullptr);
    EXPECT_EQ(unit->FindWeapon("Side")->GetMount(), unit->GetData()->FindMount("Side"));
    // A mount the file does not name changes nothing.
    unit->CreateWeapon("Nothing", rifle);
    EXPECT_EQ(unit->FindWeapon("Nothing"), nullptr);
    // The new weapon takes the place of the old one.
    Tolm::WeakHandle<Unit> alive(unit);
    unit->CreateWeapon("Main", rifle);
    EXPECT_NE(unit->FindWeapon("Main"), nullptr);
    EXPECT_NE(unit->FindWeapon("Main"), main);
    EXPECT_EQ(unit->Weapons().size(), 2u);
    // No weapon data empties the mount: a slot left empty flies empty.
    unit->CreateWeapon("Side", nullptr);
    EXPECT_EQ(unit->FindWeapon("Side"), nullptr);
    EXPECT_EQ(unit->Weapons().size(), 1u);
    stage.Steps(2);
    EXPECT_FALSE(alive.IsNull());
}

TEST(UnitMount, AMountSitsOnItsPartsBoneOrItsPartOrTheUnitsBone) {
    UnitStage stage;
    Unit* unit = stage.Spawn(stage.Unit(UnitText("Air=\"true\"", "", kMounts)), {100, 100});
    stage.Step();
    // The part's own sprite has the bone (Gun is 4 above the part's place on Head, 20 above the base).
    EXPECT_EQ(unit->GetMountBase("P", "Gun").GetTranslation(), (Tolm::Vec2{100, 76}));
    // A part without a sprite gives its own matrix.
    EXPECT_EQ(unit->GetMountBase("Q", "Gun").GetTranslation(), (Tolm::Vec2{103, 80}));
    // No such part: the bone of the unit's sprite, else the unit's transform.
    EXPECT_EQ(unit->GetMountBase("Nobody", "Side").GetTranslation(), (Tolm::Vec2{108, 90}));
    EXPECT_EQ(unit->GetMountBase("Nobody", "Nothing").GetTranslation(), (Tolm::Vec2{100, 100}));
    // Without a control there is nothing to aim at.
    Tolm::Vec2 aim;
    Tolm::Vec2 lock;
    EXPECT_FALSE(unit->GetAimPoints(&aim, &lock));
    unittest::TestControl control;
    control.aimPoint = {1, 2};
    control.lockAimPoint = {3, 4};
    unit->SetControl(&control);
    EXPECT_TRUE(unit->GetAimPoints(&aim, &lock));
    EXPECT_EQ(aim, (Tolm::Vec2{1, 2}));
    EXPECT_EQ(lock, (Tolm::Vec2{3, 4}));
}

}  // namespace
