// The graphics device: start-up with its format choice, blend presets, batched draws, present, loss and reset.
#include "engine/graphics/GraphicsDevice.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/FilePath.h"
#include "engine/core/ShiftJis.h"
#include "engine/graphics/Snapshot.h"
#include "engine/graphics/Texts.h"
#include "engine/system/LocalTime.h"
#include "engine/system/Log.h"
#include "engine/system/ScopedFile.h"
#include "engine/system/Window.h"
#include "platform/clock.h"

namespace Tolm {

namespace {

using platform::BlendFactor;
namespace fmt = platform::fmt;

// Drives the graphics backend for one window: it chooses formats, creates the device, gathers
// vertices into batches, presents, and brings a lost device back. Strips are unrolled into one
// vertex array, which Flush hands over as a single draw; the state setters flush before they touch
// the backend, so vertices are drawn under the state they were issued with. texture_, transform_
// and blendMode_ mirror the backend to skip repeats, so they have to be set anew whenever the
// device is. Create must come before drawing, because it fills the mode records that device
// creation, reset and texture creation read.
struct BlendPreset {
    BlendFactor src;
    BlendFactor dst;
};

// NONE, ALPHA, ADD, SUB, MUL, REV, INVADD. NONE still blends: premultiplied-style ONE / 1 - source alpha.
constexpr BlendPreset kBlendPresets[kBlendPresetCount] = {
    {BlendFactor::One, BlendFactor::InvSrcAlpha}, {BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha},
    {BlendFactor::SrcAlpha, BlendFactor::One},    {BlendFactor::Zero, BlendFactor::InvSrcColor},
    {BlendFactor::Zero, BlendFactor::SrcColor},   {BlendFactor::InvDestColor, BlendFactor::InvSrcColor},
    {BlendFactor::InvSrcColor, BlendFactor::One},
};

// Together these bound one Recover call to about 10 seconds of waiting: 100 rounds of 100 ms.
constexpr int kRecoverRounds = 100;
constexpr uint32_t kRecoverWaitMs = 100;
constexpr size_t kPathLimit = 256;

// Picks the list FindFullScreenMode searches. A desktop format outside these three falls to the
// 16-bit list.
bool IsDeep(int format) {
    return format == fmt::kX8R8G8B8 || format == fmt::kA8R8G8B8 || format == fmt::kR8G8B8;
}

void SleepMs(uint32_t ms) {
    platform::Clock& clock = platform::GetClock();
    uint32_t start = clock.NowMs();
    // A wait that ends early is topped up with the remainder. The unsigned difference survives a
    // wrap of the clock: from 0xFFFFFFF0 to 0x10 it gives 32. The loop condition keeps ms - spent
    // above zero.
    for (uint32_t spent = 0; spent < ms; spent = clock.NowMs() - start) {
        clock.WaitMs(ms - spent);
    }
}

}  // namespace

GraphicsDevice::GraphicsDevice() : backend_(platform::GraphicsBackends().Make()) {}

GraphicsDevice::~GraphicsDevice() {
    Release();
}

bool GraphicsDevice::Create(Window* window) {
    WriteLog("%s", gfxtext::DeviceInitBegin);
    window_ = window;
    opened_ = backend_->Open();
    if (!opened_) {
        WriteLog("%s", gfxtext::DeviceObjectFailed);
        return false;
    }
    // The order matters: ChooseFormats fills the records and may force the window out of full
    // screen, and CreateDevice builds its parameters from both.
    if (!ChooseFormats() || !CreateDevice()) {
        return false;
    }
    WriteLog("%s", gfxtext::DeviceInitDone);
    WriteLog("%s", gfxtext::Dash40Level2);
    return true;
}

bool GraphicsDevice::ChooseFormats() {
    WriteLog("%s", gfxtext::FormatsBegin);
    platform::DisplayMode desktop;
    if (!backend_->GetDesktopMode(&desktop)) {
        WriteLog("%s", gfxtext::WindowedFormatFailed);
        return false;
    }
    windowed_.refresh = desktop.refresh;
    windowed_.backFormat = desktop.format;
    windowed_.depthFormat = ChooseDepthFormat(desktop.format);
    windowed_.textureFormat = ChooseTextureFormat(desktop.format);
    WriteLog(gfxtext::WindowedFormatDone, windowed_.backFormat, windowed_.depthFormat, windowed_.textureFormat,
             windowed_.refresh);

    // Full screen that scales the frame into the desktop never changes the display mode: its record is the
    // desktop's (the refresh there is the one that paces the frames).
    bool found = true;
    if (backend_->ScalesFullScreen()) {
        fullScreen_ = windowed_;
    } else {
        found = FindFullScreenMode(&fullScreen_, static_cast<int>(window_->GetWidth()),
                                   static_cast<int>(window_->GetHeight()), IsDeep(desktop.format));
    }
    // False means only that the backend could not list its modes. A list without a fitting mode
    // still counts as found, with backFormat left at 0, and is handled below by staying windowed.
    if (!found) {
        WriteLog("%s", gfxtext::FullScreenFormatFailed);
        return false;
    }
    WriteLog(gfxtext::FullScreenFormatDone, fullScreen_.backFormat, fullScreen_.depthFormat, fullScreen_.textureFormat,
             fullScreen_.refresh);

    fullScreenPossible_ = fullScreen_.backFormat != 0;
    if (!fullScreenPossible_) {
        window_->ForceWindowed();
        WriteLog("%s", gfxtext::FullScreenUnavailable);
    }
    WriteLog("%s", gfxtext::FormatsDone);
    WriteLog("%s", gfxtext::Dash40Level3);
    return true;
}

// Searches for a mode of exactly the given size. Within one format the last match wins unless a 60
// Hz one ends the scan: rates of 75, 60 and 85 give 60, while 75 and 85 give 85. With no match
// backFormat stays 0, which ChooseFormats reads as no full screen.
bool GraphicsDevice::FindFullScreenMode(ModeRecord* record, int width, int height, bool deep) {
    static const int kDeep[] = {fmt::kX8R8G8B8, fmt::kA8R8G8B8};
    static const int kHigh[] = {fmt::kR5G6B5, fmt::kX1R5G5B5, fmt::kA1R5G5B5};
    const int* list = deep ? kDeep : kHigh;
    int count = deep ? 2 : 3;
    record->backFormat = 0;
    record->refresh = 0;
    std::vector<platform::DisplayMode> modes;
    for (int i = 0; i < count; ++i) {
        if (!backend_->GetModes(list[i], &modes)) {
            return false;
        }
        // A later format with a matching mode replaces the record; 60 Hz ends the scan of one format.
        for (const platform::DisplayMode& m : modes) {
            if (m.width == width && m.height == height) {
                record->backFormat = list[i];
                record->refresh = m.refresh;
                if (m.refresh == 60) {
                    break;
                }
            }
        }
    }
    record->depthFormat = ChooseDepthFormat(record->backFormat);
    record->textureFormat = ChooseTextureFormat(record->backFormat);
    return true;
}

// The first accepted format in list order wins. If none is accepted the answer is still kD16, so
// the caller gets a usable number and no failure signal.
int GraphicsDevice::ChooseDepthFormat(int displayFormat) {
    static const int kDepth[] = {fmt::kD16Lockable, fmt::kD16,   fmt::kD15S1,  fmt::kD32,
                                 fmt::kD24S8,       fmt::kD24X8, fmt::kD24X4S4};
    for (int f : kDepth) {
        if (backend_->AcceptsDepthFormat(f, displayFormat)) {
            return f;
        }
    }
    return fmt::kD16;
}

// Formats with alpha come before those without, so even the 4-bit kA4R4G4B4 is preferred to
// kX8R8G8B8. The last return is a default that the backend has not confirmed.
int GraphicsDevice::ChooseTextureFormat(int displayFormat) {
    static const int kTexture[] = {fmt::kA8R8G8B8,    fmt::kA8B8G8R8,    fmt::kA4R4G4B4, fmt::kA1R5G5B5,
                                   fmt::kA2R10G10B10, fmt::kA2B10G10R10, fmt::kX8R8G8B8, fmt::kX8B8G8R8,
                                   fmt::kR8G8B8,      fmt::kR5G6B5,      fmt::kX1R5G5B5, fmt::kR3G3B2};
    for (int f : kTexture) {
        if (backend_->AcceptsTextureFormat(f, displayFormat)) {
            return f;
        }
    }
    return fmt::kA8R8G8B8;
}

bool GraphicsDevice::CreateDevice() {
    WriteLog("%s", gfxtext::DrawDeviceBegin);
    if (!backend_->ReadCapabilities()) {
        WriteLog("%s", gfxtext::CapsFailed);
        return false;
    }
    // The answer only selects the logged text; the device is created the same way in both cases.
    bool hardware = backend_->HasHardwareTransform();
    WriteLog(gfxtext::TransformMode, hardware ? gfxtext::TransformHardware : gfxtext::TransformSoftware);
    if (!backend_->CreateDevice(window_->GetHandle(), FillPresentParams())) {
        WriteLog("%s", gfxtext::DrawDeviceFailed);
        return false;
    }
    SetDefaultStates();
    // Depth is cleared here along with colour, whereas the Clear used while drawing leaves depth
    // alone.
    backend_->Clear(true, 0xFF000000u, true, 1.0f);
    WriteLog("%s", gfxtext::DrawDeviceDone);
    WriteLog("%s", gfxtext::Dash40Level3);
    return true;
}

// Size, mode and formats are read from the window at each call, so a Reset after a switch between
// windowed and full screen picks up the new values. window_ must be set, which Reset checks first.
platform::PresentParams GraphicsDevice::FillPresentParams() const {
    const ModeRecord& record = GetModeRecord();
    platform::PresentParams p;
    p.width = static_cast<int>(window_->GetWidth());
    p.height = static_cast<int>(window_->GetHeight());
    p.backFormat = record.backFormat;
    p.depthFormat = record.depthFormat;
    p.fullScreen = window_->IsFullScreen();
    // This is a request; NeedsFrameTimer asks the backend whether vertical sync is really in
    // force.
    p.vsync = true;
    return p;
}

void GraphicsDevice::SetDefaultStates() {
    // The backend's reset brings depth on (LEQUAL), blending on with ADD, no culling, no texture.
    batchCount_ = 0;
    backend_->SetDepthTest(true);
    // The mirrors are written directly, together with the backend. Going through SetTexture and
    // SetTransform would skip the backend call whenever the old mirror already held the same
    // value, though the device behind it is new.
    texture_ = nullptr;
    backend_->SetTexture(nullptr);
    transform_ = Matrix4::Identity();
    backend_->SetTransform(transform_.Data());
    // The blend states themselves are left as they are: preset 0 is only what the device believes.
    blendMode_ = 0;
}

void GraphicsDevice::Release() {
    // Gathered vertices are dropped, not drawn, as their device is going away.
    batchCount_ = 0;
    if (backend_) {
        backend_->ReleaseDevice();
    }
    texture_ = nullptr;
}

bool GraphicsDevice::BeginScene() {
    return backend_->HasDevice() && backend_->BeginScene();
}

bool GraphicsDevice::Present() {
    // The last batch has to go out before the picture is shown, or it would be missing from this
    // frame.
    Flush();
    if (!backend_->HasDevice()) {
        return false;
    }
    // Once lost, the backend's present is not tried again until a reset succeeds; each later
    // Present comes straight here. The result then tells whether the reset worked, not whether a
    // picture was shown.
    if (lost_) {
        return Recover();
    }
    switch (backend_->Present()) {
        case platform::PresentResult::Ok:
            return true;
        case platform::PresentResult::Lost:
            lost_ = true;
            return Recover();
        case platform::PresentResult::Failed:
            break;
    }
    return false;
}

// Each round either waits out one lost round or tries the reset, and the first try ends the loop.
// With lostRounds_ at 3 it sleeps three times and resets in the fourth round. With 250, two calls
// use up 100 rounds each and return false, and the third sleeps 50 times and then resets.
bool GraphicsDevice::Recover() {
    for (int round = 0; round < kRecoverRounds; ++round) {
        if (lostRounds_ > 0) {
            --lostRounds_;
            SleepMs(kRecoverWaitMs);
            continue;
        }
        // The device can be reset now; the answer is whether the reset worked.
        return resetHandler_ ? resetHandler_() : Reset();
    }
    return false;
}

void GraphicsDevice::SimulateDeviceLost(int lostRounds, int failedResets) {
    lost_ = true;
    lostRounds_ = lostRounds;
    failedResets_ = failedResets;
}

bool GraphicsDevice::Reset() {
    Flush();
    // Taken before SetDefaultStates sets blendMode_ to 0, so the preset can be put back after the
    // reset.
    int preset = blendMode_;
    if (failedResets_ > 0) {
        --failedResets_;
        lost_ = true;
        return false;
    }
    if (window_ == nullptr || !backend_->ResetDevice(FillPresentParams())) {
        lost_ = true;
        return false;
    }
    lost_ = false;
    SetDefaultStates();
    // SetBlendMode would not do here: with preset 0 it would see blendMode_ already at 0 and
    // return, leaving the backend on the blending its own reset chose.
    ApplyBlend(preset);
    return true;
}

const GraphicsDevice::ModeRecord& GraphicsDevice::GetModeRecord() const {
    // The condition is the whole && expression, so without a window the windowed record is
    // returned.
    return window_ != nullptr && window_->IsFullScreen() ? fullScreen_ : windowed_;
}

bool GraphicsDevice::NeedsFrameTimer() const {
    // The match is exact: a display reporting 59 or 75 Hz is paced by the timer even with vertical
    // sync on.
    return GetModeRecord().refresh != 60 || !backend_->IsVsync();
}

void GraphicsDevice::SetBlendMode(int preset) {
    if (preset == blendMode_ || preset < 0 || preset >= kBlendPresetCount) {
        return;
    }
    ApplyBlend(preset);
}

void GraphicsDevice::ApplyBlend(int preset) {
    // Checked again because Reset calls this directly, without the test in SetBlendMode; the
    // preset indexes the table below.
    if (preset < 0 || preset >= kBlendPresetCount) {
        return;
    }
    Flush();
    backend_->SetBlend(kBlendPresets[preset].src, kBlendPresets[preset].dst);
    blendMode_ = preset;
}

bool GraphicsDevice::SetRenderTarget(platform::GpuTexture* surface) {
    // No mirror of the target is kept, so setting the same one again still ends the batch.
    Flush();
    return backend_->SetRenderTarget(surface);
}

bool GraphicsDevice::SetDepthSurface(platform::GpuTexture* surface) {
    Flush();
    backend_->SetDepthTest(surface != nullptr);
    // Without a surface the depth test is off and the attached surface stays as it was, so there
    // is nothing that can fail.
    return surface == nullptr || backend_->SetDepthSurface(surface);
}

void GraphicsDevice::SetDepthTest(bool on) {
    Flush();
    backend_->SetDepthTest(on);
}

void GraphicsDevice::SetTransform(const Matrix4& transform) {
    // Compared by value, so items that each compute an equal matrix still share one batch.
    if (transform == transform_) {
        return;
    }
    Flush();
    transform_ = transform;
    backend_->SetTransform(transform_.Data());
}

void GraphicsDevice::SetTexture(platform::GpuTexture* texture) {
    if (texture == texture_) {
        return;
    }
    Flush();
    texture_ = texture;
    backend_->SetTexture(texture);
}

void GraphicsDevice::Clear(uint32_t argb) {
    // Vertices gathered earlier must reach the target before it is cleared; sent later, they would
    // show up on top of the fresh background.
    Flush();
    backend_->Clear(true, argb, false, 1.0f);
}

void GraphicsDevice::DrawStrip(const DrawVertex* vertices, int count) {
    // The minimum also keeps count - 2 in Append positive; a negative value cast to size_t would
    // ask for an enormous batch.
    if (vertices != nullptr && count >= 3) {
        Append(platform::Primitive::Triangles, vertices, count);
    }
}

void GraphicsDevice::DrawLineStrip(const DrawVertex* vertices, int count) {
    if (vertices != nullptr && count >= 2) {
        Append(platform::Primitive::Lines, vertices, count);
    }
}

// Unrolls a strip into separate triangles or lines, so that unconnected strips can sit next to
// each other in one draw. Five strip vertices become (0,1,2), (2,1,3), (2,3,4), nine vertices in
// all. A batch holds one primitive kind, so a change of kind flushes first.
void GraphicsDevice::Append(platform::Primitive primitive, const DrawVertex* v, int count) {
    if (batchPrimitive_ != primitive) {
        Flush();
        batchPrimitive_ = primitive;
    }
    if (primitive == platform::Primitive::Triangles) {
        // Strip triangle i is (i, i+1, i+2); odd ones swap their first two to keep the winding.
        DrawVertex* out = Extend(static_cast<size_t>(count - 2) * 3);
        for (int i = 0; i + 2 < count; ++i) {
            bool odd = (i & 1) != 0;
            *out++ = v[odd ? i + 1 : i];
            *out++ = v[odd ? i : i + 1];
            *out++ = v[i + 2];
        }
    } else {
        // A strip of n points has n - 1 segments of two vertices each: four points become (0,1),
        // (1,2), (2,3), six vertices.
        DrawVertex* out = Extend(static_cast<size_t>(count - 1) * 2);
        for (int i = 0; i + 1 < count; ++i) {
            *out++ = v[i];
            *out++ = v[i + 1];
        }
    }
}

// The returned pointer holds only until the next Extend, as growing may move the array; the caller
// must fill all n vertices, because they count as used at once.
DrawVertex* GraphicsDevice::Extend(size_t n) {
    if (batchCount_ + n > batch_.size()) {
        // Doubling keeps regrowth rare, and the 1024 spare covers the start. With draws of 6
        // vertices the first makes room for 1030, and the one that would reach 1032 grows it to
        // 2060.
        batch_.resize(std::max(batch_.size() * 2, batchCount_ + n + 1024));
    }
    DrawVertex* out = batch_.data() + batchCount_;
    batchCount_ += n;
    return out;
}

void GraphicsDevice::Flush() {
    // Lets the state setters flush freely: with nothing gathered there is no backend call, and
    // none is counted.
    if (batchCount_ == 0) {
        return;
    }
    backend_->Draw(batchPrimitive_, batch_.data(), static_cast<int>(batchCount_));
    // Only the count is reset; the array keeps its size for the next batch.
    batchCount_ = 0;
}

platform::GpuTexture* GraphicsDevice::CreateTextureFromFile(const char* nativePath, uint32_t colorKey, int* width,
                                                            int* height) {
    // The format comes from the record of the window's mode at this moment, so a texture made
    // after a mode switch may differ in format from one made before.
    return backend_->CreateTextureFromFile(nativePath, colorKey, GetModeRecord().textureFormat, width, height);
}

platform::GpuTexture* GraphicsDevice::CreateRenderTexture(int width, int height) {
    return backend_->CreateRenderTexture(width, height, GetModeRecord().backFormat);
}

platform::GpuTexture* GraphicsDevice::CreateDepthTexture(int width, int height) {
    return backend_->CreateDepthTexture(width, height, GetModeRecord().depthFormat);
}

void GraphicsDevice::DestroyTexture(platform::GpuTexture* texture) {
    if (texture == nullptr) {
        return;
    }
    // Draws gathered with it go out first; a later texture at the same address is bound afresh.
    Flush();
    if (texture_ == texture) {
        texture_ = nullptr;
    }
    backend_->DestroyTexture(texture);
}

platform::GpuTexture* GraphicsDevice::GetBackBuffer() const {
    return backend_->GetBackBuffer();
}
platform::GpuTexture* GraphicsDevice::GetDepthBuffer() const {
    return backend_->GetDepthBuffer();
}

bool GraphicsDevice::ReadPixels(platform::GpuTexture* target, std::vector<uint32_t>* argb, int* width, int* height) {
    Flush();
    std::vector<uint8_t> raw;
    int pitch = 0;
    if (!backend_->ReadPixels(target, &raw, width, height, &pitch)) {
        return false;
    }
    int format = backend_->GetFormat(target);
    argb->assign(static_cast<size_t>(*width) * static_cast<size_t>(*height), 0);
    for (int y = 0; y < *height; ++y) {
        // Rows are stepped by the pitch in bytes, which need not equal the width times the pixel
        // size.
        const uint8_t* row = raw.data() + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < *width; ++x) {
            uint32_t c = 0;
            if (format == fmt::kR5G6B5 || format == fmt::kX1R5G5B5 || format == fmt::kA1R5G5B5) {
                // The low byte comes first: bytes 0x00, 0xF8 give 0xF800, which in kR5G6B5 is red
                // 31 with green and blue 0. The value has no bits above 15, so p >> 11 needs no
                // mask.
                uint32_t p = row[x * 2] | (static_cast<uint32_t>(row[x * 2 + 1]) << 8);
                bool six = format == fmt::kR5G6B5;
                uint32_t r = six ? WidenChannel(p >> 11, 31) : WidenChannel((p >> 10) & 0x1F, 31);
                uint32_t g = six ? WidenChannel((p >> 5) & 0x3F, 63) : WidenChannel((p >> 5) & 0x1F, 31);
                uint32_t b = WidenChannel(p & 0x1F, 31);
                // Only kA1R5G5B5 carries an alpha bit; a clear bit gives 0, and the other two
                // formats read as opaque.
                uint32_t a = format == fmt::kA1R5G5B5 && (p & 0x8000) == 0 ? 0u : 0xFFu;
                c = (a << 24) | (r << 16) | (g << 8) | b;
            } else {
                std::memcpy(&c, row + x * 4, 4);
                // The top byte of other formats is not taken as alpha, so it is forced to opaque.
                if (format != fmt::kA8R8G8B8) {
                    c |= 0xFF000000u;
                }
            }
            (*argb)[static_cast<size_t>(y) * static_cast<size_t>(*width) + static_cast<size_t>(x)] = c;
        }
    }
    return true;
}

int GraphicsDevice::TakeDrawCallCount() {
    // Sends the pending batch first so that it is included in the count.
    Flush();
    return backend_->TakeDrawCallCount();
}

bool GraphicsDevice::SaveSnapshot(const char* path) {
    if (!backend_->HasDevice()) {
        return false;
    }
    std::string name;
    if (path == nullptr) {
        std::error_code ec;
        // The result is ignored on purpose: the folder usually exists already, and if it cannot be
        // made the open below fails.
        std::filesystem::create_directory("Snapshot", ec);
        name = SnapshotFileName(GetLocalTime());
    } else {
        // The limit passed is 255, one below kPathLimit, which leaves a byte for the terminating
        // zero.
        name.assign(path, SjisSafeCut(path, std::strlen(path), kPathLimit - 1));
    }
    ScopedFile file(OpenFile(name.c_str(), "wb"));
    if (!file) {
        return false;
    }
    // Without this the draws still gathered would be missing from the saved picture.
    Flush();
    std::vector<uint8_t> raw;
    int width = 0;
    int height = 0;
    int pitch = 0;
    platform::GpuTexture* target = backend_->GetRenderTarget();
    if (!backend_->ReadPixels(target, &raw, &width, &height, &pitch)) {
        return false;
    }
    std::vector<uint8_t> rows;
    if (!ConvertToBmpRows(backend_->GetFormat(target), raw.data(), width, height, pitch, &rows)) {
        return false;
    }
    uint8_t header[kBmpHeaderBytes];
    BuildBmpHeader(width, height, header);
    bool ok = std::fwrite(header, 1, sizeof header, file.Get()) == sizeof header &&
              std::fwrite(rows.data(), 1, rows.size(), file.Get()) == rows.size();
    // Close comes first so that it runs even after a failed write, and an error that only appears
    // on closing also makes the result false.
    return file.Close() && ok;
}

void GraphicsDevice::ReserveCrashSnapshot() {
    int width = 0;
    int height = 0;
    int pitch = 0;
    if (!backend_->HasDevice()) {
        return;
    }
    // With a null buffer of size 0 this call serves only to learn the dimensions, so its result is
    // not used; the check below judges the numbers instead.
    backend_->ReadPixelsInto(backend_->GetBackBuffer(), nullptr, 0, &width, &height, &pitch);
    if (width <= 0 || height <= 0 || pitch <= 0) {
        return;
    }
    // For 640 x 480 with a pitch of 2560 this is 1,228,800 bytes, and the 24-bit rows take
    // 921,600.
    crashPixelBytes_ = static_cast<size_t>(pitch) * static_cast<size_t>(height);
    // Plain new[] leaves the bytes uninitialised, whereas std::make_unique would zero them and so
    // touch every page.
    crashPixels_.reset(new uint8_t[crashPixelBytes_]);
    crashRowBytes_ = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    crashRows_.reset(new uint8_t[crashRowBytes_]);
}

bool GraphicsDevice::WriteCrashSnapshot(SnapshotWriter write, void* context) {
    if (crashPixels_ == nullptr || !backend_->HasDevice()) {
        return false;
    }
    int width = 0;
    int height = 0;
    int pitch = 0;
    platform::GpuTexture* target = backend_->GetBackBuffer();
    if (!backend_->ReadPixelsInto(target, crashPixels_.get(), crashPixelBytes_, &width, &height, &pitch)) {
        return false;
    }
    // Rows of a picture no larger than the one set aside fit.
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    // The size test must stand before the conversion, since ConvertToBmpRows gets only a bare
    // pointer to crashRows_ and no capacity.
    if (rowBytes > crashRowBytes_ ||
        !ConvertToBmpRows(backend_->GetFormat(target), crashPixels_.get(), width, height, pitch, crashRows_.get())) {
        return false;
    }
    uint8_t header[kBmpHeaderBytes];
    BuildBmpHeader(width, height, header);
    // The header goes out before the rows, and a failed header write skips them.
    return write(header, sizeof header, context) && write(crashRows_.get(), rowBytes, context);
}

}  // namespace Tolm
