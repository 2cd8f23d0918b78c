// The technology tree: levels, costs, unlock tests and hidden entries.
#include <gtest/gtest.h>

#include "frontend/savedata/SaveData.h"
#include "frontend/technology/TechnologyTable.h"

namespace {

// Tests the rules of TechnologyTable on data built in code, without a file. SetUp hands the table
// a small tree, and the tests then raise levels through the table or directly in the save. Both
// ways work because the table consults the save at each question instead of keeping levels of its
// own, so a change in the save shows without a reload.
TechUnlock Entry(const char* name, std::vector<TechCondition> conditions, bool hide = false) {
    TechUnlock u;
    u.type = "Weapon";
    u.name = name;
    u.conditions = std::move(conditions);
    u.hide = hide;
    return u;
}

class TechnologyTableTest : public ::testing::Test {
protected:
    // The data covers the edge cases: Elec has three levels but two costs, Free has no conditions,
    // and Twice is listed both as a hidden entry for Metal 3 and as a plain one for Metal 1.
    void SetUp() override {
        TechnologyData data;
        data.params.emplace("Metal", TechParam{3, {10, 20, 30}});
        data.params.emplace("Elec", TechParam{3, {5, 6}});
        data.unlocks.push_back(Entry("Both", {{"Metal", 2}, {"Elec", 1}}));
        data.unlocks.push_back(Entry("Free", {}));
        data.unlocks.push_back(Entry("Secret", {{"Metal", 1}}, true));
        data.unlocks.push_back(Entry("Twice", {{"Metal", 3}}, true));
        data.unlocks.push_back(Entry("Twice", {{"Metal", 1}}));
        table.SetData(data);
    }
    // Raises the level by one and returns the names of the reported unlocks in table order.
    std::vector<std::string> LevelUp(const char* tech) {
        std::vector<TechUnlock> out;
        table.LevelUp(tech, out);
        std::vector<std::string> names;
        for (const TechUnlock& u : out) {
            names.push_back(u.name.ToString());
        }
        return names;
    }

    // Must stay above the table, which is initialised from it.
    SaveData save;
    TechnologyTable table{save};
};

}  // namespace

TEST_F(TechnologyTableTest, CostsFollowTheLevel) {
    struct Case {
        const char* tech;
        int level;
        int cost;
    };
    // A level outside the cost list, a negative one and an unknown technology all cost 0, so 0
    // alone does not tell which case applies.
    const Case cases[] = {{"Metal", 0, 10}, {"Metal", 2, 30}, {"Metal", 3, 0}, {"Metal", -1, 0},
                          {"Elec", 2, 0},   {"Chem", 0, 0},   {"Elec", 1, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(table.GetCost(c.tech, c.level), c.cost) << c.tech << " " << c.level;
    }
    EXPECT_EQ(table.GetNextCost("Metal"), 10);
    EXPECT_EQ(table.GetMaxLevel("Chem"), 0);
}

TEST_F(TechnologyTableTest, LevelUpReportsExactMatchesAndStopsAtMax) {
    EXPECT_EQ(LevelUp("Elec"), (std::vector<std::string>{"Free"}));
    // Metal reaches 1, which matches the plain Twice; Secret matches too but is hidden. Free has
    // no conditions and so is reported at each successful level-up.
    EXPECT_EQ(LevelUp("Metal"), (std::vector<std::string>{"Free", "Twice"}));
    EXPECT_EQ(LevelUp("Metal"), (std::vector<std::string>{"Both", "Free"}));
    EXPECT_TRUE(table.IsUnlocked("Weapon", "Both"));
    // Metal 3 matches the hidden Twice, which is held back without the all clear. Both needed
    // Metal 2 and is not reported again.
    EXPECT_EQ(LevelUp("Metal"), (std::vector<std::string>{"Free"}));
    EXPECT_TRUE(table.IsUnlocked("Weapon", "Both"));  // stays unlocked past its level
    EXPECT_EQ(table.GetLevel("Metal"), 3);
    EXPECT_TRUE(LevelUp("Metal").empty());
    EXPECT_EQ(table.GetLevel("Metal"), 3);
    EXPECT_TRUE(LevelUp("Chem").empty());  // not in the file
    EXPECT_EQ(table.GetLevel("Chem"), 0);
}

TEST_F(TechnologyTableTest, HiddenEntriesWaitForAllClear) {
    save.RaiseTechLevel("Metal");
    EXPECT_FALSE(table.IsUnlocked("Weapon", "Secret"));
    EXPECT_TRUE(table.IsUnlocked("Weapon", "Twice"));  // the plain entry holds
    EXPECT_TRUE(table.IsUnlocked("Weapon", "Free"));
    EXPECT_FALSE(table.IsUnlocked("Weapon", "Unlisted"));
    EXPECT_FALSE(table.IsUnlocked("Equip", "Free"));
    // Just the plain Twice counts: Free does not name Metal, and Secret is still hidden.
    EXPECT_EQ(table.UnlockedBy("Metal", 1).size(), 1u);
    MissionResult ending;
    ending.goToEnding = true;
    // A result with goToEnding set opens the hidden entries, so Secret joins Twice below.
    save.AddResult("Final", ending);
    EXPECT_TRUE(table.IsUnlocked("Weapon", "Secret"));
    EXPECT_EQ(table.UnlockedBy("Metal", 1).size(), 2u);
}

TEST(TechnologyTableEmpty, NothingWithoutData) {
    SaveData save;
    TechnologyTable table(save);
    std::vector<TechUnlock> out;
    // Without data there is no maximum level to rise to, so nothing is reported.
    table.LevelUp("Metal", out);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(table.IsUnlocked("Weapon", "Free"));
    EXPECT_EQ(table.GetNextCost("Metal"), 0);
}
