// Sprite-frame instances: bone transforms, by-name access and defaults, anime state, attachments.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/View.h"
#include "engine/graphics/ViewManager.h"
#include "engine/math/Angle.h"
#include "engine/system/System.h"
#include "framework/app/EngineOnRecording.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "framework/spriteframe/SpriteFrameAnime.h"
#include "framework/spriteframe/SpriteFrameBone.h"
#include "framework/spriteframe/SpriteFrameBoneFrame.h"
#include "tests/framework/spriteframe/SpriteFrameFakeHosts.h"
#include "tests/framework/spriteframe/SpriteFrameTestSupport.h"

namespace {

using Tolm::Matrix;
using Tolm::NameKey;
using Tolm::Vec2;

// Runs sprite-frame instances on records given as text, mostly without drawing to a screen, and
// checks the state they report. Init builds the bone matrices, setters rebuild them at once, and
// Update applies the root matrix and steps the selected anime, so many checks need no Update
// before them. Poses an anime has computed are kept with the file's SpriteFrameAnime, while an
// instance holds its own current values. The Gun tests replace effects and sounds with fake hosts
// that record what bones start, move, mute, end or kill. Positions are compared to a thousandth,
// since turned bones pass through sine and cosine.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// The two children have the same offset and differ only in DirType, so a difference between them
// comes from that alone. Angles are degrees in a record but radians in the setters.
const char* kArm =
    "<Bone><Bone Name=\"Root\" Pos=\"100,50\" Rot=\"90\">"
    "<Bone Name=\"Rel\" Pos=\"0,10\" /><Bone Name=\"Fix\" Pos=\"0,10\" DirType=\"Fix\" /></Bone></Bone>";

TEST(SpriteFrame, RelBonesTurnWithTheParentFixBonesOnlyFollowIt) {
    auto file = sftest::FileFromText(kArm);
    SpriteFrame sf;
    // No Update comes before the checks: the matrices must be complete after Init. Rel's 0,10
    // turns into -10,0 and lands at 90,50, while Fix's stays as it is and lands at 100,60.
    sf.Init(file.get());
    // Rotation by 90 turns (0, 1) into (-1, 0).
    ExpectNear(sf.GetBoneMatrix("Rel")->GetTranslation(), {90, 50});
    ExpectNear(sf.GetBoneMatrix("Fix")->GetTranslation(), {100, 60});
    EXPECT_NEAR(sf.GetBoneMatrix("Fix")->m00, 1.0f, 1e-6f);  // own orientation kept
    // The root matrix stands above the top bones, so its shift of 5,5 reaches both children
    // whatever their DirType.
    Matrix root = Matrix::Translation(5, 5);
    sf.Update(&root);
    ExpectNear(sf.GetBoneMatrix("Rel")->GetTranslation(), {95, 55});
    ExpectNear(sf.GetBoneMatrix("Fix")->GetTranslation(), {105, 65});
}

TEST(SpriteFrame, SettersRebuildAndPropagateUntilAnAnimeOverwrites) {
    auto file = sftest::FileFromText(std::string(kArm) +
                                     "<Anime><Anime Name=\"Hold\" End=\"9\"><Bone Name=\"Root\">"
                                     "<Pos Frame=\"0\" Pos=\"1,2\" /></Bone></Anime></Anime>");
    SpriteFrame sf;
    sf.Init(file.get());
    sf.SetBonePosition("Root", 0, 0);
    sf.SetBoneRotation("Root", 0);
    // With no offset, no turn and a scale of 2 on Root, Rel's 0,10 ends at 0,20. Its local matrix
    // holds only its own values and so keeps 0,10.
    sf.SetBoneScale("Root", 2, 2);
    ExpectNear(sf.GetBoneMatrix("Rel")->GetTranslation(), {0, 20});
    ExpectNear(sf.GetBoneLocalMatrix("Rel")->GetTranslation(), {0, 10});
    sf.Update(nullptr);  // no anime selected: nothing moves
    ExpectNear(sf.GetBoneMatrix("Rel")->GetTranslation(), {0, 20});
    // Hold has a Pos channel for Root, so its frame replaces the position set by hand.
    sf.Play("Hold");
    sf.Update(nullptr);
    ExpectNear(sf.GetBoneMatrix("Root")->GetTranslation(), {1, 2});
}

// Leaving an anime may free its kept poses: the bones hold on to the matrices they had.
TEST(SpriteFrame, BonesKeepTheirPoseWhenTheAnimeIsLeft) {
    auto file = sftest::FileFromText(std::string(kArm) +
                                     "<Anime><Anime Name=\"Turn\" End=\"9\"><Bone Name=\"Root\">"
                                     "<Rot Frame=\"0\" Rot=\"0\" /><Rot Frame=\"9\" Rot=\"90\" /></Bone></Anime>"
                                     "<Anime Name=\"Other\" End=\"9\"><Bone Name=\"Rel\"><Pos Frame=\"0\" "
                                     "Pos=\"3,3\" /></Bone></Anime></Anime>");
    const SpriteFrameAnime* turn = file->FindAnime("Turn");
    // The two ways out of an anime: playing another one, and resetting. Each pass has its own
    // instance, so no earlier player still holds poses of Turn when the bytes are read.
    for (bool reset : {false, true}) {
        SpriteFrame sf;
        sf.Init(file.get());
        sf.Play("Turn");
        for (int i = 0; i < 4; ++i) {
            sf.Update(nullptr);
        }
        // Without kept poses there would be nothing to free, and the checks below would pass
        // without testing anything.
        ASSERT_GT(turn->GetKeptBytes(), 0u);
        // A copy, not the pointer: it has to keep the values from before the anime is left.
        const Matrix local = *sf.GetBoneLocalMatrix("Root");
        if (reset) {
            // After a reset only the freeing of the poses is checked.
            sf.ResetAnime();
            EXPECT_EQ(turn->GetKeptBytes(), 0u);
            continue;
        }
        sf.Play("Other");
        EXPECT_EQ(turn->GetKeptBytes(), 0u);
        // Memory the freed poses held, taken again and scribbled over.
        std::vector<Matrix> scribble(64, Matrix::Translation(-7, -7));
        EXPECT_EQ(0, std::memcmp(&local, sf.GetBoneLocalMatrix("Root"), sizeof(Matrix)));
        // Only Rel is moved, so Root's local matrix must stay the same to the last bit.
        sf.SetBonePosition("Rel", 1, 1);  // a setter after the leave rebuilds from the held values
        EXPECT_EQ(0, std::memcmp(&local, sf.GetBoneLocalMatrix("Root"), sizeof(Matrix)));
    }
}

// A bone moved by hand after an anime frame keeps the frame's other two values, not the record's.
TEST(SpriteFrame, HandSettersAfterAnAnimeFrameKeepItsOtherValues) {
    // Root's own record gives no Pos, Rot or Scale. A setter that fell back to the record would
    // lose the turn, and m01 would be 0 where the position case wants 2.
    auto file = sftest::FileFromText(
        "<Bone><Bone Name=\"Root\" /></Bone><Anime><Anime Name=\"Pose\" End=\"9\"><Bone Name=\"Root\">"
        "<Pos Frame=\"0\" Pos=\"3,4\" /><Rot Frame=\"0\" Rot=\"90\" /><Scale Frame=\"0\" Scale=\"2,0.5\" />"
        "</Bone></Anime></Anime>");
    struct Case {
        const char* what;
        void (*set)(SpriteFrame&);
        Vec2 translation;
        float m01;  // scale.x x sin(rot)
        float m10;  // scale.y x -sin(rot)
    };
    // Each case changes one value and keeps two of 3,4, 90 degrees and 2,0.5. A turn of -90 makes
    // the sine -1, so m01 is 2 x -1 = -2 and m10 is 0.5 x 1 = 0.5. The scale case keeps the sine
    // at 1 and gives 1 and -3.
    const Case cases[] = {
        {"position", [](SpriteFrame& sf) { sf.SetBonePosition("Root", -1, 7); }, {-1, 7}, 2.0f, -0.5f},
        {"rotation", [](SpriteFrame& sf) { sf.SetBoneRotation("Root", -Tolm::kPiHalf); }, {3, 4}, -2.0f, 0.5f},
        {"scale", [](SpriteFrame& sf) { sf.SetBoneScale("Root", 1, 3); }, {3, 4}, 1.0f, -3.0f},
    };
    for (const Case& c : cases) {
        SpriteFrame sf;
        sf.Init(file.get());
        sf.Play("Pose");
        // The second frame reads the pose the first one kept.
        sf.Update(nullptr);
        sf.Update(nullptr);
        c.set(sf);
        const Matrix& local = *sf.GetBoneLocalMatrix("Root");
        ExpectNear(local.GetTranslation(), c.translation);
        EXPECT_NEAR(local.m01, c.m01, 1e-5f) << c.what;
        EXPECT_NEAR(local.m10, c.m10, 1e-5f) << c.what;
    }
}

TEST(SpriteFrame, UnknownNamesAndEmptyInstancesGiveDefaults) {
    auto file = sftest::FileFromText(kArm);
    // Never given a file, so the queries have no bones to look through. They must give the same
    // defaults as an unknown name in a loaded file.
    SpriteFrame empty;
    SpriteFrame sf;
    sf.Init(file.get());
    for (SpriteFrame* s : {&empty, &sf}) {
        EXPECT_EQ(s->GetBoneMatrix("None"), nullptr);
        EXPECT_EQ(s->GetBoneLocalMatrix("None"), nullptr);
        EXPECT_EQ(s->GetBoneText("None"), "");
        EXPECT_EQ(s->GetBoneColor("None"), Tolm::kColorBlack);
        EXPECT_EQ(s->GetBoneRect("None"), Tolm::Rect{});
        EXPECT_EQ(s->GetBoneBounds("None"), Tolm::Rect{});
        EXPECT_EQ(s->GetBoneTextBounds("None", 3), Tolm::Rect{});
        // Setters on an unknown name must pass without effect, as must the later Play, Update and
        // Draw.
        s->SetBonePosition("None", 1, 1);
        s->SetBoneText("None", "x");
        // A file without animes counts as finished and looping. One that has animes with none
        // selected gives false for both, as the next test shows.
        EXPECT_TRUE(s->IsAnimeFinished());  // no player
        EXPECT_TRUE(s->IsAnimeLoop());
        EXPECT_FALSE(s->HasCurrentAnime());
        EXPECT_TRUE(s->GetAnimeName().IsZero());
        s->Play("Any");
        s->Update(nullptr);
        s->Draw();
    }
    EXPECT_EQ(empty.GetBounds(), Tolm::Rect{});
    EXPECT_EQ(sf.GetBoneText("Root"), "");  // not a Font bone
}

TEST(SpriteFrame, AnimeStateQueries) {
    auto file =
        sftest::FileFromText(std::string(kArm) + "<Anime><Anime Name=\"Spin\" End=\"2\" Loop=\"true\" /></Anime>");
    SpriteFrame sf;
    sf.Init(file.get());
    EXPECT_FALSE(sf.HasCurrentAnime());
    // Nothing is selected yet, but the file has an anime.
    EXPECT_FALSE(sf.IsAnimeFinished());
    EXPECT_TRUE(sf.HasAnime("Spin"));
    EXPECT_FALSE(sf.HasAnime("Walk"));
    sf.Play("Spin");
    EXPECT_TRUE(sf.IsAnimeLoop());
    EXPECT_EQ(sf.GetAnimeName(), NameKey("Spin"));
    sf.Update(nullptr);
    sf.Update(nullptr);
    // With End at 2, two updates reach the end. A looping anime reports it too, so finished does
    // not mean stopped.
    EXPECT_TRUE(sf.IsAnimeFinished());
    // Asking for an anime the file lacks is not ignored: it drops the current one.
    sf.Play("Walk");
    EXPECT_FALSE(sf.HasCurrentAnime());
    EXPECT_TRUE(sf.GetAnimeName().IsZero());  // deselected, not the last one
    EXPECT_FALSE(sf.IsAnimeFinished());
    EXPECT_FALSE(sf.IsAnimeLoop());
}

TEST(SpriteFrame, LocalAngleInTheParentsFrame) {
    auto file = sftest::FileFromText(kArm);
    SpriteFrame sf;
    sf.Init(file.get());
    // The angle is given in world terms and comes back relative to the bone's parent. Rel's parent
    // Root is already turned by 90 degrees, so 90 becomes 0. Root has only the identity above it,
    // and an unknown bone has no parent to undo, so both return the angle unchanged.
    const float quarter = 90 * Tolm::kDegreeToRadian;
    EXPECT_NEAR(sf.GetBoneLocalAngle("Rel", quarter), 0.0f, 1e-4f);      // parent turned 90
    EXPECT_NEAR(sf.GetBoneLocalAngle("Root", quarter), quarter, 1e-4f);  // root is identity
    EXPECT_NEAR(sf.GetBoneLocalAngle("None", quarter), quarter, 1e-4f);
    Matrix flat = Matrix::Scaling(0, 0);  // cannot be inverted: identity stands in
    SpriteFrame flattened;
    flattened.Init(file.get(), flat);
    EXPECT_NEAR(flattened.GetBoneLocalAngle("Root", quarter), quarter, 1e-4f);
}

TEST(SpriteFrame, ColourIsFactorTimesInstanceTimesBase) {
    auto file = sftest::FileFromText("<Bone><Bone Name=\"A\" Color=\"255,128,0,255\" /></Bone>");
    SpriteFrame sf;
    sf.Init(file.get());
    // In each channel at most one of the three factors is not 255, so the product is exact: red
    // gets 128 from the bone's factor, green 128 and blue 0 from the record, alpha 128 from the
    // instance. The getter returns this product, not the factor that was set.
    sf.SetColor(Tolm::Color::FromRGBA(255, 255, 255, 128));
    sf.SetBoneColor("A", Tolm::Color::FromRGBA(128, 255, 255, 255));
    EXPECT_EQ(sf.GetBoneColor("A"), Tolm::Color::FromRGBA(128, 128, 0, 128));
}

TEST(SpriteFrame, CollideEntryOfTheFileWins) {
    auto file = sftest::FileFromText(
        "<Bone><Bone Name=\"Hull\" /><Bone Name=\"Gun\" /></Bone>"
        "<Collide><Empty Bone=\"Hull\" /></Collide>");
    SpriteFrame sf;
    sf.Init(file.get());
    EXPECT_TRUE(sf.HasCollide());
    // Bones are numbered in the order of the record. Hull is Empty by its entry, while Gun has no
    // entry and comes to the same kind by falling through bounds and radius.
    EXPECT_EQ(sf.GetBoneCollide(0).kind, kSpriteFrameCollideEmpty);
    EXPECT_EQ(sf.GetBoneCollide(1).kind, kSpriteFrameCollideEmpty);  // no bounds, no radius
    EXPECT_EQ(sf.GetBoneName(1), NameKey("Gun"));
}

// A bone with its own effect and sound, and an anime whose events start, attach and erase.
const char* kGun =
    "<Bone><Bone Name=\"Gun\" Pos=\"512,0\">"
    "<Effect Path=\"Glow.xml\" Pos=\"4,0\" />"
    "<Sound Path=\"Hum.wav\" Pan=\"true\" Vol=\"0.5\" /></Bone></Bone>"
    "<Anime><Anime Name=\"Fire\" End=\"4\" Loop=\"true\"><Bone Name=\"Gun\">"
    "<Effect Frame=\"1\" Path=\"Smoke.xml\" Attach=\"true\" Resident=\"true\" />"
    "<Effect Frame=\"1\" Path=\"Spark.xml\" Attach=\"true\" />"
    "<Sound Frame=\"2\" Path=\"Buzz.wav\" Loop=\"true\" />"
    "<Sound Frame=\"2\" Path=\"Bang.wav\" />"
    "<Erase Frame=\"3\" Name=\"Smoke\" />"
    "</Bone></Anime>"
    "<Anime Name=\"Quiet\" End=\"9\"><Bone Name=\"Gun\">"
    "<Sound Frame=\"0\" Path=\"Buzz.wav\" Loop=\"true\" /><Erase Frame=\"2\" Name=\"Buzz\" /></Bone></Anime>"
    "</Anime>";

// Member order matters: the hosts and services are built before the file and instance that use
// them, and destroyed after them, since a dying instance still kills its effects and stops its
// sounds. The instance is held by pointer so that a test can destroy it early.
struct GunTest : ::testing::Test {
    sftest::RecordingAssets assets;
    sftest::FakeEffectHost effects;
    sftest::FakeSoundHost sounds;
    ResourceServices services = sftest::HostServices(effects, sounds);
    std::unique_ptr<SpriteFrameFile> file = sftest::FileFromText(kGun, &assets, &services);
    std::unique_ptr<SpriteFrame> sf = std::make_unique<SpriteFrame>();
    // Init already starts the bone's own Glow and Hum, so each count in these tests includes them.
    void SetUp() override { sf->Init(file.get()); }
    // Draws after each update as well, because Draw is the step that brings the pan up to date.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            sf->Update(nullptr);
            sf->Draw();
        }
    }
};

TEST_F(GunTest, ResidentEffectAndSoundStartAtInitAndFollowTheBone) {
    ASSERT_EQ(effects.live.size(), 1u);
    // The bone's 512 plus the effect's own offset of 4.
    ExpectNear(effects.live.front()->matrix.GetTranslation(), {516, 0});
    ASSERT_EQ(sounds.live.size(), 1u);
    EXPECT_TRUE(sounds.live.front()->loop);  // resident sounds always loop
    EXPECT_EQ(sounds.live.front()->volume, 0.5f);
    Matrix root = Matrix::Translation(0, 30);
    sf->Update(&root);
    ExpectNear(effects.live.front()->matrix.GetTranslation(), {516, 30});
}

TEST_F(GunTest, PanFollowsTheBoneAcrossTheWindow) {
    struct {
        // The pan is x / 512 - 1, so 0 is hard left, 512 the middle and 1024 hard right. Moving
        // the bone alone is not enough: the value is read after a Draw.
        float x, pan;
    } rows[] = {{0, -1}, {512, 0}, {1024, 1}};
    for (const auto& r : rows) {
        sf->SetBonePosition("Gun", r.x, 0);
        sf->Draw();
        EXPECT_FLOAT_EQ(sounds.live.front()->pan, r.pan) << r.x;
    }
}

// The pan is the bone's place on the screen: through the main view's camera for a bone
// drawn in the world, as it stands for one drawn in screen space.
TEST_F(GunTest, PanFollowsTheBoneOnTheScreen) {
    testsupport::TempDir dir;
    // The camera belongs to the main view, which exists only while the engine runs.
    ASSERT_TRUE(frameworktest::StartEngine(dir / "Log.txt"));
    Tolm::MainView* view = Tolm::System::GetGraphics()->GetViewManager()->GetMainView();
    view->SetCamera(Matrix::Translation(-3000, 0));
    struct {
        Tolm::DrawMatrixModifier* modifier;
        float x, pan;
    } rows[] = {{nullptr, 3512, 0},
                {nullptr, 3000, -1},
                {nullptr, 4024, 1},
                {nullptr, 512, -1},
                {Tolm::GetIdentityModifier(), 512, 0},
                {Tolm::GetIdentityModifier(), 768, 0.5f},
                {Tolm::GetIdentityModifier(), 3512, 1}};
    for (const auto& r : rows) {
        sf->SetMatrixModifier(r.modifier);
        sf->SetBonePosition("Gun", r.x, 0);
        sf->Draw();
        EXPECT_FLOAT_EQ(sounds.live.front()->pan, r.pan) << r.x;
    }
    // The instance is a member of the fixture and would outlive the engine, so it is destroyed
    // before the engine stops.
    sf.reset();
    frameworktest::StopEngine();
}

TEST_F(GunTest, ResidentEventEffectStartsOnceWhileItLives) {
    sf->Play("Fire");
    Frames(2);  // frame 1: Smoke (resident) and Spark
    // Glow from Init, then Smoke and Spark.
    EXPECT_EQ(effects.created, 3);
    sf->Update(nullptr);  // frame 2
    sf->Update(nullptr);  // frame 3: Erase Smoke ends it
    EXPECT_EQ(effects.ended, 1);
    sf->Update(nullptr);  // loop to 0
    // The second pass over frame 1 adds Smoke and Spark again, 3 + 2 = 5. Smoke can start because
    // its erased predecessor no longer counts as alive.
    sf->Update(nullptr);  // frame 1 again: Smoke starts anew (the erased one was dropped)
    EXPECT_EQ(effects.created, 5);
    // A resident one still alive is not started twice.
    sf->Update(nullptr);
    sf->Update(nullptr);
    EXPECT_EQ(effects.created, 5);
}

TEST_F(GunTest, EraseStopsALoopingEventSoundPlayAloneLetsItGo) {
    sf->Play("Fire");
    Frames(3);  // frame 2: Buzz loops (tracked), Bang plays once (untracked)
    // Hum from Init, then Buzz and Bang in the order of the record, so the second entry is Buzz.
    ASSERT_EQ(sounds.live.size(), 3u);
    sftest::FakeSound* first = std::next(sounds.live.begin())->get();
    EXPECT_TRUE(first->loop);
    sf->Play("Quiet");  // lets the first Buzz go without stopping it
    Frames(1);          // frame 0: a second Buzz, tracked
    sftest::FakeSound* second = sounds.live.back().get();
    // Erase goes by name and both sounds are called Buzz, but it reaches only the one the bone
    // still tracks. The first was let go by Play and keeps sounding.
    Frames(2);  // frame 2: Erase
    EXPECT_TRUE(second->stopped);
    EXPECT_FALSE(first->stopped);
}

TEST_F(GunTest, PlayEndsEventEffectsButKeepsResidentOnes) {
    sf->Play("Fire");
    Frames(2);
    EXPECT_EQ(sf->GetBone(0)->GetEffectCount(), 3u);  // own Glow, Smoke, Spark
    // Playing the anime that is already running counts as a new start: Spark belongs to the old
    // run and is ended, while Glow and the resident Smoke stay.
    sf->Play("Fire");
    EXPECT_EQ(effects.ended, 1);  // Spark
    EXPECT_EQ(sf->GetBone(0)->GetEffectCount(), 2u);
}

TEST_F(GunTest, VisibilityAndPauseReachAttachments) {
    sf->SetVisible(false);
    EXPECT_FALSE(effects.live.front()->visible);
    // Sounds have no visibility, so hiding mutes them. They are not stopped and can come back.
    EXPECT_TRUE(sounds.live.front()->muted);
    sf->SetVisible(true);
    // The instance is visible again here, so this checks the bone's own flag by itself.
    sf->SetBoneVisible("Gun", false);
    EXPECT_FALSE(effects.live.front()->visible);
    sf->SetBoneVisible("Gun", true);
    EXPECT_TRUE(effects.live.front()->visible);
    EXPECT_FALSE(sounds.live.front()->muted);
    sf->SetPause(true);
    EXPECT_TRUE(effects.live.front()->paused);
    EXPECT_TRUE(sounds.live.front()->paused);
}

TEST_F(GunTest, DestroyingKillsEffectsAndStopsSounds) {
    // Taken before the instance goes: the fake host keeps its sounds after they stop, so the
    // pointer can still be read. Effects are counted as killed here, not as ended.
    sftest::FakeSound* hum = sounds.live.front().get();
    sf.reset();
    EXPECT_EQ(effects.killed, 1);
    EXPECT_TRUE(effects.live.empty());
    EXPECT_TRUE(hum->stopped);
}

TEST_F(GunTest, EffectThatEndsByItselfIsForgotten) {
    effects.Finish(effects.live.front().get());
    // A finished effect leaves the bone's list when the bone next goes through it. Setting the
    // visibility is merely a call that does so.
    sf->SetVisible(false);  // walks the lists
    EXPECT_EQ(sf->GetBone(0)->GetEffectCount(), 0u);
}

TEST(SpriteFrame, FrameBoneNotifyPlaysOrResetsTheNestedAnime) {
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "Inner.xml",
                                "<Bone><Bone Name=\"Blade\" /></Bone><Anime>"
                                "<Anime Name=\"Idle\" End=\"50\" /><Anime Name=\"Swing\" End=\"50\" /></Anime>");
    // Three ways to steer the nested anime: the Anime attribute selects Idle at the start, a
    // Notify with a name plays that anime, and a Notify without one resets it.
    std::string outer = "<Bone><Bone Name=\"Hand\" Pos=\"7,0\" Anime=\"Idle\" Frame=\"" + (dir / "Inner.xml") +
                        "\" /></Bone><Anime><Anime Name=\"Act\" End=\"9\"><Bone Name=\"Hand\">"
                        "<Notify Frame=\"1\" Name=\"Swing\" /><Notify Frame=\"3\" /></Bone></Anime></Anime>";
    auto file = sftest::FileFromText(outer);
    SpriteFrame sf;
    sf.Init(file.get());
    // Bone 0 carries a Frame attribute and so is a frame bone, which the cast relies on.
    auto* hand = static_cast<SpriteFrameBoneFrame*>(sf.GetBone(0));
    ASSERT_NE(hand->GetNested(), nullptr);
    EXPECT_EQ(hand->GetNested()->GetAnimeName(), NameKey("Idle"));  // the record's anime
    sf.Play("Act");
    sf.Update(nullptr);
    sf.Update(nullptr);
    EXPECT_EQ(hand->GetNested()->GetAnimeName(), NameKey("Swing"));
    // The nested bones get Hand's place as their root.
    ExpectNear(hand->GetNested()->GetBoneMatrix("Blade")->GetTranslation(), {7, 0});
    sf.Update(nullptr);
    // The fourth update reaches frame 3, whose Notify has no name.
    sf.Update(nullptr);
    EXPECT_FALSE(hand->GetNested()->HasCurrentAnime());  // reset
}

}  // namespace

namespace {

TEST(SpriteFrameBounds, UnionOfBoneRectanglesCutToWholeNumbers) {
    // Rect bones without pieces: bounds from Size and Center alone.
    const char* two =
        "<Bone><Bone Name=\"A\" Size=\"4.8,2.9\" Pos=\"10.7,3.2\" />"
        "<Bone Name=\"B\" Size=\"8.9,4.9\" Pos=\"12,4\" /></Bone>";
    auto file = sftest::FileFromText(two);
    SpriteFrame sf;
    sf.Init(file.get());
    // A bone's own rectangle keeps its fractions: 10.7 to 15.5 across and 3.2 to 6.1 down.
    Tolm::Rect a = sf.GetBoneRect("A");
    EXPECT_NEAR(a.x0, 10.7f, 1e-4f);
    EXPECT_NEAR(a.y1, 6.1f, 1e-4f);
    // The union is 10.7, 3.2, 20.9, 8.9, and each edge just loses its fraction. The right and
    // bottom edges are not rounded outward, so they can lie up to a pixel inside the bones.
    EXPECT_EQ(sf.GetBounds(), (Tolm::Rect{10, 3, 20, 8}));
    auto one = sftest::FileFromText("<Bone><Bone Name=\"A\" Size=\"4.8,2.9\" Pos=\"10.7,3.2\" /></Bone>");
    SpriteFrame single;
    single.Init(one.get());
    // With a single bone there is nothing to join, and its rectangle is passed on as it is.
    EXPECT_EQ(single.GetBounds(), single.GetBoneRect("A"));  // uncut
}

TEST(SpriteFrameBounds, MirroredAndTurnedBonesKeepAnUprightRectangle) {
    struct Case {
        const char* attrs;
        Tolm::Rect want;
    } cases[] = {
        {"Pos=\"100,100\" Center=\"5,5\"", {95, 95, 115, 105}},
        {"Pos=\"100,100\" Center=\"5,5\" Scale=\"-1,1\"", {85, 95, 105, 105}},  // mirrored: still left < right
        {"Pos=\"100,100\" Rot=\"90\"", {90, 100, 100, 120}},                    // turned: its whole footprint
    };
    for (const Case& c : cases) {
        auto file =
            sftest::FileFromText(std::string("<Bone><Bone Name=\"A\" Size=\"20,10\" ") + c.attrs + " /></Bone>");
        SpriteFrame sf;
        sf.Init(file.get());
        Tolm::Rect r = sf.GetBoneRect("A");
        EXPECT_NEAR(r.x0, c.want.x0, 1e-3f) << c.attrs;
        EXPECT_NEAR(r.y0, c.want.y0, 1e-3f) << c.attrs;
        EXPECT_NEAR(r.x1, c.want.x1, 1e-3f) << c.attrs;
        EXPECT_NEAR(r.y1, c.want.y1, 1e-3f) << c.attrs;
    }
}

TEST(SpriteFrameBounds, CollideFallsBackToBoundsThenRadius) {
    auto file = sftest::FileFromText(
        "<Piece><Rect Name=\"P\" Tex=\"T\" Rect=\"0,0,1,1\" /></Piece>"
        "<Bone><Bone Name=\"Box\" Size=\"8,6\" Center=\"4,3\" />"
        "<Bone Name=\"Ring\" Piece=\"P\" Radius=\"40,50\" />"
        "<Bone Name=\"Sized\" Size=\"8,6\" /></Bone>"
        "<Collide><Empty Bone=\"Sized\" /></Collide>");
    SpriteFrame sf;
    sf.Init(file.get());
    // Box has no entry in the file, so its bounds serve: Center 4,3 of Size 8,6 gives -4,-3,4,3,
    // stored as left, top, right, bottom.
    SpriteFrameCollide box = sf.GetBoneCollide(0);
    EXPECT_EQ(box.kind, kSpriteFrameCollideRect);
    EXPECT_EQ(box.p[0], -4.0f);
    EXPECT_EQ(box.p[3], 3.0f);
    SpriteFrameCollide ring = sf.GetBoneCollide(1);
    EXPECT_EQ(ring.kind, kSpriteFrameCollideRect);  // a ring has bounds (-R, -R, R, R) first
    EXPECT_EQ(ring.p[2], 50.0f);
    // Sized has bounds too and would give a rectangle, so Empty shows that the file's entry comes
    // first.
    EXPECT_EQ(sf.GetBoneCollide(2).kind, kSpriteFrameCollideEmpty);  // the file says Empty
    // Bounds follow the radius now set, not the one in the record.
    sf.SetBoneRadius("Ring", 80);
    EXPECT_EQ(sf.GetBoneBounds("Ring"), (Tolm::Rect{-80, -80, 80, 80}));
}

}  // namespace
