// Weapon files: every section read, the lock-on data, the figures of the equipment screen, and the missing cases.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "framework/resource/ResourceManager.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "support/TempDir.h"
#include "tests/world/DataTestSupport.h"
#include "world/attack/AttackData.h"
#include "world/weapon/Texts.h"
#include "world/weapon/WeaponData.h"

namespace {

// Loads weapon files through GetWeaponResource and compares the parsed WeaponData with literal
// figures, partly from fixture files and partly from texts the tests write. The fixture enters the
// weapon folder first, so relative paths resolve there, while Write puts its files in a temporary
// folder and keeps their references until TearDown. Tests that load a fixture weapon by name
// release it themselves, and one then counts what is left in the resource manager. The range
// checks pin an order of sources: lock data, then ViewRange, then the attack's reach. Failed loads
// are told apart by counting messages in the captured log.
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

class WeaponDataTest : public testing::Test {
protected:
    // A weapon file of its own in the fixture folder's company: the attack fixtures resolve.
    const WeaponData* Write(const std::string& text) {
        // The counter gives each text of one test a file of its own (W0.xml, W1.xml), so a later
        // Write does not overwrite an earlier file.
        std::string path = dir_ / ("W" + std::to_string(next_++) + ".xml");
        testsupport::WriteFileBytes(path, text);
        WeaponResource* resource = GetWeaponResource(resources_, path.c_str());
        // The reference is kept because the returned WeaponData comes from this resource and is
        // read until the end of the test. A failed load is stored as null, which TearDown skips.
        held_.push_back(resource);
        return resource != nullptr ? resource->Get() : nullptr;
    }
    // Runs before the members are destroyed, so the references go back while resources_ still
    // exists.
    void TearDown() override {
        for (WeaponResource* r : held_) {
            if (r != nullptr) {
                r->Release();
            }
        }
    }

    // Declared first, so the folder is entered before the other members are built and left after
    // they are gone.
    datatest::InDir here_{datatest::FixtureDir("weapon")};
    datatest::CapturedLog log_;
    ResourceManager resources_;
    testsupport::TempDir dir_;
    std::vector<WeaponResource*> held_;
    int next_ = 0;
};

constexpr const char* kSplinter = "../../attack/fixtures/Splinter.xml";  // Power 5, reach 300

TEST_F(WeaponDataTest, EverySectionOfAFullFileIsRead) {
    WeaponResource* resource = GetWeaponResource(resources_, "Rifle.xml");
    ASSERT_NE(resource, nullptr);
    const WeaponData& w = *resource->Get();
    const WeaponParam& p = w.GetParam();
    // The path stays in the relative form the file gives, not turned into an absolute one.
    EXPECT_EQ(p.attackPath, kSplinter);
    EXPECT_EQ(p.sprite, Tolm::NameKey("Rifle"));
    EXPECT_EQ(p.waitAnime, Tolm::NameKey("Wait"));
    EXPECT_EQ(p.attackAnime, Tolm::NameKey("Fire"));
    EXPECT_EQ(p.readyAnime, Tolm::NameKey("Ready"));
    EXPECT_EQ(p.emptyAnime, Tolm::NameKey("Click"));
    EXPECT_EQ(p.ammo, 120);
    EXPECT_EQ(p.reload, 6);
    EXPECT_EQ(p.conncurrent, 3);
    // Angles are held in radians: 10 degrees is about 0.1745. The conversion rounds, hence a
    // tolerance instead of an exact comparison.
    EXPECT_NEAR(p.angleRange, 10 * kDeg, 1e-6);
    EXPECT_FLOAT_EQ(p.speedRange, 0.1f);
    EXPECT_NEAR(p.recoilAngle, 4 * kDeg, 1e-6);
    EXPECT_FLOAT_EQ(p.followVel, 0.5f);
    EXPECT_TRUE(p.lockAim);
    EXPECT_TRUE(p.appearTarget);
    EXPECT_FLOAT_EQ(p.appearTargetHeight, -24.0f);
    EXPECT_EQ(p.name, "Long Rifle");
    EXPECT_EQ(p.help, "Shoots far.");
    EXPECT_EQ(p.detail, "Three shells a volley.");
    EXPECT_EQ(p.codeName, "LR-3");
    EXPECT_EQ(p.icon, Tolm::NameKey("RifleIco"));
    EXPECT_FLOAT_EQ(p.viewPower, 12.0f);
    EXPECT_FLOAT_EQ(p.viewRange, 800.0f);

    const WeaponLockData* l = w.GetLock();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->lockMax, 4);
    EXPECT_TRUE(l->toAir);
    EXPECT_FALSE(l->toGround);
    EXPECT_TRUE(l->rangeOnly);
    EXPECT_TRUE(l->lockShot);
    EXPECT_FLOAT_EQ(l->range, 16.0f);
    EXPECT_FLOAT_EQ(l->rangeMargin, 8.0f);
    EXPECT_FLOAT_EQ(l->minLength, 50.0f);
    EXPECT_FLOAT_EQ(l->maxLength, 640.0f);
    EXPECT_EQ(l->cursorSprite, Tolm::NameKey("Cursor"));
    EXPECT_EQ(l->cursorOpenAnime, Tolm::NameKey("Open"));
    EXPECT_EQ(l->cursorCloseAnime, Tolm::NameKey("Close"));
    EXPECT_EQ(l->radiusBone, Tolm::NameKey("Ring"));
    EXPECT_EQ(l->targetSprite, Tolm::NameKey("Target"));
    EXPECT_EQ(l->targetOpenAnime, Tolm::NameKey("TOpen"));
    EXPECT_EQ(l->targetCloseAnime, Tolm::NameKey("TClose"));
    EXPECT_EQ(l->targetDisableAnime, Tolm::NameKey("TOff"));
    EXPECT_TRUE(w.HasLongRange());

    ASSERT_NE(w.GetAim(), nullptr);
    EXPECT_EQ(w.GetAim()->bone, Tolm::NameKey("Barrel"));
    EXPECT_NEAR(w.GetAim()->rotSpeed, 3 * kDeg, 1e-6);
    EXPECT_NEAR(w.GetAim()->rangeMin, -30 * kDeg, 1e-6);
    EXPECT_NEAR(w.GetAim()->rangeMax, 45 * kDeg, 1e-6);

    const SpriteFrameFile* body = w.FindSpriteFrame("Rifle");
    ASSERT_NE(body, nullptr);  // the ndx form
    EXPECT_EQ(w.GetSprites().Entries().size(), 1u);
    ASSERT_NE(w.FindEffectFile("Spark"), nullptr);
    ASSERT_NE(w.GetAttackData(), nullptr);
    EXPECT_FLOAT_EQ(w.GetAttackData()->GetParam().power, 5.0f);

    // The sources carry different figures, so the result shows which one won: power 12 over the
    // attack's 5, range 640 over ViewRange 800 and the attack's reach of 300.
    EXPECT_FLOAT_EQ(w.GetPower(), 12.0f);   // ViewPower whatever the attack does
    EXPECT_FLOAT_EQ(w.GetRange(), 640.0f);  // lock data wins over ViewRange
    EXPECT_STREQ(w.TargetKindName(), "Air");
    // The weapon holds the attack, sprite and effect it loaded, so giving back its last reference
    // must bring all three counts to 0. The references w, p and l point into the resource and must
    // not be used after this line.
    resource->Release();
    EXPECT_EQ(resources_.Count(ResourceType::Attack), 0u);
    EXPECT_EQ(resources_.Count(ResourceType::SpriteFrame), 0u);
    EXPECT_EQ(resources_.Count(ResourceType::Effect), 0u);
}

TEST_F(WeaponDataTest, AbsentValuesTakeTheirDefaults) {
    WeaponResource* resource = GetWeaponResource(resources_, "Plain.xml");
    ASSERT_NE(resource, nullptr);
    const WeaponData& w = *resource->Get();
    EXPECT_EQ(w.GetParam().conncurrent, 1);  // "Concurrent" is not the key
    EXPECT_EQ(w.GetParam().detail, "Fires straight.");
    // Lock and aim data are optional and come back as null, so callers have to check before
    // reading a field.
    EXPECT_EQ(w.GetLock(), nullptr);
    EXPECT_FALSE(w.HasLongRange());
    EXPECT_EQ(w.GetAim(), nullptr);
    EXPECT_FLOAT_EQ(w.GetPower(), 5.0f);    // the attack's Power
    EXPECT_FLOAT_EQ(w.GetRange(), 300.0f);  // the attack's reach
    EXPECT_STREQ(w.TargetKindName(), "None");
    resource->Release();
}

TEST_F(WeaponDataTest, LockOnDefaultsAndTargetKinds) {
    struct Case {
        const char* lockon;
        const char* kind;
    };
    // Both target flags default to true, since a bare Lockon gives "Both", and "no" reads as false
    // just like "false". With both off the kind is "None", the same name a weapon without lock
    // data shows.
    for (const Case& c :
         {Case{"<Lockon />", "Both"}, Case{"<Lockon ToAir=\"false\" />", "Grd"},
          Case{"<Lockon ToGround=\"false\" />", "Air"}, Case{"<Lockon ToAir=\"false\" ToGround=\"no\" />", "None"}}) {
        const WeaponData* w = Write(std::string("<Param AttackPath=\"") + kSplinter + "\">" + c.lockon + "</Param>");
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->TargetKindName(), c.kind) << c.lockon;
        EXPECT_EQ(w->GetLock()->lockMax, 1);
        EXPECT_FALSE(w->GetLock()->lockShot);
        // The attack reaches 300, so a fallback on a zero MaxLength would show up here as 300.
        EXPECT_FLOAT_EQ(w->GetRange(), 0.0f) << "MaxLength 0 is still the lock data's range";
    }
}

TEST_F(WeaponDataTest, ViewRangeStandsForTheReachWithoutLockData) {
    const WeaponData* w = Write(std::string("<Param AttackPath=\"") + kSplinter + "\" ViewRange=\"75\" />");
    ASSERT_NE(w, nullptr);
    // ViewRange 75 replaces the reach of 300, while the power still comes from the attack: the two
    // figures are overridden independently.
    EXPECT_FLOAT_EQ(w->GetRange(), 75.0f);
    EXPECT_FLOAT_EQ(w->GetPower(), 5.0f);
}

TEST_F(WeaponDataTest, AnAttackThatDoesNotLoadLeavesAWeaponThatShowsNoFigures) {
    WeaponResource* resource = GetWeaponResource(resources_, "NoAttack.xml");
    ASSERT_NE(resource, nullptr);
    const WeaponData& w = *resource->Get();
    EXPECT_EQ(w.GetAttackData(), nullptr);
    EXPECT_FLOAT_EQ(w.GetPower(), 0.0f);
    // Without an attack there is no reach to read, so this figure has to come from the weapon file
    // itself.
    EXPECT_FLOAT_EQ(w.GetRange(), 90.0f);
    EXPECT_EQ(log_.Count(weapontext::AttackFailed), 1);
    EXPECT_TRUE(log_.Has("Nowhere.xml"));
    resource->Release();
    // No attack path at all: the same, without asking for a file.
    const WeaponData* empty = Write("<Param />");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetAttackData(), nullptr);
    EXPECT_FLOAT_EQ(empty->GetRange(), 0.0f);
    // The log runs through the whole test: one message from NoAttack.xml plus one for the empty
    // path.
    EXPECT_EQ(log_.Count(weapontext::AttackFailed), 2);
}

TEST_F(WeaponDataTest, AFileWithoutParamIsRefusedWithItsLine) {
    EXPECT_EQ(GetWeaponResource(resources_, "NoParam.xml"), nullptr);
    EXPECT_EQ(log_.Count(weapontext::NoParam), 1);
    // A refused file leaves nothing behind, neither the weapon entry nor a sprite loaded on its
    // behalf.
    EXPECT_EQ(resources_.Count(ResourceType::Weapon), 0u);
    EXPECT_EQ(resources_.Count(ResourceType::SpriteFrame), 0u);
    // A file that does not exist is reported with a different message from one that lacks its
    // Param section.
    EXPECT_EQ(GetWeaponResource(resources_, "Nowhere.xml"), nullptr);
    EXPECT_EQ(log_.Count(weapontext::LoadFailed), 1);
}

}  // namespace
