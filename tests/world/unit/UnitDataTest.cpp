// Unit files: every section read, first-name-wins, defaults, the weapon list and mounts, and the required Param.
#include <gtest/gtest.h>

#include <numbers>

#include "framework/resource/ResourceManager.h"
#include "framework/resource/Texts.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "tests/world/DataTestSupport.h"
#include "world/unit/Texts.h"
#include "world/unit/UnitData.h"
#include "world/weapon/Texts.h"

namespace {

// Loads small unit files through a ResourceManager and compares the resulting UnitData with what
// was written, from a full file down to one that is refused. Expected angles are degrees times
// this factor, because the data holds radians. The tests also follow ownership: a successful load
// is paired with a Release, and the manager's counts show whether anything stays behind. Refused
// files are recognised by a null result together with their line in the captured log.
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// The test framework builds a new fixture object for each test, so log and resource counts start
// from nothing. Members are destroyed in reverse order, so the resource manager goes while the log
// is still captured and the working folder is still the fixture's.
class UnitDataTest : public testing::Test {
protected:
    datatest::InDir here_{datatest::FixtureDir("unit")};
    datatest::CapturedLog log_;
    ResourceManager resources_;
};

TEST_F(UnitDataTest, EverySectionOfAFullFileIsRead) {
    UnitResource* resource = GetUnitResource(resources_, "Craft.xml");
    ASSERT_NE(resource, nullptr);
    // This reference and the pointers taken from it below point into the resource and are good
    // only until its Release.
    const UnitData& u = *resource->Get();
    const UnitParam& p = u.GetParam();
    // Upper case is accepted for true, while the test of Bare.xml shows that the digit 1 is not.
    EXPECT_TRUE(p.isGravity);  // "TRUE"
    EXPECT_TRUE(p.air);
    EXPECT_FALSE(p.fieldOut);
    EXPECT_FLOAT_EQ(p.gravity, 0.4f);
    EXPECT_FLOAT_EQ(p.decel, 0.8f);
    EXPECT_FLOAT_EQ(p.airDecel, 0.9f);
    EXPECT_FLOAT_EQ(p.fuel, 600.0f);
    EXPECT_EQ(p.sprite, Tolm::NameKey("Body"));

    ASSERT_NE(u.GetAim(), nullptr);
    EXPECT_EQ(u.GetAim()->bone, Tolm::NameKey("Turret"));
    // Five degrees become about 0.0873 radians. The small tolerance allows for rounding in the
    // conversion, which an exact comparison would not.
    EXPECT_NEAR(u.GetAim()->rotSpeed, 5 * kDeg, 1e-6);
    EXPECT_NEAR(u.GetAim()->rangeMin, -60 * kDeg, 1e-6);
    EXPECT_NEAR(u.GetAim()->rangeMax, 80 * kDeg, 1e-6);
    ASSERT_NE(u.GetCollide(), nullptr);
    EXPECT_FLOAT_EQ(u.GetCollide()->height, 24.0f);
    EXPECT_FLOAT_EQ(u.GetCollide()->radius, 12.0f);
    EXPECT_NEAR(u.GetCollide()->groundAngle, 45 * kDeg, 1e-6);
    EXPECT_EQ(u.GetCollide()->interfere, Tolm::NameKey("Metal"));

    // Parts: "HullPlateB" shares its first 8 characters with "HullPlateA" and is dropped.
    EXPECT_EQ(u.Parts().size(), 3u);
    // The key under which a part is found is its name, and Cockpit is the part with all of its
    // fields checked, so a field read into the wrong place shows up here.
    const UnitPartsData* c = u.FindParts("Cockpit");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sprite, Tolm::NameKey("Hatch"));
    EXPECT_EQ(c->anime, Tolm::NameKey("Shut"));
    EXPECT_EQ(c->bone, Tolm::NameKey("Head"));
    EXPECT_EQ(c->parent, Tolm::NameKey("Hull"));
    EXPECT_EQ(c->interfere, Tolm::NameKey("Glass"));
    EXPECT_EQ(c->destroyEffect, Tolm::NameKey("Burst"));
    EXPECT_EQ(c->wreckEffect, Tolm::NameKey("Smoke"));
    EXPECT_FLOAT_EQ(c->pos.x, 4.0f);
    EXPECT_FLOAT_EQ(c->pos.y, -8.0f);
    EXPECT_NEAR(c->rot, 90 * kDeg, 1e-6);
    EXPECT_TRUE(c->core);
    EXPECT_TRUE(c->vital);
    EXPECT_FLOAT_EQ(c->life, 50.0f);
    EXPECT_FLOAT_EQ(c->wreckLife, 20.0f);
    EXPECT_FLOAT_EQ(c->defense, 3.0f);
    EXPECT_FLOAT_EQ(c->reduceKnock, 0.5f);
    ASSERT_NE(c->aim, nullptr);
    EXPECT_EQ(c->aim->bone, Tolm::NameKey("Gun"));
    EXPECT_NEAR(c->aim->rangeMin, -10 * kDeg, 1e-6);  // one number: the minimum only
    // The missing maximum stays at 0 and is not mirrored to +10 degrees, so this range runs from
    // -10 to 0.
    EXPECT_FLOAT_EQ(c->aim->rangeMax, 0.0f);
    // Every "Collide" child in file order; other children are not shapes.
    ASSERT_EQ(c->collides.size(), 3u);
    EXPECT_EQ(c->collides[0]->GetName("Type", Tolm::NameKey()), Tolm::NameKey("Rect"));
    Tolm::Rect r = c->collides[0]->GetRect("Rect", Tolm::Rect());
    EXPECT_FLOAT_EQ(r.x0, -8.0f);
    EXPECT_FLOAT_EQ(r.y1, 8.0f);
    EXPECT_EQ(c->collides[1]->GetName("Type", Tolm::NameKey()), Tolm::NameKey("Line"));
    EXPECT_FLOAT_EQ(c->collides[1]->GetFloat("Length", 0), 30.0f);
    EXPECT_FLOAT_EQ(c->collides[1]->GetFloat("Radius", 0), 2.0f);
    EXPECT_EQ(c->collides[2]->GetName("Type", Tolm::NameKey()), Tolm::NameKey("Sprite"));
    // Hull is the counterpart to Cockpit: it has neither an aim nor shapes, so code that walks the
    // parts has to test the aim for null before using it.
    const UnitPartsData* hull = u.FindParts("Hull");
    ASSERT_NE(hull, nullptr);
    EXPECT_FLOAT_EQ(hull->reduceKnock, 1.0f);
    EXPECT_FALSE(hull->core);
    EXPECT_EQ(hull->aim, nullptr);
    EXPECT_TRUE(hull->collides.empty());
    // The lookup cuts its argument in the same way as the file's names: HullPlateB and HullPlateA
    // both become HullPlat, so the search succeeds and returns the part that came first, with life
    // 5.
    ASSERT_NE(u.FindParts("HullPlateB"), nullptr);
    EXPECT_FLOAT_EQ(u.FindParts("HullPlateB")->life, 5.0f);  // the first of the name

    // Troubles: the second "Accel" is dropped; a missing Value is 0.
    EXPECT_EQ(u.Troubles().size(), 2u);
    ASSERT_NE(u.FindTrouble("Accel"), nullptr);
    EXPECT_EQ(u.FindTrouble("Accel")->parts, Tolm::NameKey("Cockpit"));
    // The value belongs to the first entry, which shows that a repeated name neither overwrites
    // nor adds to it.
    EXPECT_FLOAT_EQ(u.FindTrouble("Accel")->value, 0.5f);
    ASSERT_NE(u.FindTrouble("AimSpeed"), nullptr);
    EXPECT_FLOAT_EQ(u.FindTrouble("AimSpeed")->value, 0.0f);

    EXPECT_EQ(u.GetStateTable().GetStateCount(), 2);
    ASSERT_NE(u.GetStateTable().Find("Idle"), nullptr);
    EXPECT_FALSE(u.GetStateTable().Find("Idle")->transitions[0]->once);

    // The name in Param is only a key. The sprite file is found by searching the unit's loaded
    // sprites, and an unknown name gives null.
    const SpriteFrameFile* body = FindSpriteFrameFile(u.GetSprites(), p.sprite);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(FindSpriteFrameFile(u.GetSprites(), "Nothing"), nullptr);
    ASSERT_NE(u.FindEffectFile("Spark"), nullptr);
    EXPECT_EQ(u.FindEffectFile("Boom"), nullptr);  // files go by their own name

    // Every path of the list is loaded, also the one whose mount name came twice; the
    // weapon file without Param is left out (logged).
    EXPECT_EQ(u.GetWeapons().Entries().size(), 2u);
    ASSERT_NE(u.FindWeaponData("Rifle"), nullptr);
    ASSERT_NE(u.FindWeaponData("Plain"), nullptr);
    EXPECT_EQ(u.FindWeaponData("NoParam"), nullptr);
    // One line means that the faulty weapon file was reported once, and the unit itself still
    // loads without it.
    EXPECT_EQ(log_.Count(weapontext::NoParam), 1);

    // Main, Side and Pod make three: the repeated Main adds no mount, although its weapon was
    // loaded with the rest of the list.
    EXPECT_EQ(u.Mounts().size(), 3u);
    const WeaponMount* main = u.FindMount("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->path, Tolm::NameKey("Rifle"));  // the first "Main"
    EXPECT_EQ(main->bone, Tolm::NameKey("Arm"));
    EXPECT_EQ(main->parts, Tolm::NameKey("Cockpit"));
    EXPECT_EQ(main->attackBone, Tolm::NameKey("Barrel"));
    EXPECT_EQ(main->troubleParts, Tolm::NameKey("Hull"));
    EXPECT_FLOAT_EQ(main->pos.x, 10.0f);
    EXPECT_FLOAT_EQ(main->pos.y, 2.0f);
    EXPECT_NEAR(main->rot, 90 * kDeg, 1e-6);
    EXPECT_TRUE(main->rev);
    // Despite its name, the mount's path serves as the key into the weapon list: Main holds Rifle,
    // and looking that up gives the weapon's own Param.
    EXPECT_EQ(u.FindWeaponData(main->path)->GetParam().conncurrent, 3);
    // A mount without a path is an empty slot; one whose weapon did not load finds none.
    const WeaponMount* side = u.FindMount("Side");
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(side->path.IsZero());
    EXPECT_FALSE(side->rev);
    // The mount exists although its weapon does not, so a mount that is found is no promise of
    // weapon data.
    ASSERT_NE(u.FindMount("Pod"), nullptr);
    EXPECT_EQ(u.FindWeaponData(u.FindMount("Pod")->path), nullptr);

    // One Release has to free the whole tree. The unit's weapons, attacks, sprites and effects
    // were loaded on its behalf, so a count above zero below means that a nested reference was
    // kept.
    resource->Release();
    for (ResourceType kind : {ResourceType::Unit, ResourceType::Weapon, ResourceType::Attack, ResourceType::SpriteFrame,
                              ResourceType::Effect}) {
        // The kind is printed as a number so that a failure in the loop tells which resource type
        // was left over.
        EXPECT_EQ(resources_.Count(kind), 0u) << static_cast<int>(kind);
    }
}

TEST_F(UnitDataTest, AParamAloneTakesTheDefaults) {
    UnitResource* resource = GetUnitResource(resources_, "Bare.xml");
    ASSERT_NE(resource, nullptr);
    const UnitData& u = *resource->Get();
    EXPECT_FALSE(u.GetParam().isGravity);  // "1" is not "true"
    EXPECT_FLOAT_EQ(u.GetParam().decel, 0.9f);
    EXPECT_FLOAT_EQ(u.GetParam().airDecel, 0.95f);
    EXPECT_TRUE(u.GetParam().sprite.IsZero());
    // A section missing from the file gives a null pointer and not an object filled with defaults,
    // unlike the fields of Param above.
    EXPECT_EQ(u.GetAim(), nullptr);
    EXPECT_EQ(u.GetCollide(), nullptr);
    EXPECT_TRUE(u.Parts().empty());
    EXPECT_TRUE(u.Troubles().empty());
    EXPECT_TRUE(u.Mounts().empty());
    EXPECT_EQ(u.GetStateTable().GetStateCount(), 0);
    EXPECT_TRUE(u.GetWeapons().Entries().empty());
    // An empty key finds no weapon, which is what a mount without a path relies on.
    EXPECT_EQ(u.FindWeaponData(Tolm::NameKey()), nullptr);
    resource->Release();
}

TEST_F(UnitDataTest, AGroundContactWithoutAngleWalks30Degrees) {
    testsupport::TempDir dir;
    std::string path = dir / "Walker.xml";
    // A Param with a single Collide child is enough for a valid unit. The radius is given so that
    // the section exists while its angle is left out.
    testsupport::WriteFileBytes(path, "<Param><Collide Radius=\"3\" /></Param>");
    // The file lies outside the fixture folder, so the full path is passed instead of a bare name.
    UnitResource* resource = GetUnitResource(resources_, path.c_str());
    ASSERT_NE(resource, nullptr);
    ASSERT_NE(resource->Get()->GetCollide(), nullptr);
    // The default of 30 degrees is about 0.5236 radians and applies when the section is there
    // without an angle. Without the section there is no contact data at all, as with Bare.xml.
    EXPECT_NEAR(resource->Get()->GetCollide()->groundAngle, 30 * kDeg, 1e-6);
    resource->Release();
}

TEST_F(UnitDataTest, AFileWithoutParamIsRefusedWithItsLine) {
    // The result is null, so there is nothing to release.
    EXPECT_EQ(GetUnitResource(resources_, "NoParam.xml"), nullptr);
    EXPECT_EQ(log_.Count(unittext::NoParam), 1);
    EXPECT_TRUE(log_.Has("NoParam.xml"));
    // Nothing else of it was loaded or kept.
    EXPECT_EQ(resources_.Count(ResourceType::Unit), 0u);
    // The weapon count shows that a refused unit leaves no weapons loaded behind it.
    EXPECT_EQ(resources_.Count(ResourceType::Weapon), 0u);
    // A file that does not exist is told apart from one without Param: both give null, but this
    // one logs the load failure line.
    EXPECT_EQ(GetUnitResource(resources_, "Nowhere.xml"), nullptr);
    EXPECT_EQ(log_.Count(unittext::LoadFailed), 1);
}

}  // namespace
