// Shipped missions drawn headless on GL a few seconds into the pilot's flight: the backdrop fills the
// screen, the ground, the craft and the fight show. VESKARO_MISSION_PICTURES=<folder> writes each
// picture there as a PNG to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "world/content/ContentTestSupport.h"
#include "world/content/TestPilot.h"
#include "world/core/World.h"
#include "world/mission/MissionRecords.h"
#include "world/support/WorldHarness.h"

namespace {

// A snapshot has to match this size, 1024 * 768 = 786432 pixels, because both the PNG writer and
// the row check index it as y * kWidth + x.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Lends itself as the process's clock while it lives. Each reading moves time on by one
// millisecond and a wait adds its length at once, so a loop that waits for a later time ends
// without real sleeping.
class CountingClock : public platform::Clock {
public:
    CountingClock() { platform::ClockBackends().Lend(this); }
    ~CountingClock() override { platform::ClockBackends().Lend(nullptr); }
    CountingClock(const CountingClock&) = delete;
    CountingClock& operator=(const CountingClock&) = delete;
    uint32_t NowMs() override { return now_++; }
    void WaitMs(uint32_t ms) override { now_ += ms; }

private:
    uint32_t now_ = 0;
};

// Expects exactly kWidth * kHeight pixels, so the caller checks the size first. A failed ASSERT
// here returns from this helper only, and the test that called it goes on.
void SavePng(const std::vector<uint32_t>& pixels, const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_LockSurface(surface);
    for (int y = 0; y < kHeight; ++y) {
        // The pitch counts bytes and may be larger than kWidth * 4, so the row is found on a byte
        // pointer before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kWidth; ++x) {
            // Alpha is forced to opaque, so the PNG shows the colours whatever alpha the snapshot
            // carries.
            row[x] = pixels[static_cast<size_t>(y * kWidth + x)] | 0xFF000000u;
        }
    }
    SDL_UnlockSurface(surface);
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
}

struct PictureCase {
    const char* code;
    int frames;  // flown before the picture
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.code;
}

class MissionPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(MissionPicture, TheFightIsOnTheScreen) {
    const PictureCase& c = GetParam();
    // Declared before the harness, so it is destroyed after it and the harness has this clock for
    // its whole life.
    CountingClock clock;
    worldtest::WorldHarness h(contenttest::kRepositoryFixture, true);
    MissionSetup setup;
    setup.worldPath = "Data/World/World.ndx";
    setup.playerPath = "Data/Player/Player.ndx";
    setup.missionPath = std::string("Data/Mission/") + c.code + ".ndx";
    ASSERT_TRUE(h.Start(setup));
    contenttest::TestPilot pilot(h);
    // A mission that ends early stops the flight, and the picture is then taken of its last state.
    for (int i = 0; i < c.frames && !h.GetWorld().IsFinished(); ++i) {
        pilot.Step();
    }
    const std::vector<uint32_t> pixels = h.Snapshot();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth) * kHeight);
    if (const char* folder = std::getenv("VESKARO_MISSION_PICTURES")) {
        SavePng(pixels, std::string(folder) + "/" + c.code + ".png");
    }
    // Every row holds something drawn (no black band where a backdrop layer ran short), and the
    // picture is far from a plain fill.
    std::set<uint32_t> colours;
    // Every eighth row is sampled, 96 of the 768, but each of them over its full width.
    for (int y = 0; y < kHeight; y += 8) {
        int lit = 0;
        for (int x = 0; x < kWidth; ++x) {
            // The mask drops alpha, so opaque black, 0xFF000000, still counts as unlit.
            const uint32_t c32 = pixels[static_cast<size_t>(y * kWidth + x)] & 0xFFFFFFu;
            lit += c32 != 0 ? 1 : 0;
            colours.insert(c32);
        }
        // At least 513 of the 1024 pixels must differ from pure black, which leaves room for dark
        // spots within a row.
        EXPECT_GT(lit, kWidth / 2) << c.code << ": row " << y;
    }
    EXPECT_GT(colours.size(), 500u) << c.code;
}

std::string CaseName(const testing::TestParamInfo<PictureCase>& info) {
    return info.param.code;
}

INSTANTIATE_TEST_SUITE_P(Shipped, MissionPicture,
                         testing::Values(PictureCase{"Tutorial", 420}, PictureCase{"M01", 300}, PictureCase{"M02", 360},
                                         PictureCase{"M03", 360}, PictureCase{"M04", 300}, PictureCase{"M05", 360},
                                         PictureCase{"M06", 300}, PictureCase{"M07", 600}),
                         CaseName);

}  // namespace
