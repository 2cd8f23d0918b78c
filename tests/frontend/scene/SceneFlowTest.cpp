// The game's flow as a table: save state and menu notification in, the scenes entered out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/scene/EndingScene.h"
#include "frontend/scene/ResultScene.h"
#include "frontend/scene/SelectScene.h"
#include "frontend/scene/TitleScene.h"
#include "frontend/support/GameHarness.h"

namespace {

using fronttest::GameHarness;
using fronttest::Keys;
using Names = std::vector<std::string>;

// Runs a table of short games and compares the scenes entered and the quit request with what each
// row expects. A row picks a save state, an optional scene to jump to, the keys to press once and
// the number of frames to run afterwards. The test writes the save before Start, lets the opening
// run two frames, queues the row's scene and then presses the keys. That is why the expected lists
// all begin with "Opening", even where another scene is under test.
enum class Save { None, Progress, EndingSeen };

// Meant for the two states that have a save; the test writes no file at all for Save::None, which
// is what makes a new game.
fronttest::SaveState StateOf(Save save) {
    fronttest::SaveState state;
    state.missions = {{"Tutorial", 1}};
    state.ending = save == Save::EndingSeen;
    return state;
}

MissionResult TutorialResult() {
    MissionResult result;
    result.missionPath = "Data/Mission/Tutorial.ndx";
    result.cleared = true;
    return result;
}

// A new row has to keep this field order, because the table fills the struct by position.
struct FlowCase {
    const char* what;
    Save save;
    std::function<Scene*()> start;  // null: the game's own first scene
    Keys keys;                      // pressed once, a few frames after the start
    int frames;                     // run afterwards
    Names entered;
    // Comes last with a default so that rows which do not quit can leave it out.
    bool quit = false;
};

// These stand above the table because kFlow copies them while it is being initialized, and objects
// in one source file are initialized in the order they are defined.
const Keys kNone{};
const Keys kOk{.ok = true};
const Keys kCancel{.cancel = true};
const Keys kPause{.pause = true};

// The table stores this function and not a scene, so a scene is created only when its row runs and
// the game root exists to take it.
Scene* Title() {
    return new TitleScene;
}
Scene* Select() {
    return new SelectScene;
}
Scene* Result() {
    return new ResultScene(TutorialResult());
}
Scene* Ending() {
    return new EndingScene(TutorialResult());
}

const FlowCase kFlow[] = {
    {"new game: the opening ends by itself into the tutorial", Save::None, nullptr, kNone, 60, {"Opening", "World"}},
    {"new game: Exit leaves the opening running", Save::None, nullptr, kOk, 15, {"Opening"}},
    {"new game: after an ignored Exit it still ends by itself", Save::None, nullptr, kOk, 60, {"Opening", "World"}},
    {"progress: Exit closes the opening at once", Save::Progress, nullptr, kOk, 3, {"Opening", "Title"}},
    {"progress: the opening ends by itself into the title", Save::Progress, nullptr, kNone, 60, {"Opening", "Title"}},
    {"progress: title Start opens selection", Save::Progress, Title, kOk, 5, {"Opening", "Title", "Select"}},
    {"new game: title Start flies the tutorial", Save::None, Title, kOk, 5, {"Opening", "Title", "World"}},
    {"title Exit quits", Save::Progress, Title, kCancel, 5, {"Opening", "Title"}, true},
    {"title item it does not know: stays", Save::Progress, Title, kPause, 20, {"Opening", "Title"}},
    {"selection Start flies the chosen mission", Save::Progress, Select, kOk, 5, {"Opening", "Select", "World"}},
    {"selection Exit goes back to the title", Save::Progress, Select, kCancel, 5, {"Opening", "Select", "Title"}},
    {"the debriefing closes to selection", Save::Progress, Result, kOk, 5, {"Opening", "Result", "Select"}},
    {"ending Exit: the fades, then the result", Save::Progress, Ending, kOk, 70, {"Opening", "Ending", "Result"}},
    {"ending Exit: nothing before the fade is over", Save::Progress, Ending, kOk, 55, {"Opening", "Ending"}},
    {"ending Skip before the ending was seen: ignored", Save::Progress, Ending, kCancel, 80, {"Opening", "Ending"}},
    {"ending Skip once it was seen", Save::EndingSeen, Ending, kCancel, 70, {"Opening", "Ending", "Result"}},
    {"the ending ends by itself into the result", Save::Progress, Ending, kNone, 310, {"Opening", "Ending", "Result"}},
};

TEST(SceneFlow, SaveStateAndNotificationGiveTheScenes) {
    for (const FlowCase& c : kFlow) {
        SCOPED_TRACE(c.what);
        GameHarness h;
        if (c.save != Save::None) {
            h.WriteSave(fronttest::SaveText(StateOf(c.save)));
        }
        h.Start();
        h.Frames(2);
        if (c.start) {
            h.Go(c.start());
            h.Frames(2);
        }
        // With kNone this still runs two frames, so the frame counts of all rows start from the
        // same point.
        h.Press(c.keys);
        // For the ending's 60-frame fade, 55 makes 57 frames since the key went down, too few to
        // finish, while 70 makes 72 and reaches the result.
        h.Frames(c.frames);
        EXPECT_EQ(h.Entered(), c.entered);
        // After a quit the harness runs no further frames, so the list of scenes stays as it was
        // at that moment.
        EXPECT_EQ(h.IsQuitRequested(), c.quit);
    }
}

}  // namespace
