// The anime player frame by frame: loops, ends, blending, interpolation, read-on-use channels and events.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Angle.h"
#include "engine/math/Numbers.h"
#include "framework/spriteframe/SpriteFrameAnimePlayer.h"
#include "tests/framework/spriteframe/SpriteFrameTestSupport.h"

namespace {

using Tolm::NameKey;

// Builds an anime file from XML text, plays it and compares bone values after a counted number of
// updates. An update first evaluates the frame the player stands on and then advances, so update n
// leaves position and rotation of frame n - 1 while the player already stands at frame n. Index,
// piece and text are worked out when asked for and answer for the frame now stood on. That is why
// some loops below step once more than others for the same frame. The file is declared before the
// player, so it outlives the player that refers to it.
struct Played {
    std::unique_ptr<SpriteFrameFile> file;
    SpriteFrameAnimePlayer player;

    explicit Played(const std::string& xml) : file(sftest::FileFromText(xml)) { player.Init(file.get()); }
    float X(int bone = 0) const {
        Tolm::Vec2 pos, scale;
        float rot;
        player.GetValues(bone, &pos, &rot, &scale);
        return pos.x;
    }
    float Rot(int bone = 0) const {
        Tolm::Vec2 pos, scale;
        float rot;
        player.GetValues(bone, &pos, &rot, &scale);
        return rot;
    }
    // Updates once and returns how many events fired for the bone.
    size_t Step(int bone = 0) {
        player.Update();
        size_t n = player.GetPendingEvents(bone).size();
        // Cleared after counting, so an event is counted in one step only.
        player.ClearPendingEvents(bone);
        return n;
    }
};

// x runs with the frame, so the stored x names the frame evaluated.
std::string Ramp(bool loop) {
    // Position goes from 0 to 30 over 30 frames, one unit per frame. The loop jumps back to 10
    // rather than 0, which makes a jump visible in x, and the event sits exactly on the end frame.
    return std::string(
               "<Bone><Bone Name=\"A\" /></Bone><Anime><Anime Name=\"Run\" End=\"30\" LoopFrame=\"10\" Loop=\"") +
           (loop ? "true" : "false") +
           "\"><Bone Name=\"A\"><Pos Frame=\"0\" Pos=\"0,0\" /><Pos Frame=\"30\" Pos=\"30,0\" />"
           "<Notify Frame=\"30\" Name=\"End\" /></Bone></Anime></Anime>";
}

TEST(SpriteFrameAnimePlayer, LoopingAnimeNeverEvaluatesItsEnd) {
    Played p(Ramp(true));
    p.player.Play("Run", 0);
    std::vector<int> frames;
    size_t events = 0;
    for (int i = 0; i < 70; ++i) {
        events += p.Step();
        frames.push_back(static_cast<int>(p.X()));
    }
    // Expected are frames 0 to 29 once, then 10 to 29 twice: 30 + 20 + 20 = 70 values.
    std::vector<int> want;
    for (int f = 0; f < 30; ++f) {
        want.push_back(f);
    }
    while (want.size() < 70) {
        for (int f = 10; f < 30 && want.size() < 70; ++f) {
            want.push_back(f);
        }
    }
    EXPECT_EQ(frames, want);
    EXPECT_EQ(events, 0u);  // frame 30 is never reached
}

TEST(SpriteFrameAnimePlayer, OneShotAnimeStopsAtItsEnd) {
    Played p(Ramp(false));
    p.player.Play("Run", 0);
    size_t events = 0;
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(p.player.IsFinished()) << i;
        events += p.Step();
        EXPECT_EQ(p.X(), static_cast<float>(std::min(i, 30))) << i;
        // The update at i = 29 evaluates frame 29 and brings the time to 30, the end. The loop
        // leaves here because the unfinished check at its top would no longer hold.
        if (i >= 29) {
            break;
        }
    }
    for (int i = 0; i < 5; ++i) {
        events += p.Step();
        EXPECT_TRUE(p.player.IsFinished());
        EXPECT_EQ(p.X(), 30.0f);
    }
    // Frame 30 is evaluated again by each of the five further updates, yet its event fires only
    // for the first.
    EXPECT_EQ(events, 1u);
}

TEST(SpriteFrameAnimePlayer, EndZeroIsFinishedAtOnceAndNeverLoops) {
    Played p(
        "<Bone><Bone Name=\"A\" /></Bone><Anime><Anime Name=\"Pop\" Loop=\"true\" LoopFrame=\"5\">"
        "<Bone Name=\"A\"><Erase Frame=\"0\" Name=\"X\" /></Bone></Anime></Anime>");
    p.player.Play("Pop", 0);
    // No End is given, so the anime ends at 0 and the player stands at the end before its first
    // update. Loop and LoopFrame have no effect: the time stays 0 and the event at frame 0 fires
    // once, not on each update.
    EXPECT_TRUE(p.player.IsFinished());
    size_t events = 0;
    for (int i = 0; i < 3; ++i) {
        events += p.Step();
        EXPECT_EQ(p.player.GetTime(), 0.0f);
    }
    EXPECT_EQ(events, 1u);
}

TEST(SpriteFrameAnimePlayer, BlendMovesOverTheGivenFrames) {
    Played p(
        "<Bone><Bone Name=\"A\" /></Bone><Anime><Anime Name=\"Go\" End=\"20\">"
        "<Bone Name=\"A\"><Pos Frame=\"0\" Pos=\"100,0\" Intp=\"Fix\" /></Bone></Anime></Anime>");
    p.player.Play("Go", 4);
    // The single Fix key makes the anime itself a constant 100, so all movement comes from the
    // blend. After n of its 4 updates x has covered n / 4 of the way from 0, and the fifth update
    // stays at 100.
    const float want[] = {25, 50, 75, 100, 100};
    for (float x : want) {
        p.Step();
        EXPECT_FLOAT_EQ(p.X(), x);
    }
}

TEST(SpriteFrameAnimePlayer, RotationShortArcOnlyWithLoop) {
    struct Case {
        // The flag is set on the key at frame 10, where the turn ends. With it, 350 goes on to 370
        // and is at 360 halfway; without it, 350 runs down to 10 and is at 180 halfway.
        const char* loop;
        float degrees;
    } cases[] = {{"true", 0.0f}, {"false", 180.0f}};
    for (const Case& c : cases) {
        Played p(std::string("<Bone><Bone Name=\"A\" /></Bone><Anime><Anime Name=\"Turn\" End=\"10\">"
                             "<Bone Name=\"A\"><Rot Frame=\"0\" Rot=\"350\" /><Rot Frame=\"10\" Rot=\"10\" Loop=\"") +
                 c.loop + "\" /></Bone></Anime></Anime>");
        p.player.Play("Turn", 0);
        // Six updates evaluate frames 0 to 5, which ends halfway through the turn.
        for (int i = 0; i <= 5; ++i) {
            p.Step();
        }
        // 0 and a whole turn are the same direction.
        float r = std::fmod(p.Rot() / Tolm::kDegreeToRadian + 360.0f, 360.0f);
        // Rounding can leave the angle just below a whole turn. Here 359.995 becomes -0.005, which
        // is near the expected 0.
        if (r > 359.9f) {
            r -= 360.0f;
        }
        EXPECT_NEAR(r, c.degrees, 0.01f) << c.loop;
    }
}

TEST(SpriteFrameAnimePlayer, InterpolationKinds) {
    Played p(
        "<Bone><Bone Name=\"A\" /></Bone><Anime><Anime Name=\"M\" End=\"40\"><Bone Name=\"A\">"
        "<Pos Frame=\"0\" Pos=\"0,0\" Intp=\"Curve\" />"    // no key before: lerps
        "<Pos Frame=\"10\" Pos=\"10,0\" Intp=\"Curve\" />"  // both neighbours: Catmull-Rom
        "<Pos Frame=\"20\" Pos=\"40,0\" Intp=\"Fix\" />"
        "<Pos Frame=\"30\" Pos=\"50,0\" /></Bone></Anime></Anime>");
    p.player.Play("M", 0);
    // The kind belongs to the key a stretch starts from: Fix at frame 20 holds 40 until the key at
    // 30. Rows must ascend, because the player is only stepped forward between them.
    struct Row {
        int frame;
        float x;
    } rows[] = {
        {0, 0.0f},   {5, 5.0f},   {15, Tolm::CatmullRom(0, 10, 40, 50, 0.5f)}, {20, 40.0f}, {25, 40.0f},  // held
        {30, 50.0f}, {35, 50.0f},  // past the last key
    };
    int frame = 0;
    for (const Row& r : rows) {
        // Steps until the row's frame itself has been evaluated, which takes one update more than
        // its number.
        while (frame <= r.frame) {
            p.Step();
            ++frame;
        }
        EXPECT_FLOAT_EQ(p.X(), r.x) << r.frame;
    }
}

TEST(SpriteFrameAnimePlayer, IndexStepsEveryInterval) {
    Played p(
        "<Bone><Bone Name=\"A\" /></Bone><Anime><Anime Name=\"Cells\" End=\"30\"><Bone Name=\"A\">"
        "<Index Frame=\"10\" Index=\"2\" Step=\"3\" Interval=\"4\" /></Bone></Anime></Anime>");
    p.player.Play("Cells", 0);
    // Read on use: after n updates the player stands at frame n.
    struct {
        // From the key at 10 the index is 2 + 3 * ((frame - 10) / 4) in whole numbers: frame 13
        // still gives 2, 14 gives 5 and 18 gives 8. Before the key it is 0.
        int frame, index;
    } rows[] = {{9, 0}, {10, 2}, {13, 2}, {14, 5}, {17, 5}, {18, 8}};
    int frame = 0;
    for (const auto& r : rows) {
        // Strictly less, unlike the loop for positions: the index is read for the frame stood on,
        // not for the one last evaluated.
        while (frame < r.frame) {
            p.Step();
            ++frame;
        }
        EXPECT_EQ(p.player.GetFrame(), r.frame);
        EXPECT_EQ(p.player.GetIndex(0), r.index) << r.frame;
    }
}

TEST(SpriteFrameAnimePlayer, HeldIndexFollowsAnotherAnimeAndTheLoopJump) {
    // Both animes hold their cell over the same frames with the same cursor: what was worked
    // out for one must not answer for the other, nor for the frames after a jump back.
    Played p(
        "<Bone><Bone Name=\"A\" /></Bone><Anime>"
        "<Anime Name=\"One\" End=\"20\" Loop=\"true\"><Bone Name=\"A\">"
        "<Index Frame=\"0\" Index=\"1\" Step=\"1\" Interval=\"8\" /></Bone></Anime>"
        "<Anime Name=\"Two\" End=\"20\"><Bone Name=\"A\">"
        "<Index Frame=\"0\" Index=\"7\" Step=\"1\" Interval=\"8\" /></Bone></Anime></Anime>");
    p.player.Play("One", 0);
    p.Step();
    EXPECT_EQ(p.player.GetIndex(0), 1);
    // Both anime stand at frame 1 when asked, so a value remembered by frame and key position
    // alone would return 1 here instead of 7.
    p.player.Play("Two", 0);
    p.Step();
    EXPECT_EQ(p.player.GetIndex(0), 7);
    p.player.Play("One", 0);
    // Frames 0..19, then the jump to 0: the index of frame 18 must not stand at frame 1.
    for (int i = 0; i < 18; ++i) {
        p.Step();
    }
    // At frame 18 two whole intervals of 8 have passed, so the index is 1 + 2 = 3.
    EXPECT_EQ(p.player.GetFrame(), 18);
    EXPECT_EQ(p.player.GetIndex(0), 3);
    // These three updates go from 18 to 19, from 19 over the end to 0, and then to 1, where no
    // interval has passed and the index is 1 again.
    for (int i = 0; i < 3; ++i) {
        p.Step();
    }
    EXPECT_EQ(p.player.GetFrame(), 1);
    EXPECT_EQ(p.player.GetIndex(0), 1);
    p.player.Reset();
    // Without an anime there is no key to read, so the index falls back to 0.
    EXPECT_EQ(p.player.GetIndex(0), 0);
}

TEST(SpriteFrameAnimePlayer, PieceAndTextOnceReached) {
    Played p(
        "<Bone><Bone Name=\"A\" /></Bone><Anime><Anime Name=\"T\" End=\"9\"><Bone Name=\"A\">"
        "<Piece Frame=\"3\" Piece=\"Lit\" /><Text Frame=\"2\" Text=\"Go\" /></Bone></Anime></Anime>");
    p.player.Play("T", 0);
    // Nothing is reached at frame 0, so the piece is the zero key and the text is null. Callers
    // have to expect both before the first key.
    EXPECT_TRUE(p.player.GetPiece(0).IsZero());
    EXPECT_EQ(p.player.GetText(0), nullptr);
    // Three updates bring the player to frame 3. The piece key there already counts, although only
    // frames 0 to 2 have been evaluated.
    for (int i = 0; i < 3; ++i) {
        p.Step();
    }
    EXPECT_EQ(p.player.GetFrame(), 3);
    EXPECT_EQ(p.player.GetPiece(0), NameKey("Lit"));
    ASSERT_NE(p.player.GetText(0), nullptr);
    EXPECT_EQ(*p.player.GetText(0), "Go");
}

TEST(SpriteFrameAnimePlayer, ColourWithAlphaChannel) {
    Played p(
        "<Bone><Bone Name=\"A\" Color=\"10,20,30,200\" /><Bone Name=\"B\" /></Bone>"
        "<Anime><Anime Name=\"C\" End=\"5\"><Bone Name=\"A\"><Pos Frame=\"0\" /></Bone>"
        "<Bone Name=\"B\"><Color Frame=\"0\" Color=\"255,0,0,128\" /><Alpha Frame=\"0\" Alpha=\"128\" />"
        "</Bone></Anime></Anime>");
    p.player.Play("C", 0);
    p.Step();
    EXPECT_EQ(p.player.GetColor(0), Tolm::Color::FromRGBA(10, 20, 30, 200));  // no Alpha keys: 255
    // The alpha of the colour key and the Alpha channel are multiplied: 128 * 128 / 255 is 64.25,
    // stored as 64.
    EXPECT_EQ(p.player.GetColor(1), Tolm::Color::FromRGBA(255, 0, 0, 64));
}

TEST(SpriteFrameAnimePlayer, BoneWithoutKeysInTheNextAnimeKeepsItsTransform) {
    Played p(
        "<Bone><Bone Name=\"A\" Color=\"1,2,3,4\" /></Bone><Anime>"
        "<Anime Name=\"A\" End=\"3\"><Bone Name=\"A\"><Pos Frame=\"0\" Pos=\"7,8\" /><Rot Frame=\"0\" Rot=\"45\" />"
        "<Color Frame=\"0\" Color=\"9,9,9,9\" /></Bone></Anime>"
        "<Anime Name=\"B\" End=\"3\" /></Anime>");
    p.player.Play("A", 0);
    p.Step();
    EXPECT_EQ(p.player.GetColor(0), Tolm::Color::FromRGBA(9, 9, 9, 9));
    // The second anime has no keys for the bone. Position and rotation keep what the first one
    // left, while the colour returns to the one the bone itself was declared with.
    p.player.Play("B", 0);
    p.Step();
    EXPECT_EQ(p.X(), 7.0f);
    EXPECT_NEAR(p.Rot(), 45 * Tolm::kDegreeToRadian, 1e-6f);
    EXPECT_EQ(p.player.GetColor(0), Tolm::Color::FromRGBA(1, 2, 3, 4));
}

TEST(SpriteFrameAnimePlayer, EventsExpectAscendingFrames) {
    struct Case {
        const char* first;
        const char* second;
        // Listed in ascending order, both events fire. Listed as 20 then 10, only the one at frame
        // 10 fires and the one at 20 is lost, so files must list events by rising frame.
        std::vector<int> fired;  // frames at which something fired
    } cases[] = {{"10", "20", {10, 20}}, {"20", "10", {10}}};
    for (const Case& c : cases) {
        Played p(std::string("<Bone><Bone Name=\"A\" /></Bone><Anime><Anime Name=\"E\" End=\"30\"><Bone Name=\"A\">") +
                 "<Notify Frame=\"" + c.first + "\" /><Notify Frame=\"" + c.second + "\" /></Bone></Anime></Anime>");
        p.player.Play("E", 0);
        std::vector<int> fired;
        // The step made at f evaluates frame f, so f can be recorded directly as the frame of the
        // event.
        for (int f = 0; f <= 30; ++f) {
            if (p.Step() > 0) {
                fired.push_back(f);
            }
        }
        EXPECT_EQ(fired, c.fired) << c.first << " then " << c.second;
    }
}

TEST(SpriteFrameAnimePlayer, PauseUnknownNameAndReset) {
    Played p(Ramp(false));
    p.player.Play("Run", 0);
    p.Step();
    p.Step();
    p.player.SetPause(true);
    p.Step();
    // The two steps before the pause evaluated frames 0 and 1 and left the time at 2. The paused
    // step changes neither value.
    EXPECT_EQ(p.X(), 1.0f);
    EXPECT_EQ(p.player.GetTime(), 2.0f);
    p.player.Play("Run", 0);  // clears the pause, starts over
    EXPECT_FALSE(p.player.IsPaused());
    p.Step();
    EXPECT_EQ(p.X(), 0.0f);
    // An unknown name does not leave the old anime running: the player ends up with none. Having
    // no anime does not count as finished, so waiting for the end after a wrong name would not
    // return.
    p.player.Play("Nope", 0);
    EXPECT_EQ(p.player.GetAnime(), nullptr);
    EXPECT_FALSE(p.player.IsFinished());
    p.Step();
    EXPECT_EQ(p.X(), 0.0f);  // values kept
    p.player.Play("Run", 0);
    // Reset drops the name along with the anime, so nothing tells afterwards what was played.
    p.player.Reset();
    EXPECT_EQ(p.player.GetAnime(), nullptr);
    EXPECT_TRUE(p.player.GetAnimeName().IsZero());
}

}  // namespace

namespace {

TEST(SpriteFrameAnimePlayer, LoopFrameBeyondEveryKeyHoldsTheLastKey) {
    // The jump lands past the int range of frames: cursors stay on the last key.
    Played p(
        "<Bone><Bone Name=\"A\" /></Bone><Anime><Anime Name=\"Far\" End=\"5\" Loop=\"true\" "
        "LoopFrame=\"99999999999\"><Bone Name=\"A\"><Pos Frame=\"0\" Pos=\"1,0\" /><Pos Frame=\"5\" Pos=\"7,0\" />"
        "</Bone></Anime></Anime>");
    p.player.Play("Far", 0);
    // Five updates play frames 0 to 4 and the next ones run after the jump. The loop frame is far
    // above 2147483647, and C++ leaves converting such a float to int undefined, so the key search
    // must not depend on that conversion.
    for (int i = 0; i < 10; ++i) {
        p.Step();
    }
    EXPECT_EQ(p.X(), 7.0f);
    // The bone has no index keys, so the answer must stay 0 even at such a time.
    EXPECT_EQ(p.player.GetIndex(0), 0);
}

// Kept poses are made on first use, stay while any player plays the anime and go with the last; an
// anime past the budget keeps none and still plays the same values.
TEST(SpriteFrameAnimePlayer, KeptPosesAreBoundedAndGoWithTheLastPlayer) {
    // In both anime x equals the frame number, so kept and freshly computed poses can be checked
    // with the same arithmetic. Only the length differs: 30 frames fit the budget, 100000 do not.
    const std::string two =
        "<Bone><Bone Name=\"A\" /></Bone><Anime><Anime Name=\"Run\" End=\"30\"><Bone Name=\"A\">"
        "<Pos Frame=\"0\" Pos=\"0,0\" /><Pos Frame=\"30\" Pos=\"30,0\" /></Bone></Anime>"
        "<Anime Name=\"Long\" End=\"100000\"><Bone Name=\"A\"><Pos Frame=\"0\" Pos=\"0,0\" />"
        "<Pos Frame=\"100000\" Pos=\"100000,0\" /></Bone></Anime></Anime>";
    Played a(two);
    // Shares the file owned by the first player's holder. Declared after it, so it is destroyed
    // first and does not outlive the file.
    SpriteFrameAnimePlayer b;
    b.Init(a.file.get());
    const SpriteFrameAnime* run = a.file->FindAnime("Run");
    const SpriteFrameAnime* longer = a.file->FindAnime("Long");
    ASSERT_NE(run, nullptr);
    ASSERT_NE(longer, nullptr);
    EXPECT_EQ(run->GetKeptBytes(), 0u);  // nothing before the first play
    a.player.Play("Run", 0);
    b.Play("Run", 0);
    a.Step();
    a.Step();
    b.Update();
    // The count is of players on the anime, and both use one set of kept poses.
    EXPECT_EQ(run->GetPlayerCount(), 2);
    EXPECT_GT(run->GetKeptBytes(), 0u);
    EXPECT_LE(run->GetKeptBytes(), SpriteFrameAnime::kMaxKeptBytes);
    EXPECT_NE(a.player.GetPose(0), nullptr);
    // Replaying must not count the same player twice: the count is 1, not 2, once this player
    // moves on to the other anime.
    a.player.Play("Run", 0);  // the same anime again keeps them
    EXPECT_GT(run->GetKeptBytes(), 0u);
    a.player.Play("Long", 0);
    EXPECT_EQ(run->GetPlayerCount(), 1);
    EXPECT_GT(run->GetKeptBytes(), 0u);
    b.Update();
    // This is the second player's second update, so it evaluates frame 1, where x is 1. It still
    // reads the kept poses after the first player has left them.
    EXPECT_EQ(b.GetPose(0)->pose.pos.x, 1.0f);
    // The last player leaves here and the kept poses go with it, so a pose pointer taken earlier
    // must not be used after this.
    b.Reset();
    EXPECT_EQ(run->GetPlayerCount(), 0);
    EXPECT_EQ(run->GetKeptBytes(), 0u);
    // Five updates on the long anime evaluate frames 0 to 4, so x ends at 4 although no pose is
    // kept.
    for (int i = 0; i < 5; ++i) {
        a.Step();
    }
    EXPECT_EQ(a.X(), 4.0f);
    EXPECT_EQ(a.player.GetPose(0), nullptr);  // past the budget: worked out every frame
    EXPECT_EQ(longer->GetKeptBytes(), 0u);
}

}  // namespace
