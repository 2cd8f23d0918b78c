// A seeded run of sprite effects on the recording device, folded into one hash: particles, queue and draws.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/sprite/RectSprite.h"
#include "engine/system/System.h"
#include "framework/app/EngineOnRecording.h"
#include "framework/effect/EffectTestSupport.h"
#include "support/TempDir.h"

using effecttest::ParseEffect;

namespace {

// Fields (one moving, one a sector), short and looping sprites with keys, every mover kind.
const char* const kEffect = R"(<Effect End="60"/>
<Piece><Array Name="Strip" Tex="Tex"><R Rect="0,0,8,8"/><R Rect="8,0,16,8"/></Array>
<Rect Name="Dot" Tex="Tex" Rect="0,0,4,4"/></Piece>
<Particle>
  <Force Name="Pull" Power="-0.05" Range="200" Decay="40"/>
  <Force Name="Fan" Power="0.2" Range="150" Decay="150" Dir="45"/>
  <Sprite Name="Spark" Piece="Dot" Center="2,2" Blend="ADD" End="25" Remain="5"/>
  <Sprite Name="Glow" Piece="Strip" Center="4,4" Phase="2" Loop="true" End="12" Remain="3" Target="Light">
    <TimeKey><Color Frame="0" Color="255,0,0,255"/><Color Frame="10" Color="0,0,255,128"/>
    <Alpha Frame="4" Alpha="40" Intp="Fix"/><Scale Frame="0" Scale="1,1"/><Scale Frame="8" Scale="2,0.5"/>
    <Index Frame="6" Intp="Fix" ID="0" Index="1"/><RotSpeed Frame="3" RotSpeed="10"/></TimeKey>
  </Sprite>
  <Sprite Name="Ring" Piece="Strip" Center="4,4" Phase="-1"/>
</Particle>
<Appear>
  <A Particle="Pull" Frame="0,0"><Velocity Speed="1,0" Dir="90,0"/></A>
  <A Particle="Fan" Frame="0,0"/>
  <A Particle="Spark" Num="20" Frame="0,40" Interval="2">
    <Velocity PosRange="50,40" Dir="0,180" Speed="1,0.5" Decel="0.99" Gravity="0.01" Force="1" RotSpeed="3,3"
      MoveRandom="0.3,0.3" RotRandom="2"/></A>
  <A Particle="Glow" Num="5" Frame="0,30" Interval="3" DirType="FOLLOW">
    <Velocity Speed="2,1" Dir="0,180" Force="0.5"/></A>
  <A Particle="Glow" Num="3" Frame="2,20" Interval="4"><Circular Dist="20,5" AngleSpeed="6,2"/></A>
  <A Particle="Ring" Num="2" Frame="1,30" Interval="5"><Follow PosRange="10,10" MoveRandom="1,1" RotSpeed="2,2"/></A>
  <A Particle="Ring" Frame="0,10" Interval="5"/>
</Appear>)";

// Sparks on plain Velocity movers under two fields, as the mission field has them: endless, short and
// looping ones, shown in both layers; one pull moves with its particle.
const char* const kPlainEffect = R"(<Effect End="40"/>
<Piece><Rect Name="Dot" Tex="Tex" Rect="0,0,4,4"/></Piece>
<Particle>
  <Force Name="Pull" Power="-0.05" Range="200" Decay="40"/>
  <Force Name="Fan" Power="0.2" Range="150" Decay="150" Dir="45"/>
  <Sprite Name="Spark" Piece="Dot" Center="2,2" Blend="ADD" Remain="6"/>
  <Sprite Name="Short" Piece="Dot" Center="1,3" End="9" Remain="2" Target="Light"/>
  <Sprite Name="Loop" Piece="Dot" Center="2,2" Loop="true" End="7" Remain="4" Phase="3"/>
</Particle>
<Appear>
  <A Particle="Pull" Frame="0,0"><Velocity Speed="1,0" Dir="90,0"/></A>
  <A Particle="Fan" Frame="0,0"/>
  <A Particle="Spark" Num="30" Frame="0,30" Interval="3">
    <Velocity PosRange="120,60" Dir="0,180" Speed="1,0.5" Decel="0.99" Gravity="0.01" Force="1" RotSpeed="3,3"/></A>
  <A Particle="Short" Num="6" Frame="0,30" Interval="2"><Velocity Speed="2,1" Dir="0,180" Force="0.5" Rot="10,10"/></A>
  <A Particle="Loop" Num="4" Frame="1,20" Interval="5"><Velocity Speed="0,0" Gravity="0.02"/></A>
</Appear>)";

// One field alone, moving through plain sparks: the walk then asks that field straight.
const char* const kSoleFieldEffect = R"(<Effect End="40"/>
<Piece><Rect Name="Dot" Tex="Tex" Rect="0,0,4,4"/></Piece>
<Particle>
  <Force Name="Pull" Power="-0.3" Range="120" Decay="30"/>
  <Sprite Name="Spark" Piece="Dot" Center="2,2" Blend="ADD" Remain="6"/>
</Particle>
<Appear>
  <A Particle="Pull" Frame="0,0"><Velocity Speed="2,0" Dir="90,0"/></A>
  <A Particle="Spark" Num="25" Frame="0,30" Interval="3">
    <Velocity PosRange="120,60" Dir="0,180" Speed="1,0.5" Decel="0.99" Gravity="0.01" Force="1" RotSpeed="3,3"/></A>
</Appear>)";

// A few sparks at a time, with still rings emitted between them: the fused walk's runs of sparks are
// short and broken up, and the rings take their own short way.
const char* const kFewPlainEffect = R"(<Effect End="30"/>
<Piece><Rect Name="Dot" Tex="Tex" Rect="0,0,4,4"/></Piece>
<Particle>
  <Force Name="Pull" Power="-0.05" Range="200" Decay="40"/>
  <Sprite Name="Spark" Piece="Dot" Center="2,2" Blend="ADD" End="6" Remain="2"/>
  <Sprite Name="Glint" Piece="Dot" Center="1,1" End="4" Target="Light"/>
  <Sprite Name="Ring" Piece="Dot" Center="2,2" End="5" Remain="3"/>
</Particle>
<Appear>
  <A Particle="Pull" Frame="0,0"><Velocity Speed="1,0" Dir="90,0"/></A>
  <A Particle="Spark" Num="2" Frame="0,30" Interval="3">
    <Velocity Speed="1,0.5" Dir="0,180" Force="1" Gravity="0.01" RotSpeed="3,3"/></A>
  <A Particle="Ring" Frame="1,30" Interval="4"/>
  <A Particle="Glint" Frame="0,30" Interval="2"><Velocity Speed="2,1" Dir="0,180" Force="0.5"/></A>
</Appear>)";

class Hasher {
public:
    void Add(uint32_t v) { hash_ = (hash_ ^ v) * 1099511628211ull; }
    void Add(int v) { Add(static_cast<uint32_t>(v)); }
    void Add(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Add(bits);
    }
    void Add(const Tolm::DrawVertex& v) {
        Add(v.x);
        Add(v.y);
        Add(v.color);
        Add(v.u);
        Add(v.v);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

void HashInstance(Hasher* h, const EffectInstance& e) {
    h->Add(static_cast<uint32_t>(e.ParticleCount()));
    for (size_t i = 0; i < e.ParticleCount(); ++i) {
        const EffectParticle* p = e.GetParticle(i);
        const Tolm::Matrix& m = p->GetMatrix();
        for (float v : {m.m00, m.m01, m.m10, m.m11, m.m20, m.m21}) {
            h->Add(v);
        }
        h->Add(p->GetAge());
        h->Add(p->GetRemain());
        h->Add(p->GetColor().argb);
        h->Add(p->IsFinished() ? 1 : 0);
    }
}

void HashQueue(Hasher* h, const Tolm::DrawList& list) {
    for (int layer = 0; layer < Tolm::DrawList::kLayerCount; ++layer) {
        h->Add(static_cast<uint32_t>(list.GetLayer(layer).size()));
        for (const Tolm::DrawItem* item : list.GetLayer(layer)) {
            h->Add(item->priority);
            h->Add(item->blendMode);
            if (const auto* sprite = dynamic_cast<const Tolm::RectSprite*>(item)) {
                for (int v = 0; v < 4; ++v) {
                    h->Add(sprite->Vertices()[v]);
                }
            }
        }
    }
}

void HashDraws(Hasher* h, platform::RecordingBackend* backend) {
    h->Add(static_cast<uint32_t>(backend->draws.size()));
    for (const auto& draw : backend->draws) {
        h->Add(static_cast<int>(draw.src));
        h->Add(static_cast<int>(draw.dst));
        for (float v : draw.transform) {
            h->Add(v);
        }
        for (const Tolm::DrawVertex& v : draw.vertices) {
            h->Add(v);
        }
    }
    backend->draws.clear();
}

// Three instances: one paused, recoloured and ended; one hidden and killed; one moved about. fused: the
// frame's UpdateAndDraw in place of Update then Draw; paused: the manager's update is off for a few frames.
uint64_t RunTrace(bool fused = false, bool paused = false, const char* effect = kEffect) {
    Tolm::RenderTexture texture;
    texture.Init(16, 8);
    auto file = ParseEffect(effect, std::make_unique<effecttest::OneTextureAssets>(&texture));
    Hasher h;
    {
        EffectManager manager;
        manager.SetDebugDraw(true);  // the fields' outlines are part of the trace
        Tolm::WeakHandle<EffectInstance> a(manager.Create(file.get(), Tolm::Matrix::Translation(300, 200)));
        Tolm::WeakHandle<EffectInstance> b(manager.Create(file.get(), Tolm::Matrix::Translation(600, 400)));
        Tolm::WeakHandle<EffectInstance> c;
        Tolm::Graphics* graphics = Tolm::System::GetGraphics();
        platform::RecordingBackend* backend = platform::LastRecordingBackend();
        for (int frame = 0; frame < 75; ++frame) {
            if (frame == 5) {
                Tolm::Matrix m = Tolm::Matrix::Scaling(1.5f, 0.75f) * Tolm::Matrix::Rotation(0.7f);
                m.SetTranslation(500, 300);
                c.Link(manager.Create(file.get(), m));
            }
            if (c) {
                c->SetMatrix(Tolm::Matrix::Translation(500.0f + 3.0f * static_cast<float>(frame), 300.0f));
            }
            if (a) {
                if (frame == 20 || frame == 25) {
                    a->SetPause(frame == 20);
                }
                if (frame == 30) {
                    a->SetColor(Tolm::Color(0x80FF8080u));
                }
                if (frame == 45) {
                    a->End();
                }
            }
            if (b) {
                if (frame == 10 || frame == 15) {
                    b->SetVisible(frame == 15);
                }
                if (frame == 35) {
                    b->Kill();
                }
            }
            if (frame == 50) {
                c.Unlink();
            }
            // The game's pause: the manager stops updating and still draws.
            manager.SetUpdateEnabled(!paused || frame < 60 || frame >= 63);
            if (fused) {
                manager.UpdateAndDraw();
            } else {
                manager.Update();
                manager.Draw();
            }
            h.Add(static_cast<uint32_t>(manager.ActiveCount()));
            h.Add(static_cast<uint32_t>(manager.ForceFieldCount()));
            for (size_t i = 0; i < manager.ActiveCount() + manager.PendingCount(); ++i) {
                HashInstance(&h, *manager.GetInstance(i));
            }
            Tolm::XORRand next = manager.GetRand();
            h.Add(next.Next());
            HashQueue(&h, *graphics->GetDrawList());
            graphics->Render();
            HashDraws(&h, backend);
        }
        manager.Clear();
    }
    return h.Value();
}

}  // namespace

// Force-field outlines are a debug view: an effect of fields alone draws nothing in the game.
TEST(EffectTraceTest, ForceFieldOutlinesOnlyInTheDebugView) {
    testsupport::TempDir dir;
    ASSERT_TRUE(frameworktest::StartEngine(dir / "Log.txt"));
    auto file = ParseEffect(R"(<Effect End="10"/><Particle><Force Name="F" Power="1" Range="100"/>
<Force Name="S" Power="1" Range="50" Dir="30"/></Particle><Appear><A Particle="F"/><A Particle="S"/></Appear>)");
    Tolm::Graphics* graphics = Tolm::System::GetGraphics();
    platform::RecordingBackend* backend = platform::LastRecordingBackend();
    EffectManager manager;
    EXPECT_FALSE(manager.IsDebugDraw());
    manager.Create(file.get(), Tolm::Matrix::Translation(300, 200));
    size_t draws[2] = {};
    for (bool debug : {false, true}) {
        manager.SetDebugDraw(debug);
        backend->draws.clear();
        manager.Update();
        manager.Draw();
        graphics->Render();
        draws[debug ? 1 : 0] = backend->draws.size();
    }
    EXPECT_EQ(manager.ForceFieldCount(), 2u);
    EXPECT_EQ(draws[0], 0u);
    EXPECT_GT(draws[1], 0u);
    manager.Clear();
    frameworktest::StopEngine();
}

TEST(EffectTraceTest, SeededSpriteRunRepeatsExactly) {
    testsupport::TempDir dir;
    ASSERT_TRUE(frameworktest::StartEngine(dir / "Log.txt"));
    uint64_t first = RunTrace();
    uint64_t second = RunTrace();
    frameworktest::StopEngine();
    EXPECT_EQ(first, second);
    // Pinned: the generator's default seeds, the update and draw order and every float step make this value.
    EXPECT_EQ(first, 0x1be940929b6a6718ull) << std::hex << first;
}

// The game's frame draws each particle as soon as it has moved: the same particles, queue and draws.
TEST(EffectTraceTest, UpdateAndDrawMatchesUpdateThenDraw) {
    testsupport::TempDir dir;
    ASSERT_TRUE(frameworktest::StartEngine(dir / "Log.txt"));
    EXPECT_EQ(RunTrace(true), 0x1be940929b6a6718ull);
    const uint64_t apart = RunTrace(false, true);
    const uint64_t fused = RunTrace(true, true);
    frameworktest::StopEngine();
    EXPECT_EQ(fused, apart) << std::hex << fused << " " << apart;
}

namespace {

// The effect's trace, fused against the two walks, with the game running and paused.
void ExpectFusedMatchesApart(const char* effect) {
    testsupport::TempDir dir;
    ASSERT_TRUE(frameworktest::StartEngine(dir / "Log.txt"));
    for (bool paused : {false, true}) {
        const uint64_t apart = RunTrace(false, paused, effect);
        const uint64_t fused = RunTrace(true, paused, effect);
        EXPECT_EQ(fused, apart) << std::hex << fused << " " << apart << " paused " << paused;
    }
    frameworktest::StopEngine();
}

}  // namespace

// The fused frame takes plain sparks a shorter way than the separate walks: the same particles, queue
// and draws through pause, recolour, end, hiding, killing, moving and the game's pause.
TEST(EffectTraceTest, PlainSparksFusedMatchUpdateThenDraw) {
    ExpectFusedMatchesApart(kPlainEffect);
}

// Runs of sparks too short to batch, broken by still particles: the same particles, queue and draws
// through the same pause, recolour, end, hiding, killing, moving and the game's pause.
TEST(EffectTraceTest, ShortSparkRunsFusedMatchUpdateThenDraw) {
    ExpectFusedMatchesApart(kFewPlainEffect);
}

// With a single field in the manager the fused walk asks that field alone: the same pushes as the walk
// over the fields, through the effect's end.
TEST(EffectTraceTest, SoleFieldFusedMatchesUpdateThenDraw) {
    testsupport::TempDir dir;
    ASSERT_TRUE(frameworktest::StartEngine(dir / "Log.txt"));
    Tolm::RenderTexture texture;
    texture.Init(16, 8);
    auto file = ParseEffect(kSoleFieldEffect, std::make_unique<effecttest::OneTextureAssets>(&texture));
    Tolm::Graphics* graphics = Tolm::System::GetGraphics();
    uint64_t hashes[2] = {};
    for (bool fused : {false, true}) {
        Hasher h;
        EffectManager manager;
        Tolm::WeakHandle<EffectInstance> a(manager.Create(file.get(), Tolm::Matrix::Translation(300, 200)));
        for (int frame = 0; frame < 50; ++frame) {
            if (frame == 35) {
                a->End();
            }
            if (fused) {
                manager.UpdateAndDraw();
            } else {
                manager.Update();
                manager.Draw();
            }
            if (frame < 35) {
                EXPECT_EQ(manager.ForceFieldCount(), 1u);  // the pull goes with the end
            }
            for (size_t i = 0; i < manager.ActiveCount(); ++i) {
                HashInstance(&h, *manager.GetInstance(i));
            }
            HashQueue(&h, *graphics->GetDrawList());
            graphics->Render();
        }
        manager.Clear();
        hashes[fused ? 1 : 0] = h.Value();
    }
    frameworktest::StopEngine();
    EXPECT_EQ(hashes[1], hashes[0]) << std::hex << hashes[1] << " " << hashes[0];
}
