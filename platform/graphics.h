// Graphics device service: the GL context of the window, its textures, targets, states and draws, in engine terms.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/DrawVertex.h"
#include "platform/backend.h"
#include "platform/window.h"

namespace platform {

// Format numbers as the log and the mode records show them (Direct3D's numbering).
namespace fmt {
constexpr int kR8G8B8 = 20;
constexpr int kA8R8G8B8 = 21;
constexpr int kX8R8G8B8 = 22;
constexpr int kR5G6B5 = 23;
constexpr int kX1R5G5B5 = 24;
constexpr int kA1R5G5B5 = 25;
constexpr int kA4R4G4B4 = 26;
constexpr int kR3G3B2 = 27;
constexpr int kA2B10G10R10 = 31;
constexpr int kA8B8G8R8 = 32;
constexpr int kX8B8G8R8 = 33;
constexpr int kA2R10G10B10 = 35;
constexpr int kD16Lockable = 70;
constexpr int kD32 = 71;
constexpr int kD15S1 = 73;
constexpr int kD24S8 = 75;
constexpr int kD24X8 = 77;
constexpr int kD24X4S4 = 79;
constexpr int kD16 = 80;
}  // namespace fmt

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refresh = 0;  // Hz; 0 when the display does not say
    int format = 0;   // a fmt:: number, 0 when unknown
};

// What the device is set up with; a reset passes a fresh one.
struct PresentParams {
    int width = 0;  // back buffer, the window's size
    int height = 0;
    int backFormat = fmt::kX8R8G8B8;
    int depthFormat = fmt::kD16;
    bool fullScreen = false;  // the picture is scaled into the desktop, letterboxed
    bool vsync = true;
};

enum class BlendFactor { Zero, One, SrcColor, InvSrcColor, SrcAlpha, InvSrcAlpha, DestColor, InvDestColor };

// Lists only: strips and fans are unrolled before they get here, so draws can be joined.
enum class Primitive { Triangles, Lines };

enum class PresentResult { Ok, Lost, Failed };

// A texture, a render target or a depth surface of the device; the backend owns it.
struct GpuTexture;

class GraphicsBackend {
public:
    virtual ~GraphicsBackend() = default;

    // The adapter: false when no display can be reached.
    virtual bool Open() = 0;
    virtual bool GetDesktopMode(DisplayMode* out) = 0;
    // The full-screen modes of one format, in the adapter's order; false when enumeration failed.
    virtual bool GetModes(int format, std::vector<DisplayMode>* out) = 0;
    virtual bool AcceptsDepthFormat(int depthFormat, int displayFormat) = 0;
    virtual bool AcceptsTextureFormat(int textureFormat, int displayFormat) = 0;
    // The device's capabilities can be read: a driver exists for the window. False fails the start-up.
    virtual bool ReadCapabilities() { return true; }
    virtual bool HasHardwareTransform() = 0;
    // True when full screen keeps the desktop's mode and scales the frame into it.
    virtual bool ScalesFullScreen() const = 0;

    // Context, main colour target and its depth surface, default states (depth on, LEQUAL, blend ADD).
    virtual bool CreateDevice(NativeWindow* window, const PresentParams& params) = 0;
    // Rebuilds the main target for new parameters; textures made by the caller stay.
    virtual bool ResetDevice(const PresentParams& params) = 0;
    virtual void ReleaseDevice() = 0;
    virtual bool HasDevice() const = 0;
    // Whether the present waits for the vertical blank.
    virtual bool IsVsync() const = 0;

    virtual bool BeginScene() = 0;
    // Shows the main target in the window.
    virtual PresentResult Present() = 0;
    virtual GpuTexture* GetBackBuffer() = 0;
    virtual GpuTexture* GetDepthBuffer() = 0;
    virtual GpuTexture* GetRenderTarget() = 0;

    virtual void SetBlend(BlendFactor src, BlendFactor dst) = 0;
    virtual void SetDepthTest(bool on) = 0;
    // A row-vector 4x4 transform (p' = p x M), row-major, into the target's -1..1 square.
    virtual void SetTransform(const float m[16]) = 0;
    // None draws the vertex colour alone.
    virtual void SetTexture(GpuTexture* texture) = 0;
    virtual bool SetRenderTarget(GpuTexture* target) = 0;
    virtual bool SetDepthSurface(GpuTexture* depth) = 0;
    virtual void Clear(bool color, uint32_t argb, bool depth, float z) = 0;
    virtual void Draw(Primitive primitive, const Tolm::DrawVertex* vertices, int count) = 0;

    // Pixels exactly equal to colorKey (alpha included) become 0x00000000; key 0 keys nothing.
    virtual GpuTexture* CreateTextureFromFile(const char* nativePath, uint32_t colorKey, int format, int* width,
                                              int* height) = 0;
    virtual GpuTexture* CreateRenderTexture(int width, int height, int format) = 0;
    virtual GpuTexture* CreateDepthTexture(int width, int height, int format) = 0;
    // Unknown handles are ignored.
    virtual void DestroyTexture(GpuTexture* texture) = 0;

    // A colour target's pixels as they lie in its format, top row first; pitch in bytes.
    virtual bool ReadPixels(GpuTexture* target, std::vector<uint8_t>* out, int* width, int* height, int* pitch) = 0;
    // The same into capacity bytes at out, allocating nothing (the crash report's snapshot). Width, height
    // and pitch are set whenever the target can be read; false as well when out is too small (or null).
    virtual bool ReadPixelsInto(GpuTexture* target, uint8_t* out, size_t capacity, int* width, int* height,
                                int* pitch) = 0;
    // The format number the target was made with.
    virtual int GetFormat(GpuTexture* texture) const = 0;

    // GL draw calls since the last call.
    virtual int TakeDrawCallCount() = 0;
};

std::unique_ptr<GraphicsBackend> CreateGlBackend();
// The same, handing the driver its queued work every batchesPerSubmit batches (0: only at Present and
// read-backs). Keeps the software rasteriser's scenes small; see gl.cpp.
inline constexpr int kGlBatchesPerSubmit = 128;
std::unique_ptr<GraphicsBackend> CreateGlBackend(int batchesPerSubmit);
// The recording device of graphics/null.h.
std::unique_ptr<GraphicsBackend> CreateRecordingBackend();

// The graphics device's backends:
//   real      "gl"         OpenGL 3.3 core on the desktop's driver
//   headless  "gl"         the same under the offscreen video driver (Mesa renders real pixels)
//   null      "recording"  no pixels: every call is kept for the test to read back
ServiceChoice<GraphicsBackend>& GraphicsBackends();

// Keeps the loaded GL driver libraries mapped for the rest of the process. The driver is loaded with the
// window; unloading it with the window only makes the next window load it again, and its few allocations
// that live to the end of the process stay attributable to it (the leak checker names it).
void PinGraphicsDriver();

}  // namespace platform
