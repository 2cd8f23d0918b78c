// A running engine (real GL on the offscreen driver, or the recording device) and a quad item to queue.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/View.h"
#include "engine/graphics/ViewManager.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/WindowDesc.h"
#include "platform/clock.h"
#include "platform/graphics/null.h"
#include "support/TempDir.h"

namespace gfxtest {

// A rectangle of one colour, or of a texture's whole picture.
class QuadItem : public Tolm::DrawItem {
public:
    // Corners are stored top-left, top-right, bottom-left, bottom-right, the order in which a
    // four-vertex strip covers the rectangle. The texture is only borrowed and must stay alive
    // while the item can still be drawn.
    QuadItem(float x0, float y0, float x1, float y1, uint32_t argb, Tolm::TextureInterface* texture = nullptr)
        : texture_(texture) {
        const float xs[4] = {x0, x1, x0, x1};
        const float ys[4] = {y0, y0, y1, y1};
        for (int i = 0; i < 4; ++i) {
            v_[i].x = xs[i];
            v_[i].y = ys[i];
            v_[i].color = argb;
            // Bit 0 of the index picks the right side and bit 1 the bottom, so corner 2 gets u =
            // 0, v = 1.
            v_[i].u = static_cast<float>(i & 1);
            v_[i].v = static_cast<float>(i >> 1);
        }
        // With this default an item skips the visibility test. Tests of culling or the camera set
        // the normal modifier instead.
        modifier = Tolm::GetIdentityModifier();
    }

    bool IsVisible(const Tolm::Rect& r) const override {
        ++visibilityTests;
        // Corners 0 and 3 span the quad, so this is a plain overlap test that expects x0 <= x1 and
        // y0 <= y1. Touching edges count as visible.
        return v_[0].x <= r.x1 && v_[3].x >= r.x0 && v_[0].y <= r.y1 && v_[3].y >= r.y0;
    }
    // Null is passed on as well, so an untextured quad does not inherit the previous item's
    // texture.
    void Prepare(Tolm::View& /*view*/) override { Tolm::System::GetGraphics()->SetTexture(texture_); }
    void Draw(Tolm::View& /*view*/) override {
        ++draws;
        Tolm::System::GetGraphics()->DrawStrip(v_, 4);
    }

    Tolm::TextureInterface* texture_;
    Tolm::DrawVertex v_[4];
    mutable int visibilityTests = 0;
    int draws = 0;
};

// A clock that moves only when asked to wait, plus step on every read.
class FakeClock : public platform::Clock {
public:
    uint32_t NowMs() override {
        uint32_t t = now;
        // The step is added after the value is taken: with step 5 the first two reads give 1000
        // and 1005.
        now += step;
        return t;
    }
    void WaitMs(uint32_t ms) override {
        waits.push_back(ms);
        now += ms;
    }
    uint32_t now = 1000;
    uint32_t step = 0;
    std::vector<uint32_t> waits;
};

class EngineFixture : public ::testing::Test {
protected:
    // The recording device instead of GL.
    virtual bool UseRecording() const { return false; }

    void SetUp() override {
        // The log path is process-wide, so the old one is kept for TearDown to put back.
        previousLog_ = Tolm::GetLogPath();
        Tolm::SetLogPath((dir_ / "Log.txt").c_str());
        // Must come before System::Create, since the engine's device is built on the backend
        // chosen here.
        platform::UseRecordingBackend(UseRecording());
        Tolm::WindowDesc desc;
        desc.title = "graphics test";
        desc.width = 1024.0f;
        desc.height = 768.0f;
        // A fatal failure here skips the test body but still runs TearDown.
        ASSERT_TRUE(Tolm::System::Create(&desc));
        graphics_ = Tolm::System::GetGraphics();
        device_ = graphics_->GetDevice();
        // Null when the test runs on GL, so only recording fixtures may use it.
        recording_ = UseRecording() ? platform::LastRecordingBackend() : nullptr;
    }

    void TearDown() override {
        // The engine goes first, while the backend, clock and log path it ran with are still in
        // place. The process-wide settings are reset afterwards for the next test.
        Tolm::System::Destroy();
        platform::UseRecordingBackend(false);
        platform::ClockBackends().Lend(nullptr);
        Tolm::SetLogPath(previousLog_.c_str());
    }

    // Draws the queued items into every view without pacing.
    void Render() { graphics_->Render(); }

    // The main view's picture as ARGB words.
    std::vector<uint32_t> MainPixels() {
        std::vector<uint32_t> pixels;
        int w = 0;
        int h = 0;
        // EXPECT rather than ASSERT, because the fatal form works only in functions returning
        // void.
        EXPECT_TRUE(device_->ReadPixels(device_->GetBackBuffer(), &pixels, &w, &h));
        EXPECT_EQ(w, 1024);
        EXPECT_EQ(h, 768);
        return pixels;
    }
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
        // Rows are 1024 pixels wide, matching the window made in SetUp: (3, 2) is index 2051.
        // Coordinates are not range-checked.
        return pixels[static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)];
    }
    std::string LogText() const { return testsupport::ReadFileBytes(dir_ / "Log.txt"); }

    // Lives until the fixture is destroyed, which is after TearDown has pointed the log elsewhere.
    testsupport::TempDir dir_;
    std::string previousLog_;
    // This pointer and the two below are borrowed, and are valid only between SetUp and
    // System::Destroy.
    Tolm::Graphics* graphics_ = nullptr;
    Tolm::GraphicsDevice* device_ = nullptr;
    platform::RecordingBackend* recording_ = nullptr;
};

class RecordingFixture : public EngineFixture {
protected:
    // SetUp asks this, not the constructor, so the override takes effect.
    bool UseRecording() const override { return true; }
};

// Each 8-bit channel within tolerance.
inline ::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance = 2) {
    // Shifts 0, 8 and 16 compare blue, green and red; the top byte is left out. At tolerance 2,
    // 0x10 matches 0x12 but not 0x13.
    for (int shift = 0; shift < 24; shift += 8) {
        int a = static_cast<int>((actual >> shift) & 0xFF);
        int e = static_cast<int>((expected >> shift) & 0xFF);
        if (a - e > tolerance || e - a > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%08X, expected 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// A 24-bit BMP of the given rows (top row first, 0x00RRGGBB words).
inline std::string MakeBmp24(int width, int height, const std::vector<uint32_t>& rgb) {
    // BMP rows are padded to a multiple of four bytes: width 3 needs 9 and takes 12.
    int rowBytes = (width * 3 + 3) & ~3;
    // Zero filling covers the row padding and the header fields not set below.
    std::string out(54 + static_cast<size_t>(rowBytes) * static_cast<size_t>(height), '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<uint32_t>(out.size()));
    // Pixels start after the 14-byte file header and the 40-byte info header.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    out[26] = 1;
    out[28] = 24;
    for (int y = 0; y < height; ++y) {
        // A positive height means the bottom row is stored first, so with height 2 the top row
        // lands in the second slot.
        size_t row = 54 + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(rowBytes);
        for (int x = 0; x < width; ++x) {
            uint32_t c = rgb[static_cast<size_t>(y * width + x)];
            // Channels are stored blue, green, red. The input must hold at least width * height
            // words.
            out[row + static_cast<size_t>(x) * 3 + 0] = static_cast<char>(c & 0xFF);
            out[row + static_cast<size_t>(x) * 3 + 1] = static_cast<char>((c >> 8) & 0xFF);
            out[row + static_cast<size_t>(x) * 3 + 2] = static_cast<char>((c >> 16) & 0xFF);
        }
    }
    return out;
}

}  // namespace gfxtest
