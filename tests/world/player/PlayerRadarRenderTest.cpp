// The radar with known contacts drawn headless on the GL device and compared with its reference picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ViewManager.h"
#include "engine/system/System.h"
#include "framework/collide/CollideManager.h"
#include "framework/resource/ResourceHolder.h"
#include "framework/resource/ResourceManager.h"
#include "platform/graphics/image.h"
#include "tests/engine/sprite/RenderFixture.h"
#include "tests/world/DataTestSupport.h"
#include "tests/world/player/PlayerTestSupport.h"
#include "world/core/WorldData.h"
#include "world/player/PlayerRadar.h"

namespace {

constexpr const char* kReference = "RadarContacts.png";

std::string ReferencePath() {
    return datatest::FixtureDir("player") + "/" + kReference;
}

// Writes the picture as the new reference (run with VESKARO_UPDATE_REFERENCE=1 after a deliberate
// change of the radar or the renderer).
void SaveReference(const std::vector<uint32_t>& pixels, const std::string& path) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, rendertest::kWidth, rendertest::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_LockSurface(surface);
    for (int y = 0; y < rendertest::kHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < rendertest::kWidth; ++x) {
            row[x] = pixels[static_cast<size_t>(y * rendertest::kWidth + x)] | 0xFF000000u;
        }
    }
    SDL_UnlockSurface(surface);
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
}

class RadarRender : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        CreateCollideManager();
    }
    void TearDown() override {
        DestroyCollideManager();
        RenderTest::TearDown();
    }

    Unit* Spawn(World& world, ResourceManager& resources, const char* path, Tolm::Vec2 at, const char* side) {
        auto* data = new ResourceHolder<UnitResource>(GetUnitResource(resources, path));
        held_.emplace_back(data);
        UnitManager* units = world.FindTask<UnitManager>();
        if (!*data || units == nullptr) {
            return nullptr;
        }
        auto unit = std::make_unique<Unit>(units);
        unit->Setup((*data)->Get(), Tolm::Matrix::Translation(at.x, at.y), nullptr);
        unit->SetSideKey(Tolm::NameKey(side));
        return units->Add(std::move(unit), kUnitGroupEnemy);
    }

    datatest::InDir here_{worldtest::FixtureFolder("player")};
    std::vector<std::unique_ptr<ResourceHolder<UnitResource>>> held_;
};

// The radar player file sweeps a full turn a frame with a range of 500 onto the 200 by 200 display at
// 800,16 (a fifth of the world's size). Around the craft's centre 500,392: the crate's bottom edge 176
// above, an air enemy 192 to the right, a friend 192 to the left, the floor 408 below (an arc of green
// where the rays reach it) and a tank on it.
TEST_F(RadarRender, KnownContactsMatchTheReferencePicture) {
    ResourceManager resources;
    ResourceHolder<WorldResource> worldData(GetWorldResource(resources, "Data/World/World.ndx"));
    ASSERT_TRUE(worldData);
    const MissionSetup setup = playertest::FlightSetup(CustomizeSlots(), "Data/Player/Radar.xml");
    WorldContext context;
    context.resources = &resources;
    context.collide = GetCollideManager();
    context.views = graphics_->GetViewManager();
    {
        World world(context);
        ASSERT_TRUE(world.Start(worldData->Get(), &setup));
        Player* player = world.FindTask<Player>();
        ASSERT_NE(player, nullptr);
        player->SetPointerSource([] { return Tolm::Vec2{1000.0f, 384.0f}; });
        ASSERT_NE(Spawn(world, resources, "Data/Unit/Target.xml", {700, 400}, "Enemy"), nullptr);
        ASSERT_NE(Spawn(world, resources, "Data/Unit/Target.xml", {300, 400}, "Player"), nullptr);
        ASSERT_NE(Spawn(world, resources, "Data/Unit/Tank.xml", {620, 800}, "Enemy"), nullptr);
        for (int frame = 0; frame < 3; ++frame) {
            world.Update();
        }
        ASSERT_FALSE(player->GetRadar()->GetSweepBlips().empty());
        player->Draw();
        Render();
    }
    held_.clear();

    const std::string reference = ReferencePath();
    if (std::getenv("VESKARO_UPDATE_REFERENCE") != nullptr) {
        SaveReference(pixels_, reference);
    }
    platform::ArgbImage want;
    ASSERT_TRUE(platform::LoadArgbImage(reference.c_str(), 0, &want)) << reference;
    ASSERT_EQ(want.width, rendertest::kWidth);
    ASSERT_EQ(want.height, rendertest::kHeight);
    // Each channel within 4; a blip's edge may land a pixel either way on another rasteriser.
    int off = 0;
    for (size_t i = 0; i < pixels_.size(); ++i) {
        if (!gfxtest::ColorNear(pixels_[i], want.pixels[i], 4)) {
            ++off;
        }
    }
    EXPECT_LE(off, 300) << "pixels off the reference";

    // By hand, so the reference stays honest: the display's grey, the crate above the centre
    // (900,116), the air enemy right, the friend left, the floor below, and black outside.
    EXPECT_TRUE(gfxtest::ColorNear(At(810, 26), 0x282828, 2)) << std::hex << At(810, 26);
    EXPECT_TRUE(gfxtest::ColorNear(At(900, 81), 0x0000FF, 2)) << std::hex << At(900, 81);
    EXPECT_TRUE(gfxtest::ColorNear(At(938, 116), 0xFF00FF, 2)) << std::hex << At(938, 116);
    EXPECT_TRUE(gfxtest::ColorNear(At(862, 116), 0x00FFFF, 2)) << std::hex << At(862, 116);
    EXPECT_TRUE(gfxtest::ColorNear(At(900, 197), 0x00FF00, 2)) << std::hex << At(900, 197);
    EXPECT_EQ(At(400, 400), 0u);
}

}  // namespace
