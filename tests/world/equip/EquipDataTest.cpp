// Equipment files: the screen texts, the modifier entries, the attack an item carries, and the missing cases.
#include <gtest/gtest.h>

#include "framework/resource/ResourceManager.h"
#include "tests/world/DataTestSupport.h"
#include "world/attack/AttackData.h"
#include "world/equip/EquipData.h"
#include "world/equip/Texts.h"

namespace {

// Members are built in this order and destroyed in reverse, so the resource manager goes first
// while the captured log and the fixture folder are still in place. The bare file names in these
// tests are resolved from that folder.
class EquipDataTest : public testing::Test {
protected:
    datatest::InDir here_{datatest::FixtureDir("equip")};
    datatest::CapturedLog log_;
    ResourceManager resources_;
};

TEST_F(EquipDataTest, EverySectionOfAFullFileIsRead) {
    EquipResource* resource = GetEquipResource(resources_, "Armor.xml");
    ASSERT_NE(resource, nullptr);
    const EquipData& e = *resource->Get();
    EXPECT_EQ(e.GetName(), "Heavy Armor");
    EXPECT_EQ(e.GetIcon(), Tolm::NameKey("ArmorIco"));
    EXPECT_EQ(e.GetHelp(), "Takes hits.");
    EXPECT_EQ(e.GetDetail(), "Takes hits.");  // an empty Detail shows the help
    EXPECT_EQ(e.GetCodeName(), "HA-1");
    EXPECT_EQ(e.GetPart(), "Body");
    EXPECT_EQ(e.GetType(), "Defense");
    EXPECT_EQ(e.GetRise(), "+20%");
    // The path is kept as the file writes it, with its parent steps unresolved.
    EXPECT_EQ(e.GetAttackPath(), "../../attack/fixtures/Splinter.xml");

    // Every entry in file order, whatever its node name.
    const auto& v = e.Values();
    // This has to be an ASSERT, because the checks below index up to v[5] and would read past the
    // end of a shorter list.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0]->name, Tolm::NameKey("Defense"));
    EXPECT_FLOAT_EQ(v[0]->value, 5.0f);
    EXPECT_EQ(v[0]->type, EquipValueType::Add);  // no Type
    EXPECT_TRUE(v[0]->option.IsZero());
    EXPECT_EQ(v[0]->prio, 0);
    EXPECT_EQ(v[1]->type, EquipValueType::Mul);
    EXPECT_EQ(v[1]->option, Tolm::NameKey("Walk"));
    EXPECT_EQ(v[1]->prio, 2);
    EXPECT_EQ(v[2]->type, EquipValueType::Fix);
    EXPECT_EQ(v[2]->prio, -1);
    EXPECT_EQ(v[3]->type, EquipValueType::Flag);
    EXPECT_TRUE(v[3]->flag);
    EXPECT_FALSE(v[0]->flag);
    EXPECT_EQ(v[4]->string, "Armored");
    EXPECT_EQ(v[5]->type, EquipValueType::Add);  // "Pow" is no type: Add
    // Pins the number behind the enumerator, so reordering the enum shows up here.
    EXPECT_EQ(static_cast<int>(EquipValueType::Flag), 3);

    ASSERT_NE(e.GetAttackData(), nullptr);
    EXPECT_FLOAT_EQ(e.GetAttackData()->GetParam().power, 5.0f);
    // The item holds the attack it names. One release of the item therefore has to bring both
    // counts down to zero.
    EXPECT_EQ(resources_.Count(ResourceType::Attack), 1u);
    resource->Release();
    EXPECT_EQ(resources_.Count(ResourceType::Attack), 0u);
    EXPECT_EQ(resources_.Count(ResourceType::Equip), 0u);
}

TEST_F(EquipDataTest, FindValuesMatchesNameAndOption) {
    EquipResource* resource = GetEquipResource(resources_, "Armor.xml");
    ASSERT_NE(resource, nullptr);
    const EquipData& e = *resource->Get();
    // Without an option every entry of the name matches, with one only entries of it.
    EXPECT_EQ(e.FindValues("Accel", Tolm::NameKey()).size(), 1u);
    EXPECT_EQ(e.FindValues("Accel", "Walk").size(), 1u);
    EXPECT_EQ(e.FindValues("Accel", "Run").size(), 0u);
    // The Defense entry exists but has no option, and a missing option is not a wildcard: asking
    // for "Walk" leaves it out.
    EXPECT_EQ(e.FindValues("Defense", "Walk").size(), 0u);
    EXPECT_EQ(e.FindValues("Nothing", Tolm::NameKey()).size(), 0u);
    resource->Release();
}

TEST_F(EquipDataTest, AFileWithoutSectionsIsAnEmptyItem) {
    EquipResource* resource = GetEquipResource(resources_, "Empty.xml");
    ASSERT_NE(resource, nullptr);
    const EquipData& e = *resource->Get();
    EXPECT_TRUE(e.GetName().empty());
    EXPECT_TRUE(e.GetDetail().empty());
    EXPECT_TRUE(e.GetIcon().IsZero());
    EXPECT_TRUE(e.Values().empty());
    EXPECT_EQ(e.GetAttackData(), nullptr);
    // Absent sections are a valid item and not an error, so nothing may be logged.
    EXPECT_TRUE(log_.Text().empty());
    resource->Release();
}

TEST_F(EquipDataTest, AnAttackThatDoesNotLoadLeavesTheItemWithoutAttack) {
    EquipResource* resource = GetEquipResource(resources_, "BadAttack.xml");
    ASSERT_NE(resource, nullptr);
    // A failed attack costs the item only its attack; the texts are still read, with the help
    // standing in for the detail as usual.
    EXPECT_EQ(resource->Get()->GetAttackData(), nullptr);
    EXPECT_EQ(resource->Get()->GetDetail(), "Help only");
    EXPECT_EQ(log_.Count(equiptext::AttackFailed), 1);
    EXPECT_TRUE(log_.Has("NoSuchAttack.xml"));
    resource->Release();
}

TEST_F(EquipDataTest, AnUnreadableFileGivesNoResource) {
    EquipContainer items;
    // A failed load shows as a zero key, and the count below checks that no half-made resource
    // stays behind in the manager.
    EXPECT_TRUE(items.Add("Nowhere.xml", &resources_).IsZero());
    EXPECT_EQ(log_.Count(equiptext::LoadFailed), 1);
    EXPECT_EQ(resources_.Count(ResourceType::Equip), 0u);
}

}  // namespace
