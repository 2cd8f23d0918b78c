// The walk's storage: slots lent by the instance then cut from blocks, reuse after a particle ends, the list order
// that drawing follows, and still sprites held to a fresh placement.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/sprite/Sprite.h"
#include "engine/system/System.h"
#include "framework/app/EngineOnRecording.h"
#include "framework/effect/EffectDrawObjSprite.h"
#include "framework/effect/EffectTestSupport.h"
#include "support/TempDir.h"

using effecttest::ParseEffect;

namespace {

constexpr size_t kLine = EffectParticlePool::kLine;

// The lent room serves first; past it, blocks; a freed slot goes to the next slot of its size only.
TEST(EffectWalkTest, PoolCutsTheLentRoomFirstThenBlocksAndReusesBySize) {
    alignas(kLine) std::byte room[4 * kLine];
    const auto inRoom = [&](const void* p) {
        return static_cast<const std::byte*>(p) >= room && static_cast<const std::byte*>(p) < room + sizeof room;
    };
    EffectParticlePool pool(room, sizeof room);
    void* a = pool.Allocate(2 * kLine);
    void* b = pool.Allocate(kLine);
    EXPECT_EQ(a, room);
    EXPECT_EQ(b, room + 2 * kLine);
    void* c = pool.Allocate(2 * kLine);  // one line left in the room: too small, a block is cut
    EXPECT_FALSE(inRoom(c));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % kLine, 0u);
    void* d = pool.Allocate(kLine);  // from the block from now on, as a block's tail is left
    EXPECT_EQ(d, static_cast<std::byte*>(c) + 2 * kLine);
    pool.Free(a, 2 * kLine);
    void* e = pool.Allocate(kLine);  // not the freed slot: another size
    EXPECT_NE(e, a);
    EXPECT_EQ(pool.Allocate(2 * kLine), a);
    pool.Free(b, kLine);
    pool.Free(c, 2 * kLine);
    pool.Free(d, kLine);
    pool.Free(e, kLine);
    pool.Free(a, 2 * kLine);
}

// Freed slots come back last freed first, each to its own size, however many sizes an instance frees.
TEST(EffectWalkTest, PoolGivesFreedSlotsBackBySizeLastFirst) {
    EffectParticlePool pool;
    std::vector<std::pair<void*, size_t>> slots;
    for (size_t lines = 1; lines <= 7; ++lines) {
        for (int n = 0; n < 3; ++n) {
            slots.emplace_back(pool.Allocate(lines * kLine), lines * kLine);
        }
    }
    for (const auto& [slot, size] : slots) {
        pool.Free(slot, size);
    }
    for (size_t i = slots.size(); i-- > 0;) {
        EXPECT_EQ(pool.Allocate(slots[i].second), slots[i].first) << i;
    }
    for (const auto& [slot, size] : slots) {
        pool.Free(slot, size);
    }
}

class EffectWalkDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frameworktest::StartEngine(dir_ / "Log.txt"));
        texture_.Init(16, 8);
    }
    void TearDown() override {
        manager_.Clear();
        files_.clear();
        frameworktest::StopEngine();
    }
    EffectInstance* Start(const std::string& xml, const Tolm::Matrix& at = Tolm::Matrix::Translation(100, 50)) {
        files_.push_back(ParseEffect(
            R"(<Piece><Array Name="Strip" Tex="Tex"><R Rect="0,0,8,8"/><R Rect="8,0,16,8"/></Array></Piece>)" + xml,
            std::make_unique<effecttest::OneTextureAssets>(&texture_)));
        return manager_.Create(files_.back().get(), at);
    }
    // The game's frame, leaving the draw list filled; the list the previous frame left is emptied first.
    const Tolm::DrawList::Items& Frame() {
        Tolm::Graphics* graphics = Tolm::System::GetGraphics();
        graphics->Render();
        manager_.UpdateAndDraw();
        return graphics->GetDrawList()->GetLayer(Tolm::kPhaseColor);
    }

    testsupport::TempDir dir_;
    Tolm::RenderTexture texture_;
    std::vector<std::unique_ptr<EffectFile>> files_;
    EffectManager manager_;
};

const Tolm::RectSprite& SpriteOf(const EffectParticle* p) {
    return static_cast<const EffectDrawObjSprite*>(p->GetDrawObj())->GetSprite();
}

// Short and endless particles, more than the instance's own room and list hold: the list keeps emission
// order through every sweep, the draw list follows it, and a new particle takes a slot an ended one left.
TEST_F(EffectWalkDrawTest, DrawOrderFollowsEmissionThroughEndsAndSlotReuse) {
    Tolm::WeakHandle<EffectInstance> e(Start(R"(<Effect End="40"/><Particle>
<Sprite Name="Long" Piece="Strip" Center="4,4"/><Sprite Name="Short" Piece="Strip" Center="4,4" End="3"/></Particle>
<Appear><A Particle="Long" Frame="0,20" Interval="4"><Velocity Speed="1,0"/></A>
<A Particle="Short" Num="3" Frame="0,20" Interval="2"/></Appear>)"));
    std::set<const void*> ended;
    std::set<const void*> live;
    bool reused = false;
    for (int frame = 0; frame < 24; ++frame) {
        const Tolm::DrawList::Items& queued = Frame();
        ASSERT_TRUE(e);
        std::set<const void*> now;
        std::vector<const Tolm::DrawItem*> expected;
        int lastBirth = -1;
        for (size_t i = 0; i < e->ParticleCount(); ++i) {
            const EffectParticle* p = e->GetParticle(i);
            now.insert(p);
            reused = reused || (ended.count(p) > 0 && live.count(p) == 0);
            // Emission order: ages never grow along the list.
            const int birth = frame - p->GetAge();
            EXPECT_GE(birth, lastBirth) << frame << " " << i;
            lastBirth = birth;
            if (p->IsShown()) {
                expected.push_back(&SpriteOf(p));
            }
        }
        ASSERT_EQ(queued.size(), expected.size()) << frame;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(queued[i], expected[i]) << frame << " " << i;
        }
        for (const void* p : live) {
            if (now.count(p) == 0) {
                ended.insert(p);
            }
        }
        live = now;
    }
    EXPECT_GT(live.size(), EffectParticleList::kInline);
    EXPECT_TRUE(reused);
}

// The corners a sprite particle shows are those a fresh placement by its matrix gives, every frame: a
// particle that never moves places once, one moved by its mover or its keys every frame.
TEST_F(EffectWalkDrawTest, QueuedCornersMatchAFreshPlacementEveryFrame) {
    struct Case {
        const char* name;
        const char* particle;
        const char* appear;
    };
    const Case cases[] = {
        {"still", R"(<Sprite Name="P" Piece="Strip" Center="3,5"/>)", R"(<A Particle="P" Num="2"/>)"},
        {"pos key",
         R"(<Sprite Name="P" Piece="Strip" Center="3,5"><TimeKey><Pos Frame="0" Pos="0,0"/><Pos Frame="9" Pos="30,-12"/>
</TimeKey></Sprite>)",
         R"(<A Particle="P"/>)"},
        {"index key",
         R"(<Sprite Name="P" Piece="Strip" Center="3,5"><TimeKey><Index Frame="4" Intp="Fix" ID="0" Index="1"/>
<Rot Frame="0" Rot="0"/><Rot Frame="9" Rot="90"/></TimeKey></Sprite>)",
         R"(<A Particle="P"/>)"},
        {"velocity", R"(<Sprite Name="P" Piece="Strip" Center="3,5"/>)",
         R"(<A Particle="P"><Velocity Speed="2,0" Dir="30,0" RotSpeed="5,0"/></A>)"},
    };
    for (const Case& c : cases) {
        Tolm::Matrix at = Tolm::Matrix::Rotation(0.3f);
        at.SetTranslation(120, 80);
        Tolm::WeakHandle<EffectInstance> e(Start(std::string(R"(<Effect End="30"/><Particle>)") + c.particle +
                                                     "</Particle><Appear>" + c.appear + "</Appear>",
                                                 at));
        for (int frame = 0; frame < 12; ++frame) {
            if (frame == 5) {
                // The instance moving or turning colour moves none of its Default particles.
                e->SetMatrix(Tolm::Matrix::Translation(300, 10));
                e->SetColor(Tolm::Color(0xFF80C0FFu));
            }
            Frame();
            ASSERT_TRUE(e) << c.name;
            ASSERT_GT(e->ParticleCount(), 0u) << c.name;
            for (size_t i = 0; i < e->ParticleCount(); ++i) {
                const EffectParticle* p = e->GetParticle(i);
                const Tolm::RectSprite& shown = SpriteOf(p);
                const Tolm::Matrix m = Tolm::Matrix::Translation(-3, -5) * p->GetMatrix();
                const float w = shown.GetWidth();
                const float h = shown.GetHeight();
                const Tolm::Vec2 corners[4] = {m.TransformPoint({0, 0}), m.TransformPoint({w, 0}),
                                               m.TransformPoint({0, h}), m.TransformPoint({w, h})};
                for (int v = 0; v < 4; ++v) {
                    EXPECT_EQ(shown.Vertices()[v].x, Tolm::SnapRectCorner(corners[v].x))
                        << c.name << " frame " << frame << " particle " << i << " corner " << v;
                    EXPECT_EQ(shown.Vertices()[v].y, Tolm::SnapRectCorner(corners[v].y))
                        << c.name << " frame " << frame << " particle " << i << " corner " << v;
                }
            }
        }
        e->Kill();
    }
}

}  // namespace
