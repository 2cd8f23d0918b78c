// Recording null device: keeps every state change and draw so pure-logic tests can read them back.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics.h"

namespace platform {

// A test sets the answers and failure switches, runs the code under test against the
// GraphicsBackend interface, then reads the records, counters and current state straight from the
// public fields. Textures are bookkeeping objects without pixels, owned by this device until
// DestroyTexture or ReleaseDevice.
class RecordingBackend : public GraphicsBackend {
public:
    // The state in force at one Draw call. The texture pointers are not owned and may outlive
    // their textures, so compare them rather than follow them.
    struct DrawRecord {
        Primitive primitive = Primitive::Triangles;
        GpuTexture* texture = nullptr;
        GpuTexture* target = nullptr;
        BlendFactor src = BlendFactor::One;
        BlendFactor dst = BlendFactor::Zero;
        float transform[16] = {};
        std::vector<Tolm::DrawVertex> vertices;
    };
    // A clear of depth alone is recorded too, with color false.
    struct ClearRecord {
        GpuTexture* target = nullptr;
        bool color = false;
        uint32_t argb = 0;
    };

    RecordingBackend();
    ~RecordingBackend() override;

    // What the adapter answers; tests change these before the device is made.
    DisplayMode desktop{1024, 768, 60, fmt::kX8R8G8B8};
    // GetModes returns only the entries whose format matches the one asked for, so a mode of
    // another format can be added to test the filtering.
    std::vector<DisplayMode> modes{{1024, 768, 60, fmt::kX8R8G8B8}};
    // Makes GetModes return false with an empty list.
    bool failEnumeration = false;
    bool failCapabilities = false;
    // Makes CreateDevice return false before it changes anything: no buffers are made and `resets`
    // does not move.
    bool failDevice = false;
    bool vsync = true;
    bool scalesFullScreen = false;

    // Both lists grow in call order through resets and releases; a test that wants a fresh start
    // clears them itself.
    std::vector<DrawRecord> draws;
    std::vector<ClearRecord> clears;
    int blendCalls = 0;
    int presents = 0;
    int resets = 0;
    // Includes the device's own two buffers: 2 after the first CreateDevice, 3 with one texture
    // loaded, and still 3 after a reset, which replaces the two.
    int liveTextures = 0;
    bool depthTest = true;
    // The bindings as last set. They are null before a device exists, and each goes back to null
    // when the texture it names is destroyed.
    GpuTexture* target = nullptr;
    GpuTexture* depth = nullptr;
    GpuTexture* texture = nullptr;
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::Zero;

    bool Open() override { return true; }
    bool GetDesktopMode(DisplayMode* out) override;
    bool GetModes(int format, std::vector<DisplayMode>* out) override;
    bool AcceptsDepthFormat(int depthFormat, int displayFormat) override;
    bool AcceptsTextureFormat(int textureFormat, int displayFormat) override;
    bool ReadCapabilities() override { return !failCapabilities; }
    bool HasHardwareTransform() override { return true; }
    bool ScalesFullScreen() const override { return scalesFullScreen; }
    bool CreateDevice(NativeWindow* window, const PresentParams& params) override;
    bool ResetDevice(const PresentParams& params) override;
    void ReleaseDevice() override;
    bool HasDevice() const override { return hasDevice_; }
    bool IsVsync() const override { return vsync; }
    // Fails until CreateDevice has succeeded and again after ReleaseDevice.
    bool BeginScene() override { return hasDevice_; }
    PresentResult Present() override;
    GpuTexture* GetBackBuffer() override { return back_; }
    GpuTexture* GetDepthBuffer() override { return backDepth_; }
    GpuTexture* GetRenderTarget() override { return target; }
    void SetBlend(BlendFactor s, BlendFactor d) override;
    void SetDepthTest(bool on) override { depthTest = on; }
    void SetTransform(const float m[16]) override;
    void SetTexture(GpuTexture* t) override { texture = t; }
    bool SetRenderTarget(GpuTexture* t) override;
    bool SetDepthSurface(GpuTexture* d) override;
    void Clear(bool color, uint32_t argb, bool depth, float z) override;
    void Draw(Primitive primitive, const Tolm::DrawVertex* vertices, int count) override;
    GpuTexture* CreateTextureFromFile(const char* nativePath, uint32_t colorKey, int format, int* width,
                                      int* height) override;
    GpuTexture* CreateRenderTexture(int width, int height, int format) override;
    GpuTexture* CreateDepthTexture(int width, int height, int format) override;
    void DestroyTexture(GpuTexture* t) override;
    bool ReadPixels(GpuTexture* t, std::vector<uint8_t>* out, int* width, int* height, int* pitch) override;
    bool ReadPixelsInto(GpuTexture* t, uint8_t* out, size_t capacity, int* width, int* height, int* pitch) override;
    int GetFormat(GpuTexture* t) const override;
    int TakeDrawCallCount() override;

private:
    GpuTexture* Make(int width, int height, int format, int kind);

    bool hasDevice_ = false;
    GpuTexture* back_ = nullptr;
    GpuTexture* backDepth_ = nullptr;
    // Starts as the identity, so draws made before the first SetTransform record that; a device
    // reset does not restore it.
    float transform_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Draws since the last TakeDrawCallCount, so it can be smaller than the size of `draws`.
    int drawCalls_ = 0;
    // The owning list: Make adds to it, and a handle counts as valid while it is in here.
    std::vector<GpuTexture*> textures_;
};

// Chooses the graphics table's null row (true) or the start kind again (false); the last recording device
// made is here (null after its deletion).
void UseRecordingBackend(bool on);
// The caller does not own the result and must not keep it past the device's life.
RecordingBackend* LastRecordingBackend();

}  // namespace platform
