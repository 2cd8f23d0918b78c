// The result scene on the fixture's debriefing menu: the replay starts when the layer opens, and the menu's
// "Speed" combo, "Replay" and "Pause" reach the radar.
#include <gtest/gtest.h>

#include "frontend/debriefing/DebriefingRadar.h"
#include "frontend/scene/ResultScene.h"
#include "frontend/support/GameHarness.h"
#include "world/mission/MissionRecords.h"

namespace {

using fronttest::GameHarness;

MissionResult LongResult() {
    MissionResult result;
    result.missionPath = "Data/Mission/M02.ndx";
    result.cleared = true;
    result.evaluation.replay.assign(400, {{ReplayEvent::PlayerPosition, 0.0f, 0.0f}});
    result.evaluation.frames = 400;
    return result;
}

TEST(ResultScene, TheMenuDrivesTheReplay) {
    GameHarness h;
    fronttest::SaveState state;
    state.missions = {{"Tutorial", 1}, {"M02", 1}};
    h.WriteSave(fronttest::SaveText(state));
    h.Start();
    h.Frames(2);
    h.Go(new ResultScene(LongResult()));
    ASSERT_TRUE(h.RunUntil("Result", 3));
    auto* scene = static_cast<ResultScene*>(h.Current());
    DebriefingRadar& radar = scene->GetRadar();
    // "Play" from the layer's open actions: three frames a step.
    EXPECT_TRUE(radar.IsPlaying());
    const int before = radar.GetCursor();
    h.Frame();
    EXPECT_EQ(radar.GetCursor(), before + 3);

    // Right on the "Speed" combo: x3 to x5.
    h.Frame({.right = true});
    EXPECT_EQ(radar.GetSpeed(), 5);
    const int at = radar.GetCursor();
    h.Frame();
    EXPECT_EQ(radar.GetCursor(), at + 5);

    h.Press({.pause = true});  // "Pause"
    EXPECT_FALSE(radar.IsPlaying());
    const int paused = radar.GetCursor();
    h.Frames(5);
    EXPECT_EQ(radar.GetCursor(), paused);
    h.Press({.pause = true});
    EXPECT_TRUE(radar.IsPlaying());

    h.Frame({.cancel = true});  // "Replay": from the start, playing
    EXPECT_TRUE(radar.IsPlaying());
    EXPECT_EQ(radar.GetCursor(), 5);
    EXPECT_EQ(h.Scene(), "Result");
}

}  // namespace
