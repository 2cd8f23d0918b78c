// Draw objects: sprites, line trails, moving lines, sounds and their calls from particles and instances.
#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/View.h"
#include "engine/graphics/ViewManager.h"
#include "engine/math/Angle.h"
#include "engine/sound/SoundDevice.h"
#include "engine/sound/SoundFile.h"
#include "engine/sound/SoundManager.h"
#include "engine/sprite/Piece.h"
#include "engine/system/System.h"
#include "framework/app/EngineOnRecording.h"
#include "framework/effect/EffectDrawObjKinds.h"
#include "framework/effect/EffectDrawObjLine.h"
#include "framework/effect/EffectDrawObjSprite.h"
#include "framework/effect/EffectSpriteFrameHost.h"
#include "framework/effect/EffectTestSupport.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "support/TempDir.h"

using effecttest::ParseEffect;

namespace {

struct FakeTexture : Tolm::TextureInterface {
    FakeTexture(float w, float h) {
        width_ = w;
        height_ = h;
    }
};

// Assets of the tests: one texture "Tex" and the sounds "Beep" and "Boop".
Tolm::TextureInterface* g_texture = nullptr;
// These are globals so that every TestAssets, also one made for a child, finds the same objects.
// They own nothing: the fixture holds the texture and sounds, and one test lends its local sprite
// frame file.
const Tolm::SoundFile* g_sound = nullptr;
const Tolm::SoundFile* g_sound2 = nullptr;
const SpriteFrameFile* g_frames = nullptr;  // "Walker"

// Resolves a few fixed names and returns null for all others, which is how the tests get effects
// with missing assets. It has no members, so a child can simply be given a new one.
class TestAssets final : public EffectAssets {
public:
    void LoadList(EffectAssetKind, const Tolm::Node&) override {}
    // Nothing is loaded; the path itself becomes the key that the lookups compare.
    Tolm::NameKey Add(EffectAssetKind, const char* path) override { return Tolm::NameKey::FromString(path); }
    Tolm::TextureInterface* FindTexture(const Tolm::NameKey& key) const override {
        return key == Tolm::NameKey("Tex") ? g_texture : nullptr;
    }
    const Tolm::Font* FindFont(const Tolm::NameKey&) const override { return nullptr; }
    const SpriteFrameFile* FindSpriteFrame(const Tolm::NameKey& key) const override {
        return key == Tolm::NameKey("Walker") ? g_frames : nullptr;
    }
    const Tolm::SoundFile* FindSound(const Tolm::NameKey& key) const override {
        return key == Tolm::NameKey("Beep") ? g_sound : key == Tolm::NameKey("Boop") ? g_sound2 : nullptr;
    }
    const EffectFile* FindEffect(const Tolm::NameKey&) const override { return nullptr; }
    std::unique_ptr<EffectAssets> MakeForChild() const override { return std::make_unique<TestAssets>(); }
};

// Remembers only whether it is playing. Volume and pan are dropped here, so the pan tests read
// them from the Tolm::Sound above this object.
class SilentObject : public Tolm::SoundObject {
public:
    using SoundObject::SoundObject;
    // Assigns and returns true in one step, so starting always succeeds.
    bool Play() override { return playing_ = true; }
    bool Stop() override {
        playing_ = false;
        return true;
    }
    bool Rewind() override { return true; }
    void SetVolume(float) override {}
    void SetPan(float) override {}
    bool IsPlaying() override { return playing_; }

private:
    bool playing_ = false;
};

// Lets the real sound manager run without audio hardware.
class SilentDevice : public Tolm::SoundDevice {
public:
    bool Init() override { return true; }
    Tolm::SoundObject* CreateObject(const Tolm::SoundFile* file, bool loop) override {
        return new SilentObject(file, loop);
    }
    void SetMasterVolume(float) override {}
};

// Holds all that the effects borrow. Members are destroyed in reverse order, so the manager goes
// before the files, sounds and texture declared above it.
class EffectDrawObjTest : public testing::Test {
protected:
    void SetUp() override {
        g_texture = &texture_;
        sounds_.InitWithDevice(new SilentDevice);
        // The sound manager opens sounds by path, so the bytes have to be on disk first.
        testsupport::WriteFileBytes(dir_ / "Beep.wav", Wave());
        sound_.reset(sounds_.OpenFile((dir_ / "Beep.wav").c_str()));
        g_sound = sound_.get();
        testsupport::WriteFileBytes(dir_ / "Boop.wav", Wave());
        sound2_.reset(sounds_.OpenFile((dir_ / "Boop.wav").c_str()));
        g_sound2 = sound2_.get();
        manager_.SetSoundManager(&sounds_);
    }
    void TearDown() override {
        // The effects go first, while the sounds and the texture are still there.
        manager_.Clear();
        g_texture = nullptr;
        g_sound = nullptr;
        g_sound2 = nullptr;
    }
    // Builds a minimal wave file: uncompressed, one channel, 16 bits, 22050 samples a second and
    // therefore 44100 bytes a second. Its 200 zero bytes are 100 silent samples.
    static std::string Wave() {
        // The format stores the low byte first: 22050 is 0x5622 and becomes 22 56. The braces make
        // a string of exactly these two characters, zeros included.
        auto u16 = [](unsigned v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
        auto u32 = [&](unsigned v) { return u16(v & 0xFFFF) + u16(v >> 16); };
        std::string body = "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) + u16(16) +
                           "data" + u32(200) + std::string(200, '\0');
        // The size field counts what follows it: 236 bytes here, without the 8 of the tag and the
        // field itself.
        return "RIFF" + u32(static_cast<unsigned>(body.size())) + body;
    }
    // The file is kept by the fixture: it outlives the effects that play it.
    EffectInstance* Start(const std::string& xml, const Tolm::Matrix& m = Tolm::Matrix()) {
        // The vector may move its pointers when it grows, but not the files, so instances can keep
        // the plain pointer to theirs.
        files_.push_back(ParseEffect(xml, std::make_unique<TestAssets>()));
        EffectInstance* e = manager_.Create(files_.back().get(), m);
        handle_.Link(e);
        return e;
    }

    testsupport::TempDir dir_;
    FakeTexture texture_{64, 64};
    Tolm::SoundManager sounds_;
    std::unique_ptr<Tolm::SoundFile> sound_;
    std::unique_ptr<Tolm::SoundFile> sound2_;
    std::vector<std::unique_ptr<EffectFile>> files_;
    EffectManager manager_;
    Tolm::WeakHandle<EffectInstance> handle_;
};

// Two rectangles of 8 by 8 side by side, so index 1 shows in the texture coordinates as a start at
// x 8.
const char* const kPieces =
    R"(<Piece><Array Name="Strip" Tex="Tex"><R Rect="0,0,8,8"/><R Rect="8,0,16,8"/></Array></Piece>)";

}  // namespace

TEST_F(EffectDrawObjTest, SpriteTakesItsPieceOrShowsNothing) {
    EffectInstance* e = Start(std::string(kPieces) + R"(<Particle>
<Sprite Name="S" Piece="Strip" Index="1" Blend="ADD" Phase="7" Center="4,4"/><Sprite Name="N" Piece="None"/>
<Odd Name="O"/></Particle><Appear><A Particle="S"/><A Particle="N"/><A Particle="O"/></Appear>)");
    manager_.Update();
    // All three particles exist, even the one whose kind is unknown.
    ASSERT_EQ(e->ParticleCount(), 3u);
    // The cast is unchecked and relies on particles standing in the order of the Appear list.
    const auto& s = static_cast<EffectDrawObjSprite*>(e->GetParticle(0)->GetDrawObj())->GetSprite();
    EXPECT_EQ(s.GetWidth(), 8.0f);
    EXPECT_EQ(s.GetPieceIndex(), 1);
    EXPECT_EQ(s.blendMode, 2);
    EXPECT_EQ(s.priority, 7);
    // A missing piece still gives a sprite, only one without a piece and with no width.
    const auto& n = static_cast<EffectDrawObjSprite*>(e->GetParticle(1)->GetDrawObj())->GetSprite();
    EXPECT_EQ(n.GetPiece(), nullptr);
    EXPECT_EQ(n.GetWidth(), 0.0f);
    EXPECT_EQ(e->GetParticle(2)->GetDrawObj(), nullptr);  // an unknown kind builds nothing
}

TEST_F(EffectDrawObjTest, LineTrailStepsEveryIntervalWhilePointZeroFollows) {
    EffectInstance* e = Start(R"(<Particle><Line Name="L" Num="3" Interval="3"/></Particle>
<Appear><A Particle="L"><Follow/></A></Appear>)",
                              Tolm::Matrix::Translation(10, 0));
    // One row for each update, one column for each point. Point 0 is at the particle in every row.
    // At updates 3 and 6 the others step: each takes the place its predecessor had before, so at
    // update 6 point 1 gets 50 and point 2 gets 20.
    const float expected[6][3] = {{10, 10, 10}, {20, 10, 10}, {30, 20, 10}, {40, 20, 10}, {50, 20, 10}, {60, 50, 20}};
    for (int u = 1; u <= 6; ++u) {
        // The matrix is set before the update, so the following particle reaches the new place in
        // the same step.
        e->SetMatrix(Tolm::Matrix::Translation(10.0f * static_cast<float>(u), 0));
        manager_.Update();
        const auto& a = static_cast<EffectDrawObjLine*>(e->GetParticle(0)->GetDrawObj())->PointsA();
        SCOPED_TRACE(u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(a[i].x, expected[u - 1][i]);
        }
    }
}

TEST_F(EffectDrawObjTest, TipLineEdgeLiesOnTheTurnedYAxis) {
    Tolm::Matrix m = Tolm::Matrix::Rotation(Tolm::kPiHalf);
    m.SetTranslation(100, 0);
    EffectInstance* e = Start(R"(<Particle><Line Name="L" Num="2" Type="TIP" Width="8"/></Particle>
<Appear><A Particle="L"/></Appear>)",
                              m);
    manager_.Update();
    const auto* line = static_cast<EffectDrawObjLine*>(e->GetParticle(0)->GetDrawObj());
    // The quarter turn points the local y axis to -x, so a width of 8 puts the edge at 100 - 8 =
    // 92. The tolerance covers the rounding of the rotation.
    EXPECT_NEAR(line->PointsB()[0].x, 92, 1e-4);
    EXPECT_NEAR(line->PointsB()[0].y, 0, 1e-4);
    EXPECT_EQ(line->PointsA()[1], (Tolm::Vec2{100, 0}));
}

// A TIP moving line is a band: its second edge flies with the points, at the offset each
// point left with, instead of staying where the line was made.
TEST_F(EffectDrawObjTest, TipMoveLineMovesBothEdges) {
    Tolm::Matrix m = Tolm::Matrix::Rotation(Tolm::kPiHalf);
    m.SetTranslation(100, 0);
    EffectInstance* e = Start(R"(<Particle><Line Name="M" Num="4" Type="TIP" Width="8">
<MoveLine Speed="2,0" VelDir="Fix"/></Line></Particle><Appear><A Particle="M"/></Appear>)",
                              m);
    for (int u = 0; u < 3; ++u) {
        manager_.Update();
    }
    auto* line = static_cast<EffectDrawObjMoveLine*>(e->GetParticle(0)->GetDrawObj());
    ASSERT_EQ(line->PointCount(), 3u);
    const auto& a = line->PointsA();
    const auto& b = line->PointsB();
    // The lists have all Num places from the start, though only three points are out.
    ASSERT_EQ(b.size(), 4u);
    // The newest point comes first and each moves 2 along y per update, including the one in which
    // it leaves: after three updates they stand at 2, 4 and 6. The turned matrix does not turn
    // this movement; the unturned line in a later test moves along y as well.
    const float ys[] = {2, 4, 6, 6};  // the last point of the lists takes the oldest
    for (size_t j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(a[j].x, 100, 1e-4);
        EXPECT_NEAR(a[j].y, ys[j], 1e-4);
        // The turned y axis points to -x: the edge lies 8 to the left of each point.
        EXPECT_NEAR(b[j].x, 92, 1e-4);
        EXPECT_NEAR(b[j].y, ys[j], 1e-4);
    }
}

TEST_F(EffectDrawObjTest, IndexKeyGivesOneSegmentItsRectangle) {
    // Four points make three segments, and ID counts them from zero, so ID 2 is the last.
    EffectInstance* e = Start(std::string(kPieces) + R"(<Particle><Line Name="L" Num="4" Piece="Strip">
<TimeKey><Index Frame="0" Intp="Fix" ID="2" Index="1"/></TimeKey></Line></Particle>
<Appear><A Particle="L"/></Appear>)");
    manager_.Update();
    const auto& sprite = static_cast<EffectDrawObjLine*>(e->GetParticle(0)->GetDrawObj())->GetSprite();
    // Divide 1: two rows of two vertices per segment; u of the first vertex of each segment.
    const Tolm::DrawVertex* v = sprite.Vertices();
    // Each segment has four vertices, so they start at 0, 4 and 8. Only the third gets the
    // rectangle that begins at x 8, which is 8/64 of the texture width.
    EXPECT_EQ(v[0].u, 0.0f);
    EXPECT_EQ(v[4].u, 0.0f);
    EXPECT_EQ(v[8].u, 8.0f / 64.0f);
}

TEST_F(EffectDrawObjTest, MoveLineHoldsNumPointsAndStopsAddingOnceEnded) {
    EffectInstance* e = Start(R"(<Particle><Line Name="M" Num="5" Remain="10" Color="255,255,255,255">
<MoveLine Speed="2,0" VelDir="Fix"/></Line></Particle><Appear><A Particle="M"/></Appear>)");
    std::vector<size_t> counts;
    for (int u = 0; u < 7; ++u) {
        manager_.Update();
        counts.push_back(static_cast<EffectDrawObjMoveLine*>(e->GetParticle(0)->GetDrawObj())->PointCount());
    }
    // One point is added per update until Num is reached; after that each new point pushes out the
    // oldest.
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 4, 5, 5, 5}));
    auto* line = static_cast<EffectDrawObjMoveLine*>(e->GetParticle(0)->GetDrawObj());
    // Seven points were sent out, but the fifth newest is the last one kept: 5 steps of 2 put it
    // at 10.
    EXPECT_EQ(line->GetPoint(0).GetPosition(), (Tolm::Vec2{0, 2}));
    EXPECT_EQ(line->GetPoint(4).GetPosition(), (Tolm::Vec2{0, 10}));
    // Points out so far are opaque; the rest transparent.
    EXPECT_EQ(line->GetSprite().Vertices()[0].color, 0xFFFFFFFFu);
    e->End();
    // Copied by value, because the point itself moves on in the updates below.
    Tolm::Vec2 before = line->GetPoint(0).GetPosition();
    manager_.Update();
    manager_.Update();
    EXPECT_EQ(line->PointCount(), 5u);
    // Without new points, point 0 remains the same one and flies on for two updates, from 2 to 6.
    // Had another been added, index 0 would be back at 2.
    EXPECT_EQ(line->GetPoint(0).GetPosition(), (before + Tolm::Vec2{0, 4}));
}

TEST_F(EffectDrawObjTest, SoundPansPausesAndStopsWithItsParticle) {
    EffectInstance* e = Start(R"(<Particle><Sound Name="A" Path="Beep" Pan="true" Loop="true"/>
<Sound Name="B" Path="Boop" NoPause="true" End="4"/></Particle>
<Appear><A Particle="A"/><A Particle="B"/></Appear>)");
    manager_.Update();
    auto* a = static_cast<EffectDrawObjSound*>(e->GetParticle(0)->GetDrawObj());
    auto* b = static_cast<EffectDrawObjSound*>(e->GetParticle(1)->GetDrawObj());
    ASSERT_NE(a->GetSound(), nullptr);
    ASSERT_NE(b->GetSound(), nullptr);
    // The effect starts at x 0, which is full left.
    EXPECT_EQ(a->GetSound()->GetPan(), -1.0f);  // at the left edge
    e->SetMatrix(Tolm::Matrix::Translation(1024, 0));
    // The pause reaches the sounds at once, without an update; B ignores it because of NoPause.
    e->SetPause(true);
    EXPECT_EQ(a->GetSound()->GetState(), Tolm::Sound::kStatePaused);
    EXPECT_EQ(b->GetSound()->GetState(), Tolm::Sound::kStatePlaying);
    e->SetPause(false);
    manager_.Update();
    EXPECT_EQ(a->GetSound()->GetState(), Tolm::Sound::kStatePlaying);
    // The instance was moved to x 1024, but without Follow its particle does not go along, so the
    // pan stays left.
    EXPECT_EQ(a->GetSound()->GetPan(), -1.0f);  // Default movers stay where they were emitted
    e->SetVisible(false);
    // Hiding the effect also silences its sounds.
    EXPECT_TRUE(a->GetSound()->IsMute());
    // B's particle is about to go and its draw object with it, so the sound is watched through a
    // weak handle, not through b.
    Tolm::WeakHandle<Tolm::Sound> kept(b->GetSound());
    for (int u = 0; u < 4; ++u) {
        manager_.Update();
    }
    EXPECT_EQ(e->ParticleCount(), 1u);
    // The sound outlives its particle: it has been stopped, not destroyed.
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetState(), Tolm::Sound::kStateStopped);
}

TEST_F(EffectDrawObjTest, SoundPansAcrossTheScreen) {
    // With Follow the sound moves with the instance: x 1024 is full right and 512 the centre.
    EffectInstance* e = Start(R"(<Particle><Sound Name="A" Path="Beep" Pan="true"/></Particle>
<Appear><A Particle="A"><Follow/></A></Appear>)",
                              Tolm::Matrix::Translation(1024, 0));
    manager_.Update();
    auto* a = static_cast<EffectDrawObjSound*>(e->GetParticle(0)->GetDrawObj());
    ASSERT_NE(a->GetSound(), nullptr);
    EXPECT_EQ(a->GetSound()->GetPan(), 1.0f);
    e->SetMatrix(Tolm::Matrix::Translation(512, 0));
    manager_.Update();
    EXPECT_EQ(a->GetSound()->GetPan(), 0.0f);
}

// Particles draw through the main view's camera: on a map wider than the window the pan
// follows where the sound is on the screen, not its world x.
TEST_F(EffectDrawObjTest, SoundPansByItsPlaceOnTheScreen) {
    // This test needs a running engine, since the camera belongs to the main view of its graphics.
    ASSERT_TRUE(frameworktest::StartEngine(dir_ / "Log.txt"));
    Tolm::MainView* view = Tolm::System::GetGraphics()->GetViewManager()->GetMainView();
    // World x 2512 now appears at 512 on the screen, the centre.
    view->SetCamera(Tolm::Matrix::Translation(-2000, 0));  // scrolled 2000 to the right
    EffectInstance* e = Start(R"(<Particle><Sound Name="A" Path="Beep" Pan="true"/></Particle>
<Appear><A Particle="A"><Follow/></A></Appear>)",
                              Tolm::Matrix::Translation(2512, 0));
    manager_.Update();
    auto* a = static_cast<EffectDrawObjSound*>(e->GetParticle(0)->GetDrawObj());
    ASSERT_NE(a->GetSound(), nullptr);
    // The pan is (x - 2000) / 512 - 1, held between -1 and 1: 2256 gives 256 / 512 - 1 = -0.5, and
    // 100, far off to the left, stays at -1.
    struct {
        float x, pan;
    } rows[] = {{2512, 0}, {2000, -1}, {3024, 1}, {2256, -0.5f}, {100, -1}};
    for (const auto& r : rows) {
        e->SetMatrix(Tolm::Matrix::Translation(r.x, 0));
        manager_.Update();
        EXPECT_FLOAT_EQ(a->GetSound()->GetPan(), r.pan) << r.x;
    }
    // The effects are removed while the engine is still running.
    manager_.Clear();
    frameworktest::StopEngine();
}

TEST_F(EffectDrawObjTest, SpriteFramePlaysItsAnimeOrStaysEmpty) {
    SpriteFrameFile frames;
    ASSERT_TRUE(
        frames.Load((std::string(VESKARO_SOURCE_DIR) + "/tests/framework/spriteframe/fixtures/Anime.xml").c_str()));
    // Must be set before Start, because the name Walker resolves to null until then.
    g_frames = &frames;
    EffectInstance* e = Start(R"(<Particle><Frame Name="F" Path="Walker" Anime="Walk"/><Frame Name="N" Path="Nobody"/>
</Particle><Appear><A Particle="F"/><A Particle="N"/></Appear>)");
    manager_.Update();
    const auto& walker = static_cast<EffectDrawObjSpriteFrame*>(e->GetParticle(0)->GetDrawObj())->GetSpriteFrame();
    EXPECT_TRUE(walker.HasCurrentAnime());
    // Visibility and colour set on the instance are passed on to the sprite frame.
    e->SetVisible(false);
    EXPECT_FALSE(walker.IsVisible());
    e->SetColor(Tolm::Color(0xFF102030u));
    EXPECT_EQ(walker.GetColor(), Tolm::Color(0xFF102030u));
    const auto& nobody = static_cast<EffectDrawObjSpriteFrame*>(e->GetParticle(1)->GetDrawObj())->GetSpriteFrame();
    // A file that is not found leaves a sprite frame without an animation, and the update and draw
    // below have to cope with it.
    EXPECT_FALSE(nobody.HasCurrentAnime());
    manager_.Update();
    manager_.Draw();
    // The file is a local of this test, so the effects that use it and the global pointer must
    // both be gone before it is destroyed.
    manager_.Clear();
    g_frames = nullptr;
}

TEST_F(EffectDrawObjTest, BoneEffectsRunThroughTheManager) {
    files_.push_back(ParseEffect(R"(<Particle><Dummy Name="P"/></Particle><Appear><A Particle="P"/></Appear>)",
                                 std::make_unique<TestAssets>()));
    // The host creates and steers instances of this manager for callers that hold them only as
    // plain handles, hence the cast on the result of Create.
    EffectSpriteFrameHost host(&manager_);
    Tolm::WeakHandle<EffectInstance> bone(
        static_cast<EffectInstance*>(host.Create(files_.back().get(), Tolm::Matrix())));
    ASSERT_TRUE(bone);
    // A null file gives a null handle, not an empty effect.
    EXPECT_EQ(host.Create(nullptr, Tolm::Matrix()), nullptr);
    host.SetMatrix(bone.Get(), Tolm::Matrix::Translation(3, 4));
    EXPECT_EQ(bone->GetMatrix().GetTranslation(), (Tolm::Vec2{3, 4}));
    // Compared by address: both must draw from the same generator, not from two with equal state.
    EXPECT_EQ(&host.GetRand(), &manager_.GetRand());
    manager_.Update();
    // End only marks the effect, which can still be read afterwards. Kill followed by an update
    // removes it, and the weak handle turns empty.
    host.End(bone.Get());
    EXPECT_TRUE(bone->IsEnded());
    host.Kill(bone.Get());
    manager_.Update();
    EXPECT_FALSE(bone);
}
