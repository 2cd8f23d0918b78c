// Front-end screens whose menu file is missing: a "×" line, the screen stays and does nothing, and closing
// the window still ends the game. Selection without its menu or without an open mission never launches.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/app/GameRoot.h"
#include "framework/scene/ScreenFade.h"
#include "frontend/mission_list/MissionSelector.h"
#include "frontend/mission_list/Texts.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/scene/EndingScene.h"
#include "frontend/scene/ResultScene.h"
#include "frontend/scene/SelectScene.h"
#include "frontend/scene/Texts.h"
#include "frontend/scene/TitleScene.h"
#include "frontend/support/GameHarness.h"
#include "platform/window.h"

namespace {

using fronttest::GameHarness;

// Starts front-end scenes in a game folder from which one data file has been removed, then feeds
// them keys and checks the scenes entered, the log and the save. A test removes its file before
// Start and queues the scene with Go, and the harness records what follows. The expected log lines
// are built from the same format texts the game uses. One group covers a missing menu in five
// scenes, the other covers selection without its menu or without its mission list.
std::string Line(const char* format, const char* path) {
    char line[256];
    std::snprintf(line, sizeof line, format, path);
    return line;
}

// The cleared tutorial makes this a game with progress, and M02 as the last choice gives the
// selection tests a path to find again in the save.
fronttest::SaveState Progress() {
    fronttest::SaveState state;
    state.missions = {{"Tutorial", 1}};
    state.selectMission = "Data/Mission/M02.ndx";
    return state;
}

MissionResult AResult() {
    MissionResult result;
    result.missionPath = "Data/Mission/Tutorial.ndx";
    return result;
}

TEST(MissingMenu, EachScreenLogsItStaysAndTheWindowStillCloses) {
    struct Case {
        const char* scene;
        const char* file;
        std::function<Scene*()> make;  // null: the first scene
    } cases[] = {
        {"Opening", "Data/Menu/Opening.ndx", nullptr},
        {"Title", "Data/Menu/Title.ndx", [] { return new TitleScene; }},
        {"Select", "Data/Menu/SelectMenu.ndx", [] { return new SelectScene; }},
        {"Result", "Data/Menu/Debriefing.ndx", [] { return new ResultScene(AResult()); }},
        {"Ending", "Data/Menu/Ending.ndx", [] { return new EndingScene(AResult()); }},
    };
    // A new harness for each case gives it a fresh data folder and log, so a removed file or a
    // logged line cannot carry over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        GameHarness h;
        h.WriteSave(fronttest::SaveText(Progress()));
        h.RemoveFile(c.file);
        h.Start();
        h.Frames(2);
        // An empty function means the opening, which Start has already brought up; the other
        // scenes replace it here.
        if (c.make) {
            h.Go(c.make());
        }
        for (int i = 0; i < 120; ++i) {
            // The three periods make the keys come together and alone: all three at frame 0, ok
            // alone at 2, cancel alone at 3, pause alone at 5. The pattern repeats after 30
            // frames, so 120 frames run it four times.
            h.Frame({.ok = i % 2 == 0, .cancel = i % 3 == 0, .pause = i % 5 == 0});
        }
        EXPECT_EQ(h.Scene(), c.scene);
        // Exactly one line after more than 120 frames shows that the load is not tried and logged
        // again on every frame.
        EXPECT_EQ(h.CountLog(Line(scenetext::MenuLoadFailed, c.file)), 1);
        EXPECT_FALSE(h.IsQuitRequested());
        // Closing the window ends the main loop as always.
        platform::PostQuit();
        EXPECT_FALSE(h.Frame());
    }
}

TEST(MissingMenu, TheEndingWithoutItsMenuStillRunsItsFade) {
    GameHarness h;
    h.RemoveFile("Data/Menu/Ending.ndx");
    h.Start();
    h.Frames(2);
    h.Go(new EndingScene(AResult()));
    h.Frames(3);
    auto* ending = static_cast<EndingScene*>(h.Current());
    // The pointer is asserted first because the next line reads through it; after three frames
    // without a menu the fade must exist and be off.
    ASSERT_NE(ending->GetFade(), nullptr);
    EXPECT_EQ(ending->GetFade()->GetMode(), ScreenFade::kOff);
    EXPECT_EQ(h.Scene(), "Ending");
}

TEST(SelectWithout, ItsMenuNeitherCrashesNorLaunchesAndStillSaves) {
    GameHarness h;
    h.WriteSave(fronttest::SaveText(Progress()));
    h.RemoveFile("Data/Menu/SelectMenu.ndx");
    h.Start();
    h.Frames(2);
    h.Go(new TitleScene);
    h.Frames(2);
    h.Press({.ok = true});  // "Start" with progress: selection
    ASSERT_TRUE(h.RunUntil("Select", 5));
    for (int i = 0; i < 60; ++i) {
        h.Frame({.ok = i % 2 == 0, .cancel = i % 7 == 0});
    }
    // The whole list is compared, so a launch into "World" or a return to "Title" during the 60
    // frames of keys would show as an extra name.
    EXPECT_EQ(h.Entered(), (std::vector<std::string>{"Opening", "Title", "Select"}));
    // The pages set up without a layer; the mission chosen last time is still chosen and saved.
    auto* select = static_cast<SelectScene*>(h.Current());
    ASSERT_NE(select->GetMissions(), nullptr);
    ASSERT_NE(select->GetMissions()->GetSelected(), nullptr);
    EXPECT_EQ(select->GetMissions()->GetSelected()->path, "Data/Mission/M02.ndx");
    ASSERT_TRUE(h.HasSave());
    SaveData save;
    save.SetFolder(h.Folder());
    save.Load();
    EXPECT_EQ(save.GetSelectMission(), "Data/Mission/M02.ndx");
}

TEST(SelectWithout, AnOpenMissionStartGoesBackToTheTitle) {
    GameHarness h;
    h.WriteSave(fronttest::SaveText(Progress()));
    h.RemoveFile("Data/List/MissionList.ndx");
    h.Start();
    h.Frames(2);
    h.Go(new SelectScene);
    ASSERT_TRUE(h.RunUntil("Select", 3));
    // Without the list there is nothing to select, and this null is what "Start" runs into below.
    EXPECT_EQ(static_cast<SelectScene*>(h.Current())->GetMissions()->GetSelected(), nullptr);
    h.Frames(2);
    h.Press({.ok = true});  // "Start"
    h.Frames(3);
    // "Title" in third place, and no "World", proves that "Start" went back and launched nothing.
    EXPECT_EQ(h.Entered(), (std::vector<std::string>{"Opening", "Select", "Title"}));
    EXPECT_EQ(h.CountLog(scenetext::NoMissionToStart), 1);
    EXPECT_EQ(h.CountLog(Line(missionlisttext::ListLoadFailed, "Data/List/MissionList.ndx")), 1);
    // The mission chosen last time is kept for when the list is back.
    SaveData save;
    save.SetFolder(h.Folder());
    save.Load();
    EXPECT_EQ(save.GetSelectMission(), "Data/Mission/M02.ndx");
}

}  // namespace
