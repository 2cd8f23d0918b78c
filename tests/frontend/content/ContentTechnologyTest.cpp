// The shipped technology tree: four technologies of three levels, each level buying something,
// the starting loadout unlocked from the first start, and every offered item reachable.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/data/Node.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/technology/TechnologyTable.h"

namespace {

// Reads the shipped technology and list files from the source tree and checks them through a
// TechnologyTable built on a fresh SaveData. One test looks only at prices and unlocks. The other
// asks what is open at the start, then buys up to each technology's top level and asks again, so
// its checks depend on that order. Each test makes its own save, so levels bought in one don't
// reach the other.
const char* const kTechnologies[] = {"Metal", "Mech", "Chem", "Elec"};

std::string Source(const char* relative) {
    // The slash is added here, so the relative path starts without one.
    return std::string(VESKARO_SOURCE_DIR) + "/" + relative;
}

// The keys (first 8 characters of the base names) of the files a customize list offers.
std::vector<Tolm::NameKey> OfferedKeys(const char* list) {
    Tolm::Node node;
    // EXPECT and not ASSERT, because ASSERT returns no value and can't be used in a function that
    // returns a vector.
    EXPECT_TRUE(node.Load(Source(list).c_str())) << list;
    std::vector<Tolm::NameKey> out;
    std::string path;
    for (const Tolm::Node* entry : node.Children()) {
        entry->GetAttribute(path, "Path", "");
        // "a/b/Vulcan.ndx" gives "Vulcan". With no slash rfind returns npos, and npos + 1 wraps to
        // 0, so the whole string is kept.
        std::string base = path.substr(path.rfind('/') + 1);
        base = base.substr(0, base.rfind('.'));
        out.emplace_back(base.c_str());
    }
    return out;
}

TEST(ShippedTechnology, EachTechnologyHasThreeLevelsThatEachUnlockSomething) {
    SaveData save;
    TechnologyTable table(save);
    ASSERT_TRUE(table.Load(Source("Data/List/Technology.ndx").c_str()));
    for (const char* tech : kTechnologies) {
        EXPECT_EQ(table.GetMaxLevel(tech), 3) << tech;
        // Starting from 0 makes the first price positive, and each later one must be strictly
        // dearer.
        int previous = 0;
        for (int level = 0; level < 3; ++level) {
            const int cost = table.GetCost(tech, level);
            EXPECT_GT(cost, previous) << tech << " level " << level;
            previous = cost;
            // GetCost counts from the level held, UnlockedBy from the level reached, hence the +
            // 1.
            EXPECT_FALSE(table.UnlockedBy(tech, level + 1).empty())
                << tech << " level " << level + 1 << " buys nothing";
        }
    }
}

TEST(ShippedTechnology, TheStartingLoadoutIsOpenAndEverythingOpensAtTheTop) {
    SaveData save;
    TechnologyTable table(save);
    ASSERT_TRUE(table.Load(Source("Data/List/Technology.ndx").c_str()));
    // The craft's own mounts: what the tutorial flies with.
    for (const char* weapon : {"Vulcan", "Missile", "Homing"}) {
        EXPECT_TRUE(table.IsUnlocked("Weapon", weapon)) << weapon;
    }
    // Counted over the three lists together, so a key offered in two of them would count twice.
    int openAtStart = 0;
    for (const char* list :
         {"Data/List/MainWeaponList.ndx", "Data/List/SideWeaponList.ndx", "Data/List/PodWeaponList.ndx"}) {
        for (const Tolm::NameKey& key : OfferedKeys(list)) {
            openAtStart += table.IsUnlocked("Weapon", key) ? 1 : 0;
        }
    }
    EXPECT_EQ(openAtStart, 3);

    std::vector<TechUnlock> bought;
    int medals = 0;
    for (const char* tech : kTechnologies) {
        while (table.GetLevel(tech) < table.GetMaxLevel(tech)) {
            // The price is read before LevelUp, since afterwards it would be that of the following
            // level.
            medals += table.GetNextCost(tech);
            std::vector<TechUnlock> out;
            table.LevelUp(tech, out);
            bought.insert(bought.end(), out.begin(), out.end());
        }
    }
    // Eight missions pay at most ten medals each.
    EXPECT_LE(medals, 80);
    for (const char* list :
         {"Data/List/MainWeaponList.ndx", "Data/List/SideWeaponList.ndx", "Data/List/PodWeaponList.ndx"}) {
        for (const Tolm::NameKey& key : OfferedKeys(list)) {
            EXPECT_TRUE(table.IsUnlocked("Weapon", key)) << key.ToString();
        }
    }
    for (const Tolm::NameKey& key : OfferedKeys("Data/List/EquipList.ndx")) {
        EXPECT_TRUE(table.IsUnlocked("Equip", key)) << key.ToString();
    }
    // Four technologies of three levels make twelve purchases, so sixteen unlocks means that some
    // level buys more than one thing.
    EXPECT_GE(bought.size(), 16u);
}

}  // namespace
