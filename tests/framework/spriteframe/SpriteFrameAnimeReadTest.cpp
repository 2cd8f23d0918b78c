// Reading animes: key order and replacement, End, referenced tracks, events and skipped entries.
#include <gtest/gtest.h>

#include "framework/spriteframe/SpriteFrameFile.h"
#include "tests/framework/spriteframe/SpriteFrameTestSupport.h"

namespace {

using Tolm::NameKey;

// Every test here reads the same file through a fresh object, so no test can see keys or events
// left by another one.
class AnimeRead : public ::testing::Test {
protected:
    // A fatal assert in SetUp makes the framework skip the test body, so the tests use file
    // without checking the load again.
    void SetUp() override { ASSERT_TRUE(file.Load(sftest::Fixture("Anime.xml").c_str(), assets)); }
    // Declared before file so that it is destroyed after it: the file gives its references back
    // when it goes, and the source must still exist then.
    sftest::RecordingAssets assets;
    SpriteFrameFile file;
};

TEST_F(AnimeRead, AnimesByNameFirstOneKept) {
    // Walk and Fire are the two that remain.
    EXPECT_EQ(file.GetAnimeCount(), 2u);  // the nameless one is skipped
    const SpriteFrameAnime* walk = file.FindAnime("Walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->IsLoop());
    EXPECT_EQ(walk->GetLoopFrame(), 2);
    EXPECT_EQ(walk->GetEnd(), 30);  // "10", raised to the last key
    EXPECT_EQ(walk->GetBoneCount(), 2);
    EXPECT_EQ(file.FindAnime("Run"), nullptr);
}

TEST_F(AnimeRead, KeysSortedOnePerFrame) {
    const SpriteFrameAnime* walk = file.FindAnime("Walk");
    // The count is a fatal check because the loop below indexes keys 0 to 2 and would read past
    // the end of a shorter track.
    ASSERT_EQ(walk->GetKeyCount(0, kSpriteFrameChannelPos), 3);
    // Expected keys in rising frame order, one per frame. The interpolation belongs to its key, so
    // sorting must move it together with the frame and the value.
    struct {
        int frame, intp;
        float x;
    } pos[] = {{0, kSpriteFrameIntpLerp, 1}, {20, kSpriteFrameIntpCurve, 6}, {30, kSpriteFrameIntpLerp, 7}};
    for (int i = 0; i < 3; ++i) {
        const SpriteFrameKey& k = walk->GetKey(0, kSpriteFrameChannelPos, i);
        EXPECT_EQ(k.frame, pos[i].frame) << i;
        EXPECT_EQ(k.intp, pos[i].intp) << i;
        EXPECT_EQ(k.vec.x, pos[i].x) << i;
    }
    const SpriteFrameKey& rot = walk->GetKey(0, kSpriteFrameChannelRot, 0);
    // This is -90 degrees in radians. A bone's own rotation of -90 is normalised to 4.712389
    // instead, so the two must not share one conversion.
    EXPECT_FLOAT_EQ(rot.rot, -1.5707963f);  // keys keep the sign
    EXPECT_FALSE(rot.loop);
    const SpriteFrameKey& alpha = walk->GetKey(0, kSpriteFrameChannelAlpha, 0);
    EXPECT_EQ(alpha.alpha, 64);
    EXPECT_EQ(alpha.intp, kSpriteFrameIntpLerp);  // unknown names lerp
    EXPECT_EQ(walk->GetKey(0, kSpriteFrameChannelPiece, 0).piece, NameKey("Cell"));
    EXPECT_EQ(walk->GetKey(0, kSpriteFrameChannelText, 0).text, "Hi");
    // A channel without keys answers with a count of 0, so callers can test the count before they
    // ask for a key.
    EXPECT_EQ(walk->GetKeyCount(0, kSpriteFrameChannelScale), 0);
}

TEST_F(AnimeRead, IndexKeyFields) {
    const SpriteFrameAnime* walk = file.FindAnime("Walk");
    ASSERT_EQ(walk->GetKeyCount(0, kSpriteFrameChannelIndex), 2);
    const SpriteFrameKey& a = walk->GetKey(0, kSpriteFrameChannelIndex, 0);
    EXPECT_EQ(a.index, 65535);
    EXPECT_EQ(a.step, -56);
    EXPECT_EQ(a.interval, 1);  // "0" is 1
    const SpriteFrameKey& b = walk->GetKey(0, kSpriteFrameChannelIndex, 1);
    // 256 needs nine bits: kept in eight it would turn into 0, which the lower bound of 1 checked
    // above is there to rule out.
    EXPECT_EQ(b.interval, 256);  // never wraps to a zero divisor
}

TEST_F(AnimeRead, ReferencedTrackFollowsTheTrackShiftedByItsStart) {
    const SpriteFrameAnime* walk = file.FindAnime("Walk");
    // Bone 1's keys come from the referenced track. Its two position keys stay 5 frames apart, at
    // 20 and 25, because the shift adds the same start to both.
    ASSERT_EQ(walk->GetKeyCount(1, kSpriteFrameChannelPos), 2);
    EXPECT_EQ(walk->GetKey(1, kSpriteFrameChannelPos, 0).frame, 20);
    EXPECT_EQ(walk->GetKey(1, kSpriteFrameChannelPos, 1).frame, 25);
    EXPECT_EQ(walk->GetKey(1, kSpriteFrameChannelPos, 1).vec.y, 5.0f);
    EXPECT_EQ(walk->GetKey(1, kSpriteFrameChannelScale, 0).vec, (Tolm::Vec2{1, 1}));
    // The track's events, the copies', then the second track's, in reading order.
    const auto& events = walk->GetEvents(1);
    // Events are not sorted by frame as keys are: the expected frames run 2, 0, 3. Code that walks
    // this list cannot stop at the first event later than the current frame.
    ASSERT_EQ(events.size(), 3u);
    struct {
        int kind, frame;
        NameKey name;
    } want[] = {{kSpriteFrameEventNotify, 2, "Go"},
                {kSpriteFrameEventNotify, 0, "NoFrame"},  // no "Frame" to shift
                {kSpriteFrameEventErase, 3, "Spark"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].kind, want[i].kind) << i;
        EXPECT_EQ(events[i].frame, want[i].frame) << i;
        EXPECT_EQ(events[i].name, want[i].name) << i;
    }
    // The three events belong to bone 1 alone, so none may turn up on its neighbour.
    EXPECT_TRUE(walk->GetEvents(0).empty());
}

TEST_F(AnimeRead, EventPayloadsAndEndFromEvents) {
    const SpriteFrameAnime* fire = file.FindAnime("Fire");
    ASSERT_NE(fire, nullptr);
    // The end comes from the events here, so an anime whose keys stop early still runs long enough
    // to reach its last event.
    EXPECT_EQ(fire->GetEnd(), 8);
    // Bone 0 keeps its place without having any keys, which is why bone 1 is still found at index
    // 1.
    EXPECT_FALSE(fire->HasKeys(0));
    EXPECT_TRUE(fire->HasKeys(1));
    const auto& events = fire->GetEvents(1);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, kSpriteFrameEventEffect);
    EXPECT_EQ(events[0].effect.effect, NameKey("Flash"));
    EXPECT_TRUE(events[0].effect.attach);
    EXPECT_EQ(events[1].kind, kSpriteFrameEventSound);
    EXPECT_EQ(events[1].sound.sound, NameKey("Shot"));
    EXPECT_EQ(events[1].sound.vol, 0.5f);
    EXPECT_EQ(events[2].kind, kSpriteFrameEventAnime);
    EXPECT_EQ(events[2].name, NameKey("Mode"));
    EXPECT_EQ(events[2].value, NameKey("Hot"));
    // An event carries only the name. The file must hold the effect and the sound under that same
    // name, or the lookup at play time would find nothing.
    EXPECT_NE(file.FindEffect("Flash"), nullptr);
    EXPECT_NE(file.FindSound("Shot"), nullptr);
    EXPECT_EQ(fire->GetKey(1, kSpriteFrameChannelColor, 0).color, Tolm::kColorWhite);
}

}  // namespace
