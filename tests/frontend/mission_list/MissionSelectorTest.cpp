// The mission list: codes of paths, which missions are open, the rows' grades, the preselection and the details.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/mission_list/MissionList.h"
#include "frontend/mission_list/MissionSelector.h"
#include "frontend/mission_list/Texts.h"
#include "frontend/support/PageKit.h"
#include "world/DataTestSupport.h"

namespace {

using fronttest::PageKit;
using fronttest::SaveFixture;
using fronttest::SaveMission;
using fronttest::SaveState;

// The path starts at the source directory macro, so the fixture is found whatever folder the tests
// are started from. Its five missions unlock one another: Alpha is open from the start, Bravo
// needs Alpha, Charlie needs both and Echo needs Bravo. The expected lists below depend on those
// links and on the file order.
std::string ListPath() {
    return std::string(VESKARO_SOURCE_DIR) + "/tests/frontend/mission_list/fixtures/Missions.ndx";
}

// The smallest menu the selector can fill: one layer, "Top", with one list on the bone "MsnList".
// The tests pass these same names to PageKit and OnListMoved, so renaming one here means renaming
// it there too.
const char* kTopMenu = R"(<Sprite><File Path="Top.xml"/><File Path="Cell.xml"/></Sprite>
<Menu Root="Top"/>
<Layer><Layer Name="Top" Sprite="Top.xml"><Object Bone="MsnList"><List Sprite="Cell.xml" NumV="4"/></Object></Layer></Layer>)";

// Sets only the mission records; the rest of the state keeps its defaults.
SaveState With(std::vector<SaveMission> missions) {
    SaveState state;
    state.missions = std::move(missions);
    return state;
}

// Keeps the selector's order, so comparing the result checks the order of the open missions as
// well as which ones are open.
std::vector<std::string> Names(const MissionSelector& selector) {
    std::vector<std::string> names;
    for (const MissionEntry& entry : selector.GetEntries()) {
        names.push_back(entry.name);
    }
    return names;
}

// A code is what follows the last slash or backslash, without the last extension, cut to 32
// characters. "M02.big.ndx" therefore keeps its inner dot and gives "M02.big", the long name stops
// after "012345" (26 letters and 6 digits), and a path ending in a slash gives an empty code.
TEST(MissionCode, OfPaths) {
    struct Case {
        const char* path;
        const char* code;
    } cases[] = {
        {"Data/Mission/M01.ndx", "M01"},
        {"Data\\Mission\\M02.big.ndx", "M02.big"},
        {"Data\\Mission/M03.ndx", "M03"},
        {"Tutorial", "Tutorial"},
        {"Data/Mission/", ""},
        {"", ""},
        {"Data/Mission/ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.ndx", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
        {"Data/Mission/Campaign2/Folder/Mission10.ndx", "Mission10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathToMissionCode(c.path), c.code) << c.path;
    }
    // Files sharing their first 8 characters are one mission record.
    EXPECT_EQ(MissionKeyOfPath("Data/Mission/Mission01A.ndx"), MissionKeyOfPath("Data/Mission/Mission01B.ndx"));
    // "Mission" has seven letters, so the key has room for just one digit: "Mission01A" becomes
    // "Mission0". Mission files that differ only after the eighth character would share one save
    // record.
    EXPECT_EQ(MissionKeyOfPath("Data/Mission/Mission01A.ndx"), Tolm::NameKey("Mission0"));
}

// The list holds every mission of the file, open or not. Deciding which are open is left to
// MissionSelector, which also looks at the save.
TEST(MissionList, ReadsEveryEntryInFileOrder) {
    MissionList list;
    ASSERT_TRUE(list.Load(ListPath().c_str()));
    ASSERT_EQ(list.GetEntries().size(), 5u);
    const MissionEntry& a = list.GetEntries()[0];
    EXPECT_EQ(a.code, Tolm::NameKey("Alpha"));
    EXPECT_EQ(a.codeName, "OP-A");
    EXPECT_EQ(a.area, "North");
    EXPECT_FALSE(a.last);
    const MissionEntry& c = list.GetEntries()[2];
    EXPECT_EQ(c.code, Tolm::NameKey("Charlie"));                              // after a backslash too
    EXPECT_TRUE(c.last);                                                      // "TRUE" in any case
    EXPECT_EQ(c.conditions, (std::vector<Tolm::NameKey>{"Alpha", "Bravo"}));  // "condition" in any case
    // Comparing addresses shows that the lookup returns the list's own entry and not a copy. The
    // next check shows that letter case counts in paths, unlike in the "TRUE" and "condition"
    // words above.
    EXPECT_EQ(list.FindByPath("Data/Mission/Bravo.ndx"), &list.GetEntries()[1]);
    EXPECT_EQ(list.FindByPath("data/mission/bravo.ndx"), nullptr);
}

TEST(MissionList, AnUnreadableFileIsLoggedAndEmpty) {
    // Declared before the load so that it is in place when the message is written.
    datatest::CapturedLog log;
    MissionList list;
    EXPECT_FALSE(list.Load("/nonexistent/MissionList.ndx"));
    EXPECT_TRUE(list.GetEntries().empty());
    EXPECT_EQ(log.Count(missionlisttext::ListLoadFailed), 1);
}

// A mission is open when each of its conditions has a clear count above zero. A record alone is
// not enough: {"Alpha", 0} was flown but leaves Bravo closed. Bravo's own record does not open
// Bravo either, so "Bravo without Alpha" gives Alpha and Echo, while Charlie still waits for
// Alpha. The fifth mission of the file stays closed in all of these cases.
TEST(MissionSelector, OpenMissionsByClearedConditions) {
    struct Case {
        const char* what;
        std::vector<SaveMission> records;
        std::vector<std::string> open;
    } cases[] = {
        {"nothing flown", {}, {"Alpha"}},
        {"Alpha failed only", {{"Alpha", 0}}, {"Alpha"}},
        {"Alpha cleared", {{"Alpha", 1}}, {"Alpha", "Bravo"}},
        {"both cleared: the mission needing both opens",
         {{"Alpha", 3}, {"Bravo", 1}},
         {"Alpha", "Bravo", "Charlie", "Echo"}},
        {"Bravo without Alpha", {{"Bravo", 1}}, {"Alpha", "Echo"}},
        {"a condition never flown", {{"Alpha", 1}, {"Bravo", 1}, {"Zulu", 0}}, {"Alpha", "Bravo", "Charlie", "Echo"}},
    };
    for (const Case& c : cases) {
        // A new save and selector for each case keep one case's records out of the next. The
        // fixture is declared first, so it is destroyed after the selector that was built on its
        // save.
        SaveFixture fixture(With(c.records));
        MissionSelector selector(fixture.save);
        selector.Load(ListPath().c_str());
        EXPECT_EQ(Names(selector), c.open) << c.what;
    }
}

// Covers the three kinds of row: cleared with mixed grades, perfect, and never flown. Bravo is in
// the records mainly to open Charlie and Echo.
TEST(MissionSelector, RowsShowNamesAndBestGrades) {
    // Records: code, clear count, fuel, life and hit grades, stage, perfect.
    SaveFixture fixture(With({{"Alpha", 2, 2, 1, 0}, {"Bravo", 1, 1, 1, 1}, {"Charlie", 1, 2, 2, 2, 4, true}}));
    MissionSelector selector(fixture.save);
    selector.Load(ListPath().c_str());
    PageKit kit(kTopMenu, {"Top", "Cell"});
    MenuLayer* top = kit.Layer("Top");
    selector.Fill(top);
    // Row numbers count open missions only, not entries of the file, so the last row is 3 although
    // the file lists five missions.
    ASSERT_EQ(PageKit::List(top, "MsnList")->GetItemCount(), 4);  // Alpha, Bravo, Charlie, Echo
    auto text = [&](int row, const char* bone) { return PageKit::ItemText(top, row, bone, "MsnList"); };
    auto color = [&](int row, const char* bone) { return PageKit::ItemColor(top, row, bone, "MsnList"); };
    // Alpha: cleared, fuel gold, life silver, hit none.
    EXPECT_EQ(text(0, "Text"), "Alpha");
    // A cleared mission's name has the same colour as a gold grade.
    EXPECT_EQ(color(0, "Text"), 0xFFFFFFA0u);
    // Grade 2 shows "g", 1 shows "s" and 0 shows "-". Alpha's record has fuel 2, life 1 and hit 0,
    // hence "gs-".
    EXPECT_EQ(text(0, "Fuel") + text(0, "Life") + text(0, "Hit"), "gs-");
    EXPECT_EQ(color(0, "Fuel"), 0xFFFFFFA0u);
    EXPECT_EQ(color(0, "Life"), 0xFFF0F0F0u);
    EXPECT_EQ(color(0, "Hit"), 0xFF808080u);
    EXPECT_EQ(text(0, "Perfect"), "");
    // Charlie: perfect.
    EXPECT_EQ(text(2, "Perfect"), "Perfect");
    // The word "Perfect" replaces the three letters: they are blank although the record holds
    // grade 2 for each.
    EXPECT_EQ(text(2, "Fuel") + text(2, "Life") + text(2, "Hit"), "");
    // Echo: never flown.
    EXPECT_EQ(text(3, "Text"), "Echo");
    EXPECT_EQ(color(3, "Text"), 0xFFFFFFFFu);
    // A mission without a record looks like one with all grades at 0, so the row code must cope
    // with a record that is not found.
    EXPECT_EQ(text(3, "Fuel") + text(3, "Life") + text(3, "Hit"), "---");
    EXPECT_EQ(color(3, "Hit"), 0xFF808080u);
    // The first row's details.
    EXPECT_EQ(selector.GetSelectedIndex(), 0);
    // Fill alone selects row 0 and writes its details; no SelectByPath or cursor move is needed
    // first.
    EXPECT_EQ(PageKit::Text(top, "Name"), "Alpha");
}

// The name's colour follows the clear count, not the presence of a record. Here the count is 0, so
// the name is white, yet the fuel grade of 1 earned in the failed flight still shows as "s".
TEST(MissionSelector, AFlownButNeverClearedMissionIsWhite) {
    SaveFixture fixture(With({{"Alpha", 0, 1, 0, 2}}));
    MissionSelector selector(fixture.save);
    selector.Load(ListPath().c_str());
    PageKit kit(kTopMenu, {"Top", "Cell"});
    selector.Fill(kit.Layer("Top"));
    EXPECT_EQ(PageKit::ItemColor(kit.Layer("Top"), 0, "Text", "MsnList"), 0xFFFFFFFFu);
    EXPECT_EQ(PageKit::ItemText(kit.Layer("Top"), 0, "Fuel", "MsnList"), "s");
}

// After a clear the record already includes that clear, so a count of 1 means the first one and
// the cursor goes to the first mission it opens. With a count of 2, or with fromClear false, the
// flown mission itself is selected. Bravo's first clear opens both Charlie and Echo, and file
// order decides for Charlie. If nothing is opened the mission itself is kept, and an unknown path
// gives row 0.
TEST(MissionSelector, PreselectionAfterAFlightOrAFirstClear) {
    struct Case {
        const char* what;
        std::vector<SaveMission> records;
        const char* path;
        bool fromClear;
        const char* selected;
    } cases[] = {
        {"the mission flown", {{"Alpha", 1}, {"Bravo", 1}}, "Data/Mission/Bravo.ndx", false, "Bravo"},
        {"a path not listed: the first row", {{"Alpha", 1}}, "Data/Mission/Gone.ndx", false, "Alpha"},
        {"nothing chosen yet", {}, "", false, "Alpha"},
        {"paths compare byte for byte", {{"Alpha", 1}}, "data/mission/bravo.ndx", false, "Alpha"},
        {"first clear: the first mission it opens", {{"Alpha", 1}}, "Data/Mission/Alpha.ndx", true, "Bravo"},
        {"second clear: the mission itself", {{"Alpha", 2}}, "Data/Mission/Alpha.ndx", true, "Alpha"},
        {"first clear of Bravo: Charlie, first in the file",
         {{"Alpha", 2}, {"Bravo", 1}},
         "Data/Mission/Bravo.ndx",
         true,
         "Charlie"},
        {"a game over is no clear", {{"Alpha", 1}, {"Bravo", 1}}, "Data/Mission/Bravo.ndx", false, "Bravo"},
        {"first clear of a mission that opens nothing",
         {{"Alpha", 2}, {"Bravo", 2}, {"Echo", 1}},
         "Data/Mission/Echo.ndx",
         true,
         "Echo"},
    };
    for (const Case& c : cases) {
        SaveFixture fixture(With(c.records));
        MissionSelector selector(fixture.save);
        selector.Load(ListPath().c_str());
        PageKit kit(kTopMenu, {"Top", "Cell"});
        MenuLayer* top = kit.Layer("Top");
        selector.Fill(top);
        // Comes after Fill, which creates the rows that this call chooses from.
        selector.SelectByPath(top, c.path, c.fromClear);
        ASSERT_NE(selector.GetSelected(), nullptr) << c.what;
        EXPECT_EQ(selector.GetSelected()->name, c.selected) << c.what;
        // The list's cursor, the selected index and the detail texts must agree. If only the index
        // moved, the player would see one mission marked and another one selected.
        EXPECT_EQ(PageKit::List(top, "MsnList")->GetIndex(), selector.GetSelectedIndex()) << c.what;
        EXPECT_EQ(PageKit::Text(top, "Name"), c.selected) << c.what;
    }
}

TEST(MissionSelector, DetailsOfTheRowUnderTheCursor) {
    SaveFixture fixture(With({{"Alpha", 1}}));
    MissionSelector selector(fixture.save);
    selector.Load(ListPath().c_str());
    PageKit kit(kTopMenu, {"Top", "Cell"});
    MenuLayer* top = kit.Layer("Top");
    selector.Fill(top);
    // One clear of Alpha opens two rows, so row 1 is Bravo, which is itself not cleared yet.
    selector.OnListMoved(top, "MsnList", 1);
    EXPECT_EQ(selector.GetSelectedIndex(), 1);
    EXPECT_EQ(PageKit::Text(top, "Name"), "Bravo");
    EXPECT_EQ(PageKit::Text(top, "Area"), "East");
    EXPECT_EQ(PageKit::Text(top, "Target"), "Port");
    EXPECT_EQ(PageKit::Text(top, "Detail"), "Second.");
    EXPECT_EQ(PageKit::Piece(top, "Photo1"), "Bravo");
    EXPECT_EQ(PageKit::Piece(top, "Photo2"), "Bravo");
    // Both photos use the piece named after the mission and differ only in the cell: 0 for the
    // first, 1 for the second.
    EXPECT_EQ(PageKit::Bone(top, "Photo1")->cell, 0);
    EXPECT_EQ(PageKit::Bone(top, "Photo2")->cell, 1);
    // Another list, or a row that is not there: nothing changes.
    selector.OnListMoved(top, "Other", 0);
    // Only rows 0 and 1 exist, so 7 lies past the end and -1 before the start. Both must be turned
    // down before they are used as an index.
    selector.OnListMoved(top, "MsnList", 7);
    selector.OnListMoved(top, "MsnList", -1);
    EXPECT_EQ(selector.GetSelectedIndex(), 1);
    EXPECT_EQ(PageKit::Text(top, "Name"), "Bravo");
}

// With no entries, selecting by path and moving the cursor to row 0 must both leave the selection
// null. Callers therefore have to check GetSelected before using it.
TEST(MissionSelector, NoOpenMissionSelectsNothing) {
    SaveFixture fixture;
    MissionSelector selector(fixture.save);
    PageKit kit(kTopMenu, {"Top", "Cell"});
    MenuLayer* top = kit.Layer("Top");
    selector.Load("/nonexistent/MissionList.ndx");
    selector.Fill(top);
    selector.SelectByPath(top, "Data/Mission/Alpha.ndx", true);
    selector.OnListMoved(top, "MsnList", 0);
    EXPECT_EQ(selector.GetSelected(), nullptr);
    EXPECT_EQ(PageKit::List(top, "MsnList")->GetItemCount(), 0);
    EXPECT_EQ(PageKit::Text(top, "Name"), "<none>");
    // Without a layer (no menu) it still selects.
    selector.Load(ListPath().c_str());
    // The same selector is loaded again here, so a failed load does not keep it from working
    // later. A null layer skips the display but not the choice of a mission.
    selector.Fill(nullptr);
    selector.SelectByPath(nullptr, "Data/Mission/Alpha.ndx", false);
    ASSERT_NE(selector.GetSelected(), nullptr);
    EXPECT_EQ(selector.GetSelected()->name, "Alpha");
}

}  // namespace
