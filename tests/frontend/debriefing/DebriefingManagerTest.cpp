// The debriefing texts: the mission's names from the list, stage, rates, grades and their colours, medals.
#include <gtest/gtest.h>

#include <string>

#include "frontend/debriefing/DebriefingManager.h"
#include "frontend/support/PageKit.h"
#include "world/DataTestSupport.h"
#include "world/mission/MissionRecords.h"

namespace {

using fronttest::PageKit;

// Runs DebriefingManager::Setup on a menu of one layer and reads the outcome back from its bones.
// Setup joins three sources: the mission's names, found in the list by the result's path; the
// rates, grades and medals of the MissionResult; and the player's medal total, passed as a number
// of its own. A mission missing from the list, or a list that cannot be read, costs only the
// names.
const char* kMenu = R"(<Sprite><File Path="Debrief.xml"/></Sprite><Menu Root="Main"/>
<Layer><Layer Name="Main" Sprite="Debrief.xml"/></Layer>)";

std::string ListPath() {
    return std::string(VESKARO_SOURCE_DIR) + "/tests/frontend/mission_list/fixtures/Missions.ndx";
}

MissionResult Result(const char* path) {
    MissionResult r;
    r.missionPath = path;
    r.evaluation.achievement = 3;
    r.evaluation.fuelRate = 0.875f;
    r.evaluation.lifeRate = 1.0f;
    r.evaluation.hitRate = 0.0f;
    r.evaluation.fuelGrade = 2;
    r.evaluation.lifeGrade = 1;
    r.evaluation.hitGrade = 0;
    r.evaluation.perfect = false;
    r.achieveMedals = 3;
    r.fuelMedals = 2;
    r.lifeMedals = 1;
    r.hitMedals = 0;
    r.totalMedals = 6;
    return r;
}

TEST(DebriefingManager, FillsTheResultOnce) {
    PageKit kit(kMenu, {"Debrief"});
    MenuLayer* layer = kit.Layer("Main");
    const MissionResult result = Result("Data/Mission/Alpha.ndx");
    DebriefingManager manager;
    manager.Setup(layer, &result, 41, ListPath().c_str());
    EXPECT_EQ(PageKit::Text(layer, "Name"), "Alpha");
    EXPECT_EQ(PageKit::Text(layer, "Area"), "North");
    EXPECT_EQ(PageKit::Text(layer, "Code"), "OP-A");
    EXPECT_EQ(PageKit::Text(layer, "Target"), "Radar");
    EXPECT_EQ(PageKit::Text(layer, "Achieve"), "Final.");
    EXPECT_EQ(PageKit::Text(layer, "FuelRate"), "87.5%");
    EXPECT_EQ(PageKit::Text(layer, "LifeRate"), "100.0%");
    EXPECT_EQ(PageKit::Text(layer, "HitRate"), "0.0%");
    EXPECT_EQ(PageKit::Text(layer, "Fuel"), "Gold.");
    EXPECT_EQ(PageKit::Text(layer, "Life"), "Silver.");
    EXPECT_EQ(PageKit::Text(layer, "Hit"), "None.");
    EXPECT_EQ(PageKit::Color(layer, "Fuel"), 0xFFFFFFA0u);
    EXPECT_EQ(PageKit::Color(layer, "Life"), 0xFFF0F0F0u);
    EXPECT_EQ(PageKit::Color(layer, "Hit"), 0xFF808080u);
    EXPECT_EQ(PageKit::Text(layer, "AchGet"), "+3");
    EXPECT_EQ(PageKit::Text(layer, "FuelGet"), "+2");
    EXPECT_EQ(PageKit::Text(layer, "LifeGet"), "+1");
    EXPECT_EQ(PageKit::Text(layer, "HitGet"), "+0");
    // The bone must be there and hidden, so Setup has to write its visibility in both cases, not
    // only for a perfect mission.
    EXPECT_FALSE(PageKit::Bone(layer, "Perfect")->visible);
    EXPECT_EQ(PageKit::Text(layer, "Get"), "+6");
    EXPECT_EQ(PageKit::Text(layer, "Total"), "41");
}

TEST(DebriefingManager, AMissionNotInTheListLeavesItsNamesAsTheMenuHasThem) {
    PageKit kit(kMenu, {"Debrief"});
    MenuLayer* layer = kit.Layer("Main");
    MissionResult result = Result("Data/Mission/Unknown.ndx");
    result.evaluation.perfect = true;
    result.evaluation.achievement = 9;  // out of range: the nearest stage
    result.evaluation.fuelGrade = 7;
    result.evaluation.lifeGrade = -2;
    DebriefingManager manager;
    manager.Setup(layer, &result, 0, ListPath().c_str());
    for (const char* bone : {"Name", "Area", "Code", "Target"}) {
        // A bone of this menu exists once something has written to it, so null shows that Setup
        // left the name alone; writing an empty text would fail here.
        EXPECT_EQ(PageKit::Bone(layer, bone), nullptr) << bone;
    }
    // Stage 9 ends at the highest stage, grade 7 at gold and grade -2 at none: values past either
    // end are pulled back to the nearest valid one.
    EXPECT_EQ(PageKit::Text(layer, "Achieve"), "Complete.");
    EXPECT_EQ(PageKit::Text(layer, "Fuel"), "Gold.");
    EXPECT_EQ(PageKit::Text(layer, "Life"), "None.");
    EXPECT_TRUE(PageKit::Bone(layer, "Perfect")->visible);
    EXPECT_EQ(PageKit::Text(layer, "Total"), "0");
}

TEST(DebriefingManager, AnUnreadableListStillFillsTheResult) {
    datatest::CapturedLog log;
    PageKit kit(kMenu, {"Debrief"});
    MenuLayer* layer = kit.Layer("Main");
    const MissionResult result = Result("Data/Mission/Alpha.ndx");
    DebriefingManager manager;
    manager.Setup(layer, &result, 5, "/nonexistent/MissionList.ndx");
    EXPECT_EQ(PageKit::Bone(layer, "Name"), nullptr);
    EXPECT_EQ(PageKit::Text(layer, "Get"), "+6");
    // The list is read even without a layer, and the manager whose first path failed can be set up
    // again: it now holds the five entries.
    manager.Setup(nullptr, &result, 5, ListPath().c_str());  // no menu: nothing to fill
    EXPECT_EQ(manager.GetMissions().GetEntries().size(), 5u);
}

}  // namespace
