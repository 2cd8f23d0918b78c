// GraphicsDevice: formats, the device for the one window, blend presets, frames, loss and reset, snapshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/graphics/DrawVertex.h"
#include "engine/graphics/Matrix4.h"
#include "platform/graphics.h"

namespace Tolm {

class Window;

constexpr int kBlendPresetCount = 7;

class GraphicsDevice {
public:
    // Format numbers of one display mode (windowed or full screen).
    struct ModeRecord {
        int refresh = 0;
        int backFormat = 0;
        int depthFormat = 0;
        int textureFormat = 0;
    };

    // On the backend of the graphics table's chosen row (platform::GraphicsBackends).
    GraphicsDevice();
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    bool Create(Window* window);
    void Release();

    bool BeginScene();
    // End of the frame: shows the main target; a lost device is waited for and reset.
    bool Present();

    // Presets 0..6 (NONE, ALPHA, ADD, SUB, MUL, REV, INVADD); other numbers change nothing.
    void SetBlendMode(int preset);
    int GetBlendMode() const { return blendMode_; }
    bool SetRenderTarget(platform::GpuTexture* surface);
    // Depth test and writes on with a surface, off without one.
    bool SetDepthSurface(platform::GpuTexture* surface);
    // Depth test and writes on or off, the surface kept.
    void SetDepthTest(bool on);
    // Fresh parameters for the window's current mode, default states, the previous blend preset again.
    // False when the device could not be reset (it then stays lost).
    bool Reset();

    const ModeRecord& GetModeRecord() const;
    const ModeRecord& GetWindowedRecord() const { return windowed_; }
    const ModeRecord& GetFullScreenRecord() const { return fullScreen_; }
    bool IsFullScreenPossible() const { return fullScreenPossible_; }
    // The 16 ms timer paces frames unless the display runs at 60 Hz with vertical sync.
    bool NeedsFrameTimer() const;

    // Texture files loaded from now on key this colour out (0: none).
    uint32_t GetColorKey() const { return colorKey_; }
    void SetColorKey(uint32_t argb) { colorKey_ = argb; }

    // Writes the current render target as a 24-bit BMP; a time-stamped name under "Snapshot/" without a path.
    // False when nothing was written; failures are otherwise silent.
    bool SaveSnapshot(const char* path);

    // What a crash snapshot of the main view needs, set aside now: the fault path allocates nothing.
    void ReserveCrashSnapshot();
    // The main view as a 24-bit BMP, handed to write in pieces, through what ReserveCrashSnapshot set aside
    // (nothing is allocated, nothing drawn first); false when nothing was set aside, the view has grown since,
    // it cannot be read or a write fails.
    using SnapshotWriter = bool (*)(const void* data, size_t size, void* context);
    bool WriteCrashSnapshot(SnapshotWriter write, void* context);

    // Drawing. Consecutive draws with the same texture, blend preset and transform reach the backend as one
    // call; any state change sends what was gathered first, so the drawing order never changes.
    void SetTransform(const Matrix4& transform);
    void SetTexture(platform::GpuTexture* texture);
    void Clear(uint32_t argb);
    void DrawStrip(const DrawVertex* vertices, int count);
    void DrawLineStrip(const DrawVertex* vertices, int count);
    void Flush();

    platform::GpuTexture* CreateTextureFromFile(const char* nativePath, uint32_t colorKey, int* width, int* height);
    platform::GpuTexture* CreateRenderTexture(int width, int height);
    platform::GpuTexture* CreateDepthTexture(int width, int height);
    void DestroyTexture(platform::GpuTexture* texture);
    platform::GpuTexture* GetBackBuffer() const;
    platform::GpuTexture* GetDepthBuffer() const;

    // A colour target as 0xAARRGGBB words, top row first (tests and tools).
    bool ReadPixels(platform::GpuTexture* target, std::vector<uint32_t>* argb, int* width, int* height);
    // Backend draw calls since the last call.
    int TakeDrawCallCount();
    platform::GraphicsBackend* GetBackend() const { return backend_.get(); }

    // What a reset runs; Graphics puts its own (listeners around Reset) here.
    void SetResetHandler(std::function<bool()> handler) { resetHandler_ = std::move(handler); }
    // Test hook: the next present finds the device lost; it stays unresettable for lostRounds waits, and the
    // next failedResets resets fail. The GL device itself is never lost.
    void SimulateDeviceLost(int lostRounds, int failedResets);
    bool IsLost() const { return lost_; }

private:
    bool ChooseFormats();
    bool FindFullScreenMode(ModeRecord* record, int width, int height, bool deep);
    int ChooseDepthFormat(int displayFormat);
    int ChooseTextureFormat(int displayFormat);
    bool CreateDevice();
    void SetDefaultStates();
    platform::PresentParams FillPresentParams() const;
    void ApplyBlend(int preset);
    bool Recover();
    void Append(platform::Primitive primitive, const DrawVertex* vertices, int count);
    // Room for n more vertices at the end of the batch.
    DrawVertex* Extend(size_t n);

    Window* window_ = nullptr;
    platform::BackendRef<platform::GraphicsBackend> backend_;
    bool opened_ = false;
    ModeRecord fullScreen_;
    ModeRecord windowed_;
    bool fullScreenPossible_ = false;
    uint32_t colorKey_ = 0;
    int blendMode_ = 0;

    // What the backend has now, so repeats cost nothing.
    platform::GpuTexture* texture_ = nullptr;
    Matrix4 transform_;
    std::vector<DrawVertex> batch_;  // grown, never shrunk; batchCount_ of it in use
    size_t batchCount_ = 0;
    platform::Primitive batchPrimitive_ = platform::Primitive::Triangles;

    // Set aside once and left untouched until a crash writes them: the pages cost nothing before.
    std::unique_ptr<uint8_t[]> crashPixels_;
    size_t crashPixelBytes_ = 0;
    std::unique_ptr<uint8_t[]> crashRows_;
    size_t crashRowBytes_ = 0;

    std::function<bool()> resetHandler_;
    bool lost_ = false;
    int lostRounds_ = 0;
    int failedResets_ = 0;
};

}  // namespace Tolm
