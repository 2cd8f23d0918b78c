// The enemy manager: priority order, defeats and deletions of wrecks, and who is within a radius.
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/ParamSet.h"
#include "tests/world/enemy/EnemyTestSupport.h"

namespace {

using enemytest::EnemyWorld;

TEST(EnemyManager, LowerPrioritiesComeFirst) {
    EnemyWorld w;
    ASSERT_NE(w.enemies, nullptr);
    Enemy* five = w.Spawn("Marked", {1000, 400}, 0, "Twin", 5);
    Enemy* minusOne = w.Spawn("Marked", {1010, 400}, 0, "Twin", -1);
    Enemy* zero = w.Spawn("Marked", {1020, 400}, 0, "Other", 0);
    EXPECT_EQ(w.enemies->FindEnemy("Twin"), minusOne);
    EXPECT_EQ(w.enemies->FindEnemy("Other"), zero);
    EXPECT_EQ(w.enemies->FindEnemy("Nobody"), nullptr);
    EXPECT_EQ(w.enemies->QueryInRadius(1000, 400, 50), (std::vector<Enemy*>{minusOne, zero, five}));
    EXPECT_EQ(w.enemies->QueryInRadius(1000, 400, 10), (std::vector<Enemy*>{minusOne, five}));
    EXPECT_TRUE(w.enemies->QueryInRadius(500, 400, 10).empty());
}

// Wrecks still in the list are defeated but not deleted; an enemy goes in the manager's update
// after the one in which the unit manager deleted its unit.
TEST(EnemyManager, WrecksAreDefeatedAndGoWithTheirUnits) {
    EnemyWorld w;
    ASSERT_NE(w.enemies, nullptr);
    EXPECT_FALSE(w.enemies->AllDefeated());  // none ever came
    EXPECT_TRUE(w.enemies->AllDeleted());
    Enemy* a = w.Spawn("Marked", {1000, 400}, 0, "A");
    Enemy* b = w.Spawn("Marked", {1100, 400}, 0, "B");
    EXPECT_EQ(w.enemies->GetSpawnCount(), 2);
    EXPECT_EQ(w.enemies->CountAlive(), 2);
    EXPECT_FALSE(w.enemies->AllDefeated());
    a->GetUnit()->WreckAllParts();
    EXPECT_EQ(w.enemies->CountAlive(), 1);
    b->GetUnit()->WreckAllParts();
    EXPECT_TRUE(w.enemies->AllDefeated());
    EXPECT_FALSE(w.enemies->AllDeleted());
    w.Step();
    EXPECT_EQ(w.enemies->FindEnemy("A"), a);
    a->GetUnit()->OnAction("Delete", Tolm::ParamSet());
    w.Step();  // the unit goes after the enemies' update
    EXPECT_EQ(w.enemies->FindEnemy("A"), a);
    EXPECT_TRUE(a->IsDone());
    w.Step();
    EXPECT_EQ(w.enemies->FindEnemy("A"), nullptr);
    EXPECT_FALSE(w.enemies->AllDeleted());
    b->GetUnit()->OnAction("Delete", Tolm::ParamSet());
    w.Step(2);
    EXPECT_TRUE(w.enemies->AllDeleted());
    EXPECT_TRUE(w.enemies->AllDefeated());  // they came, and none is left alive
}

}  // namespace
