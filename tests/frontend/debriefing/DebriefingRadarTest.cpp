// The replay radar: bounds, the speed combo, reading frames, blip looks and fading, scrolling, the progress
// bar, and the caps that keep a long mission's replay bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/menu/MenuObject.h"
#include "frontend/debriefing/DebriefingRadar.h"
#include "frontend/support/PageKit.h"
#include "world/mission/MissionRecords.h"

namespace {

using fronttest::PageKit;

// Drives DebriefingRadar step by step over small replays and checks its blips directly. Replay
// fills a MissionResult and calls Setup, which works out the bounds and leaves the radar stopped
// at frame 0, so SetPlaying(true) must follow before Steps moves anything. A playing step reads as
// many frames as the speed says, turns their events into live blips, and ages and places them; the
// player's positions, type 0, pass into a trail once they have faded. A second Replay in the same
// test starts over on the same radar.
const char* kMenu = R"(<Sprite><File Path="Debrief.xml"/></Sprite><Menu Root="Main"/>
<Layer><Layer Name="Main" Sprite="Debrief.xml">
 <Object Bone="Speed"><Combo ValueBone="SpeedVal"/></Object>
</Layer></Layer>)";

// The display: 400 by 200 at (100, 100); the fade colour's alpha 128.
std::map<std::string, menutest::FakeSpriteSpec> Sprites() {
    // The sizes keep the arithmetic simple: the display is 200 px high, so the least bounds height
    // of 2000 units gives 0.1 px a unit, and its centre is (300, 200). bones[1] is RecordBG, so
    // the order of the list matters; its alpha of 0x80, 128, scales that of the blips.
    menutest::FakeSpriteSpec spec;
    spec.bones = {{"Record", {0, 0, 400, 200}, 100, 100}, {"RecordBG", {0, 0, 0, 0}}, {"Bar", {0, 0, 400, 4}}};
    spec.bones[1].color = Tolm::Color(0x80FFFFFFu);
    return {{"Debrief", spec}};
}

class DebriefingRadarTest : public ::testing::Test {
protected:
    MenuLayer* Layer() { return kit_.Layer("Main"); }
    // One frame per entry, each with the events given.
    void Replay(std::vector<std::vector<ReplayEvent>> frames) {
        // The count is taken before the vector is moved from; the other way round it would be 0.
        // Setup comes last because it measures the events, and the pointer it gets stays valid
        // since result_ is declared before radar_ and outlives it.
        result_.evaluation.frames = static_cast<int>(frames.size());
        result_.evaluation.replay = std::move(frames);
        radar_.Setup(Layer(), &result_);
    }
    // Only the radar advances here. Bone changes that the layer applies in its own update need a
    // kit_.Frame() afterwards.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            radar_.Step(Layer());
        }
    }
    // The index is the place among the blips still alive, oldest first, so it shifts when an older
    // one expires. It is not checked against the size.
    const RadarBlip& Live(size_t i) const { return *radar_.GetLiveBlips()[i]; }
    // The top byte of a vertex colour is the alpha as drawn, with the display's own alpha already
    // multiplied in; RadarBlip::Alpha() is the value before that.
    static uint32_t Alpha(const RadarBlip& blip) { return blip.sprite.Vertices()[0].color >> 24; }

    PageKit kit_{kMenu, Sprites(), true};
    MissionResult result_;
    DebriefingRadar radar_;
};

TEST_F(DebriefingRadarTest, BoundsHoldEveryEventWidenedToTheMinimumSize) {
    struct Case {
        float w, h;
        float width, height;
    } cases[] = {{3000, 500, 10000, 2000}, {30000, 5000, 30000, 5000}, {15000, 5000, 20000, 5000}};
    for (const Case& c : cases) {
        // The two events are in different frames and no step is run, so Setup must go over the
        // whole replay by itself. 3000 by 500 grows to the minimum of 10000 by 2000; 15000 by 5000
        // is above both minimums but is widened to 20000, four times its height. The centre stays
        // midway between the events.
        Replay({{{1, 100.0f, 50.0f}}, {{2, 100.0f + c.w, 50.0f + c.h}}});
        const Tolm::Rect& b = radar_.GetBounds();
        EXPECT_FLOAT_EQ(b.x1 - b.x0, c.width) << c.w;
        EXPECT_FLOAT_EQ(b.y1 - b.y0, c.height) << c.w;
        EXPECT_FLOAT_EQ((b.x0 + b.x1) / 2.0f, 100.0f + c.w / 2.0f);
        EXPECT_FLOAT_EQ((b.y0 + b.y1) / 2.0f, 50.0f + c.h / 2.0f);
        EXPECT_FLOAT_EQ(radar_.GetAspect(), c.width / c.height);
        EXPECT_FLOAT_EQ(radar_.GetCentreX(), 100.0f + c.w / 2.0f);
    }
}

TEST_F(DebriefingRadarTest, AReplayWithoutEventsIsAnEmptyDisplay) {
    Replay({{}, {}, {}});
    // With nothing to measure, the bounds are the minimum size around the origin: -5000 to 5000 by
    // -1000 to 1000.
    EXPECT_FLOAT_EQ(radar_.GetBounds().x0, -5000.0f);
    EXPECT_FLOAT_EQ(radar_.GetBounds().y1, 1000.0f);
    radar_.SetPlaying(true);
    // At the speed of 3 that Setup leaves, the first step reads all three frames; the other four
    // must not push the cursor further.
    Steps(5);
    EXPECT_EQ(radar_.GetBlipCount(), 0u);
    EXPECT_EQ(radar_.GetCursor(), 3);
    // A replay of no frames must give a progress of 0, not the result of 0 divided by 0.
    Replay({});
    Steps(2);
    EXPECT_FLOAT_EQ(radar_.GetProgress(), 0.0f);
}

TEST_F(DebriefingRadarTest, SetupStopsAtTheStartWithTheSixSpeeds) {
    Replay({{{0, 0, 0}}});
    EXPECT_FALSE(radar_.IsPlaying());
    EXPECT_EQ(radar_.GetSpeed(), 3);
    EXPECT_EQ(radar_.GetCursor(), 0);
    MenuObject* combo = Layer()->FindObject("Speed");
    EXPECT_EQ(combo->GetIndex(), 2);
    EXPECT_EQ(PageKit::Text(Layer(), "SpeedVal"), "x3");
    const int speeds[] = {1, 2, 3, 5, 10, 20};
    for (int i = 0; i < 6; ++i) {
        combo->SetIndex(i);
        // The item's name carries the speed as a plain number in word0, not as text; the "x"
        // appears only on the value bone.
        EXPECT_EQ(combo->GetItemName().word0, static_cast<uint32_t>(speeds[i]));
        EXPECT_EQ(combo->GetItemName().word1, 0u);
        EXPECT_EQ(PageKit::Text(Layer(), "SpeedVal"), "x" + std::to_string(speeds[i]));
    }
}

TEST_F(DebriefingRadarTest, EachStepReadsSpeedFramesWhilePlaying) {
    std::vector<std::vector<ReplayEvent>> frames(50, {{5, 0, 0}});
    Replay(frames);
    Steps(3);
    EXPECT_EQ(radar_.GetCursor(), 0);  // stopped after setup
    radar_.SetPlaying(true);
    // At 20 frames a step and one event a frame, the first step makes 20 blips. Two more would
    // bring the cursor to 60, so it has to stop at 50.
    radar_.SetSpeed(20);
    Steps(1);
    EXPECT_EQ(radar_.GetCursor(), 20);
    EXPECT_EQ(radar_.GetLiveBlips().size(), 20u);
    Steps(2);
    EXPECT_EQ(radar_.GetCursor(), 50);  // the last frame, no further
    EXPECT_FLOAT_EQ(radar_.GetProgress(), 1.0f);
    kit_.Frame();  // the layer applies its bone scales
    EXPECT_FLOAT_EQ(PageKit::Bone(Layer(), "Bar")->scale.x, 1.0f);
    radar_.SetSpeed(0);  // ignored
    EXPECT_EQ(radar_.GetSpeed(), 20);
    // Reset rewinds and clears the blips but keeps the speed and goes on playing, so the next step
    // reads 20 of the 50 frames and the bar stands at 0.4.
    radar_.Reset();
    EXPECT_EQ(radar_.GetCursor(), 0);
    EXPECT_EQ(radar_.GetBlipCount(), 0u);
    EXPECT_TRUE(radar_.IsPlaying());
    Steps(1);
    kit_.Frame();
    EXPECT_FLOAT_EQ(PageKit::Bone(Layer(), "Bar")->scale.x, 0.4f);
}

TEST_F(DebriefingRadarTest, BlipsFadeByTheirTypeAndTrailsStayFaint) {
    Replay({{{2, 0, 0}, {0, 0, 0}, {9, 0, 0}}});
    radar_.SetPlaying(true);
    radar_.SetSpeed(1);
    Steps(1);
    ASSERT_EQ(radar_.GetLiveBlips().size(), 3u);
    EXPECT_EQ(Live(0).width, 5.0f);
    EXPECT_EQ(Live(1).lifetime, 120);
    EXPECT_FLOAT_EQ(Live(1).rotation, 0.7853982f);
    EXPECT_EQ(Live(2).startAlpha, 255);  // an unknown type: black, fading over 60
    // The blip's start alpha and the display's are multiplied in whole numbers: 160 * 128 / 255 is
    // 80.
    EXPECT_EQ(Alpha(Live(0)), 160u * 128u / 255u);
    EXPECT_EQ(Live(0).sprite.Vertices()[0].color & 0xFFFFFFu, 0xFFFF40u);
    // The replay has a single frame, already read, so from here on the steps only age the blips.
    // Reaching the end must not stop the fading while the radar is playing.
    Steps(59);
    ASSERT_EQ(radar_.GetLiveBlips().size(), 3u);  // age 59 of 60: nearly gone
    Steps(1);
    ASSERT_EQ(radar_.GetLiveBlips().size(), 1u);  // the map object and the unknown one are gone
    // This makes 121 steps in all, one more than the position's lifetime of 120.
    Steps(60);
    // The player's position settled at its end alpha for good.
    EXPECT_TRUE(radar_.GetLiveBlips().empty());
    ASSERT_EQ(radar_.GetTrail(0).size(), 1u);
    const RadarBlip& trail = *radar_.GetTrail(0)[0];
    // The trail keeps this alpha however long it stays: scaled by the display it is drawn at 32 *
    // 128 / 255 = 16, and 500 more steps change nothing.
    EXPECT_EQ(trail.Alpha(), 32);
    Steps(500);
    EXPECT_EQ(Alpha(trail), 32u * 128u / 255u);
}

TEST_F(DebriefingRadarTest, PausedBlipsFreeze) {
    Replay({{{5, 0, 0}}});
    radar_.SetPlaying(true);
    Steps(10);
    const int age = Live(0).age;
    // Step is still called while paused, so the freeze rests on the playing flag alone and not on
    // the caller holding back.
    radar_.SetPlaying(false);
    Steps(100);
    ASSERT_EQ(radar_.GetLiveBlips().size(), 1u);
    EXPECT_EQ(Live(0).age, age);
}

TEST_F(DebriefingRadarTest, TheDisplayScrollsWithThePlayerKeptInItsMiddle) {
    // Bounds 10000 by 2000 from (-5000, -1000); the display is 200 high: 0.1 pixel a unit.
    Replay({{{0, -1000.0f, 0.0f}, {3, 1000.0f, 500.0f}},
            {{0, 2000.0f, 0.0f}},
            {{1, -5000.0f, -1000.0f}, {1, 5000.0f, 1000.0f}}});
    // The pixels expected below all rest on these bounds, so the test ends here if they differ.
    ASSERT_FLOAT_EQ(radar_.GetBounds().x0, -5000.0f);
    ASSERT_FLOAT_EQ(radar_.GetBounds().y0, -1000.0f);
    radar_.SetPlaying(true);
    radar_.SetSpeed(1);
    Steps(1);
    // The player in the middle of the display (100..500 by 100..300), wherever the display is.
    EXPECT_FLOAT_EQ(Live(0).screenX, 300.0f);
    EXPECT_FLOAT_EQ(Live(0).screenY, 200.0f);
    EXPECT_TRUE(Live(0).visible);
    EXPECT_FLOAT_EQ(Live(1).screenX, 500.0f);  // 2000 units right of the player: on the right edge
    // 500 units further in y are 50 px, so 200 + 50 = 250. In x the blip is exactly on the edge,
    // which still counts as inside.
    EXPECT_FLOAT_EQ(Live(1).screenY, 250.0f);
    EXPECT_TRUE(Live(1).visible);
    Steps(1);  // the player moved right by 3000 units: everything scrolls 300 px left
    EXPECT_FLOAT_EQ(Live(2).screenX, 300.0f);
    EXPECT_FLOAT_EQ(Live(0).screenX, 0.0f);
    EXPECT_FALSE(Live(0).visible);
    EXPECT_FLOAT_EQ(Live(1).screenX, 200.0f);
    EXPECT_TRUE(Live(1).visible);
    // This frame has no player position, so the last one, x = 2000, still holds the middle: -5000
    // is 7000 units to its left, 300 - 700 = -400, and 5000 comes to 300 + 300 = 600. Both lie on
    // the display's upper or lower edge, yet are hidden for being outside in x.
    Steps(1);
    EXPECT_FLOAT_EQ(Live(3).screenX, -400.0f);
    EXPECT_FLOAT_EQ(Live(3).screenY, 100.0f);
    EXPECT_FALSE(Live(3).visible);
    EXPECT_FLOAT_EQ(Live(4).screenX, 600.0f);
    EXPECT_FLOAT_EQ(Live(4).screenY, 300.0f);
    EXPECT_FALSE(Live(4).visible);
}

TEST_F(DebriefingRadarTest, BlipsAreDrawnCentredAndTurnedAsTheMatrixProductPlacesThem) {
    // The last event is 3990 units right of the player, 399 px, while the edge is 200 px from the
    // middle; it is not visible, which leaves three blips to compare.
    Replay({{{0, 10.0f, 20.0f}, {7, 300.0f, -40.0f}, {5, -200.0f, 90.0f}, {1, 4000.0f, 500.0f}}});
    radar_.SetPlaying(true);
    Steps(1);
    radar_.Draw();
    int drawn = 0;
    for (const auto& blip : radar_.GetLiveBlips()) {
        if (!blip->visible) {
            continue;
        }
        ++drawn;
        // The plain path: translation by minus half the size, the rotation, the translation to the spot.
        Tolm::RectSprite reference;
        reference.SetSize(blip->width, blip->height);
        reference.PlaceMatrix(Tolm::Matrix::Translation(-blip->width / 2.0f, -blip->height / 2.0f) *
                              Tolm::Matrix::Rotation(blip->rotation) *
                              Tolm::Matrix::Translation(blip->screenX, blip->screenY));
        for (int i = 0; i < 4; ++i) {
            // Compared exactly, without a tolerance: however the radar places a blip, it has to
            // round the same way as the full matrix product.
            EXPECT_EQ(blip->sprite.Vertices()[i].x, reference.Vertices()[i].x) << blip->type << " " << i;
            EXPECT_EQ(blip->sprite.Vertices()[i].y, reference.Vertices()[i].y) << blip->type << " " << i;
        }
    }
    // Guards the loop above: if every blip were hidden, nothing would have been compared.
    EXPECT_EQ(drawn, 3);
}

TEST_F(DebriefingRadarTest, TrailIsThinnedNotCut) {
    // A long flight: one position a frame along x.
    const int frames = 20000;
    std::vector<std::vector<ReplayEvent>> replay;
    for (int i = 0; i < frames; ++i) {
        replay.push_back({{0, static_cast<float>(i), 0.0f}});
    }
    Replay(replay);
    radar_.SetPlaying(true);
    radar_.SetSpeed(20);
    // 1000 steps read the 20000 frames at 20 a step; 121 more let the last position outlive its
    // 120 and join the trail.
    Steps(frames / 20 + 121);
    EXPECT_TRUE(radar_.GetLiveBlips().empty());
    const auto& trail = radar_.GetTrail(0);
    // The trail may lose blips to stay within the cap, but more than half the cap must remain, so
    // the path does not turn sparse.
    EXPECT_LE(trail.size(), DebriefingRadar::kTrailCap);
    EXPECT_GT(trail.size(), DebriefingRadar::kTrailCap / 2);
    // The whole path is still drawn, from its start to its end, oldest first.
    const float height = radar_.GetBounds().y1 - radar_.GetBounds().y0;
    // A blip keeps x as a distance from x0 in units of the bounds' height, not their width.
    // Multiplying by the height and adding x0 gives world units again.
    const float firstX = trail.front()->x * height + radar_.GetBounds().x0;
    const float lastX = trail.back()->x * height + radar_.GetBounds().x0;
    EXPECT_FLOAT_EQ(firstX, 0.0f);
    // The path ends at x = 19999, so the newest point kept must lie within the last 20 frames, one
    // step's worth.
    EXPECT_GT(lastX, frames - 20.0f);
    for (size_t i = 1; i < trail.size(); ++i) {
        // Strictly rising x shows that thinning keeps the order and doubles nothing. ASSERT ends
        // the test at the first break instead of reporting one for each blip.
        ASSERT_LT(trail[i - 1]->x, trail[i]->x);
    }
}

TEST_F(DebriefingRadarTest, LiveBlipsAreCapped) {
    // One step at speed 20 reads 20 frames of 3000 events, so 60000 blips arrive at once and must
    // be held to the cap within that step.
    std::vector<ReplayEvent> crowd(3000, {5, 0, 0});
    Replay(std::vector<std::vector<ReplayEvent>>(40, crowd));
    radar_.SetPlaying(true);
    radar_.SetSpeed(20);
    Steps(1);
    EXPECT_EQ(radar_.GetLiveBlips().size(), DebriefingRadar::kLiveCap);
    Steps(1);
    EXPECT_EQ(radar_.GetLiveBlips().size(), DebriefingRadar::kLiveCap);
    // The newest stay: the oldest are the first to go.
    EXPECT_EQ(radar_.GetLiveBlips().back()->age, 1);
    // The front is the oldest blip alive. Its age equals the newest one's, so the second step
    // pushed out everything that the first had left.
    EXPECT_EQ(radar_.GetLiveBlips().front()->age, 1);
}

}  // namespace
