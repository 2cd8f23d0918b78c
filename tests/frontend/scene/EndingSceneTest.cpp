// The ending: window pixels on the main view, "Exit" fading music and screen once, and the Ending flag saved
// on the way to the result.
#include <gtest/gtest.h>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/View.h"
#include "engine/graphics/ViewManager.h"
#include "engine/sound/Sound.h"
#include "engine/system/System.h"
#include "framework/app/GameRoot.h"
#include "framework/scene/BgmPlayer.h"
#include "framework/scene/ScreenFade.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/scene/EndingScene.h"
#include "frontend/support/GameHarness.h"
#include "tests/framework/scene/RecordingSound.h"

namespace {

using fronttest::GameHarness;

// Plays the ending from its launch to the stored flag, with a small menu written for the test that
// plays music on opening and turns the Decide key into "Exit". The result handed to EndingScene
// stands for a cleared last mission, and the harness steps the frames so that the fade can be
// followed by its counter. The save file is read with a fresh SaveData during the fade and again
// once the result scene is reached, which shows when the flag gets to disk.
MissionResult Final() {
    MissionResult result;
    result.missionPath = "Data/Mission/M03.ndx";
    result.cleared = true;
    result.goToEnding = true;
    return result;
}

TEST(EndingScene, ExitFadesMusicAndScreenOnceThenSavesTheFlag) {
    GameHarness h;
    testsupport::WriteFileBytes(h.Path("Data/Menu/End.wav"), soundspy::Wave());
    h.WriteFile("Data/Menu/Ending.ndx", R"({Menu Root = "Main"
	{InitAction
		{PlayBGM Path = "Data/Menu/End.wav" Param = "1.0" }
	}
}
{Layer
	{Layer Name = "Main"
		{KeyEvent Type = "Decide"
			{Notify Name = "Exit" }
		}
	}
}
)");
    fronttest::SaveState state;
    state.missions = {{"Tutorial", 1}, {"M02", 1}, {"M03", 1}};
    h.WriteSave(fronttest::SaveText(state));
    h.Start();
    h.Frames(2);
    Tolm::View* view = Tolm::System::GetGraphics()->GetViewManager()->GetMainView();
    view->SetCamera(Tolm::Matrix::Translation(300.0f, -40.0f));  // as a mission would leave it
    h.Go(new EndingScene(Final()));
    ASSERT_TRUE(h.RunUntil("Ending", 3));
    EXPECT_EQ(view->GetCamera(), Tolm::kIdentityMatrix);
    EXPECT_EQ(view->GetViewRect().x1, 1024.0f);
    EXPECT_EQ(view->GetViewRect().y1, 768.0f);
    BgmPlayer* music = GetGameRoot()->GetBgmPlayer();
    ASSERT_NE(music->GetSound(), nullptr);

    auto* ending = static_cast<EndingScene*>(h.Current());
    // Press runs two frames, one with the key held and one with it released, so the fade is
    // already under way when it is examined.
    h.Press({.ok = true});
    EXPECT_TRUE(ending->IsExiting());
    EXPECT_EQ(ending->GetFade()->GetMode(), ScreenFade::kFadeOut);
    EXPECT_EQ(ending->GetFade()->GetLength(), 60);
    EXPECT_EQ(music->GetFadeLength(), 60);
    h.Frames(28);
    const int counter = ending->GetFade()->GetCounter();
    h.Press({.ok = true});  // a second "Exit" starts nothing again
    // The second Press also runs two frames, so an undisturbed fade advances by exactly 2; a
    // restarted one would have fallen back.
    EXPECT_EQ(ending->GetFade()->GetCounter(), counter + 2);
    SaveData before;
    before.SetFolder(h.Folder());
    before.Load();
    EXPECT_FALSE(before.IsEnding());  // not before the fade is over
    // By now 2 + 28 + 2 = 32 of the 60 fade frames have been run, so 40 more leave a margin for
    // the scene change.
    ASSERT_TRUE(h.RunUntil("Result", 40));
    SaveData save;
    save.SetFolder(h.Folder());
    save.Load();
    EXPECT_TRUE(save.IsEnding());
}

}  // namespace
