// The window at any size: resizable and high-DPI aware, the picture letterboxed, the mouse mapped into it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/Window.h"
#include "platform/graphics/null.h"
#include "platform/input.h"
#include "platform/window.h"
#include "support/TempDir.h"

namespace {

using Tolm::System;

// Checks how a 1024x768 picture is fitted into windows of other sizes and how the pointer is
// mapped back into it. The fixture starts the engine and keeps both the platform handle and the
// SDL window behind it. Tests resize through SDL, run Update so the engine can react, and then
// read the picture area, the mouse or the clip rectangle. The Letterbox test at the end needs no
// engine and checks the arithmetic alone.
class WindowScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousLog_ = Tolm::GetLogPath();
        Tolm::SetLogPath((dir_ / "Log.txt").c_str());
        platform::UseRecordingBackend(true);
        Tolm::WindowDesc desc;
        desc.title = "scale";
        desc.width = 1024.0f;
        desc.height = 768.0f;
        // A fatal failure here skips the test body but not TearDown, so handle_ and sdl_ are never
        // used when the start failed.
        ASSERT_TRUE(System::Create(&desc));
        handle_ = System::GetWindow()->GetHandle();
        sdl_ = static_cast<SDL_Window*>(platform::SdlWindowOf(handle_));
    }
    void TearDown() override {
        System::Destroy();
        platform::UseRecordingBackend(false);
        Tolm::SetLogPath(previousLog_.c_str());
    }

    // Where the real mouse reads with the pointer at window point (x, y).
    std::pair<float, float> MouseAt(int x, int y) {
        SDL_WarpMouseInWindow(sdl_, x, y);
        // Brings SDL's events up to date after the warp, before the position is read.
        SDL_PumpEvents();
        // No case expects -1, so a read that leaves the values untouched shows up as a failure.
        float lx = -1.0f;
        float ly = -1.0f;
        platform::CreateSdlInputBackend()->ReadCursor({handle_, 1024.0f, 768.0f}, lx, ly);
        return {lx, ly};
    }

    testsupport::TempDir dir_;
    std::string previousLog_;
    platform::NativeWindow* handle_ = nullptr;
    SDL_Window* sdl_ = nullptr;
};

TEST_F(WindowScaleTest, WindowIsResizableAndHighDpiAware) {
    Uint32 flags = SDL_GetWindowFlags(sdl_);
    EXPECT_NE(flags & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_NE(flags & SDL_WINDOW_ALLOW_HIGHDPI, 0u);
}

TEST_F(WindowScaleTest, ResizedTo1600x900ThePictureIsPillarBoxedAndTheMouseMapsIntoIt) {
    SDL_SetWindowSize(sdl_, 1600, 900);
    ASSERT_TRUE(System::Update());
    platform::PictureArea area = platform::WindowPictureArea(handle_);
    // The smaller of 1600/1024 and 900/768 wins, which is 1.171875. The picture becomes 1200x900
    // and the remaining 400 units split into bars of 200.
    EXPECT_EQ(area.x, 200);
    EXPECT_EQ(area.y, 0);
    EXPECT_EQ(area.width, 1200);
    EXPECT_EQ(area.height, 900);

    // Subtract the bar, divide by 1.171875 and drop the fraction: (1399 - 200) / 1.171875 is
    // 1023.15 and reads 1023, and y = 10 gives 8.53 and reads 8. Points over a bar are held to 0
    // or 1023.
    const struct {
        int x, y;
        float lx, ly;
    } cases[] = {
        {200, 0, 0.0f, 0.0f},          // the picture's corner
        {1399, 899, 1023.0f, 767.0f},  // its far corner
        {800, 450, 512.0f, 384.0f},    // the centre
        {100, 450, 0.0f, 384.0f},      // over the left bar: held at the edge
        {1500, 10, 1023.0f, 8.0f},     // over the right bar
    };
    for (const auto& c : cases) {
        auto [lx, ly] = MouseAt(c.x, c.y);
        EXPECT_EQ(lx, c.lx) << c.x << "," << c.y;
        EXPECT_EQ(ly, c.ly) << c.x << "," << c.y;
    }
}

TEST_F(WindowScaleTest, ClipKeepsThePointerOverThePictureAsTheWindowResizes) {
    System::GetWindow()->SetClipCursor(true);
    // Resized after the clip is on, so the rectangle has to be worked out again. The width allows
    // a scale of 1, and (1000 - 768) / 2 gives the top edge at 116.
    SDL_SetWindowSize(sdl_, 1024, 1000);
    ASSERT_TRUE(System::Update());
    const SDL_Rect* rect = SDL_GetWindowMouseRect(sdl_);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->x, 0);
    EXPECT_EQ(rect->y, 116);
    EXPECT_EQ(rect->w, 1024);
    EXPECT_EQ(rect->h, 768);
    System::GetWindow()->SetClipCursor(false);
    // SDL answers null when no rectangle confines the pointer.
    EXPECT_EQ(SDL_GetWindowMouseRect(sdl_), nullptr);
}

TEST(Letterbox, FitsCentresAndKeepsWholeUnits) {
    // For 1920x1080 the height decides: 1080/768 is 1.40625, the width becomes 1440, and (1920 -
    // 1440) / 2 leaves 240 on each side.
    const struct {
        int outerWidth, outerHeight;
        platform::PictureArea area;
    } cases[] = {
        {1024, 768, {0, 0, 1024, 768}},      // the same size
        {2048, 1536, {0, 0, 2048, 1536}},    // twice: no bars
        {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
        {1024, 936, {0, 84, 1024, 768}},     // tall: bars above and below
        {3840, 2160, {480, 0, 2880, 2160}},  // a high-DPI drawable
        {0, 0, {0, 0, 1024, 768}},           // size unknown: the picture itself
    };
    for (const auto& c : cases) {
        platform::PictureArea a = platform::Letterbox(c.outerWidth, c.outerHeight, 1024, 768);
        EXPECT_EQ(a.x, c.area.x) << c.outerWidth << "x" << c.outerHeight;
        EXPECT_EQ(a.y, c.area.y) << c.outerWidth << "x" << c.outerHeight;
        EXPECT_EQ(a.width, c.area.width) << c.outerWidth << "x" << c.outerHeight;
        EXPECT_EQ(a.height, c.area.height) << c.outerWidth << "x" << c.outerHeight;
    }
}

}  // namespace
