// Recording null device: no pixels, only the calls, for tests of the draw order and the device logic.
#include "platform/graphics/null.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/gpu_texture.h"
#include "platform/graphics/image.h"

namespace platform {

namespace {
// Not owned: set by the constructor and cleared by the destructor of the same object.
RecordingBackend* g_last = nullptr;
}

RecordingBackend::RecordingBackend() {
    g_last = this;
}

RecordingBackend::~RecordingBackend() {
    // Frees whatever textures are still listed, so a test need not destroy them one by one.
    ReleaseDevice();
    // With two devices alive, deleting the older one must leave the pointer to the newer one in
    // place.
    if (g_last == this) {
        g_last = nullptr;
    }
}

bool RecordingBackend::GetDesktopMode(DisplayMode* out) {
    *out = desktop;
    // A test makes this query fail by setting the desktop format to 0; the mode is copied out even
    // then.
    return desktop.format != 0;
}

bool RecordingBackend::GetModes(int format, std::vector<DisplayMode>* out) {
    // Cleared before the failure check, so a failed call leaves an empty list. Having no mode of
    // this format is still a success, with an empty list.
    out->clear();
    if (failEnumeration) {
        return false;
    }
    for (const DisplayMode& m : modes) {
        if (m.format == format) {
            out->push_back(m);
        }
    }
    return true;
}

bool RecordingBackend::AcceptsDepthFormat(int depthFormat, int /*displayFormat*/) {
    return depthFormat == fmt::kD16;
}

bool RecordingBackend::AcceptsTextureFormat(int textureFormat, int /*displayFormat*/) {
    return textureFormat == fmt::kA8R8G8B8;
}

bool RecordingBackend::CreateDevice(NativeWindow* /*window*/, const PresentParams& params) {
    if (failDevice) {
        return false;
    }
    // Set only past the failure switch; BeginScene and HasDevice answer from it.
    hasDevice_ = true;
    return ResetDevice(params);
}

// Creation runs through here too, so `resets` is 1 after CreateDevice and 2 after the first real
// reset. Only the two device buffers are replaced: textures made by callers stay alive, and the
// transform, the records and the other counters keep their values.
bool RecordingBackend::ResetDevice(const PresentParams& params) {
    ++resets;
    // Null on the first pass, which DestroyTexture ignores.
    DestroyTexture(back_);
    DestroyTexture(backDepth_);
    back_ = Make(params.width, params.height, params.backFormat, 1);
    backDepth_ = Make(params.width, params.height, params.depthFormat, 2);
    // Destroying the old buffers nulled these wherever they were bound, so the new ones are bound
    // here, and a target the caller had set is dropped.
    target = back_;
    depth = backDepth_;
    texture = nullptr;
    depthTest = true;
    src = BlendFactor::One;
    dst = BlendFactor::Zero;
    return true;
}

// Deletes textures still held by callers as well, so no handle may be used afterwards. The draw
// and clear records stay readable, but the texture pointers in them are then good for comparing
// only.
void RecordingBackend::ReleaseDevice() {
    for (GpuTexture* t : textures_) {
        delete t;
    }
    textures_.clear();
    liveTextures = 0;
    back_ = backDepth_ = target = depth = texture = nullptr;
    hasDevice_ = false;
}

PresentResult RecordingBackend::Present() {
    ++presents;
    return PresentResult::Ok;
}

void RecordingBackend::SetBlend(BlendFactor s, BlendFactor d) {
    // Counts calls, not changes: setting the same factors twice adds 2.
    ++blendCalls;
    src = s;
    dst = d;
}

void RecordingBackend::SetTransform(const float m[16]) {
    std::memcpy(transform_, m, sizeof transform_);
}

bool RecordingBackend::SetRenderTarget(GpuTexture* t) {
    // The handle is looked up by address and not dereferenced, so only a texture of this device
    // that is still alive is accepted. A refused call keeps the previous target.
    if (t == nullptr || std::find(textures_.begin(), textures_.end(), t) == textures_.end()) {
        return false;
    }
    target = t;
    return true;
}

bool RecordingBackend::SetDepthSurface(GpuTexture* d) {
    depth = d;
    return true;
}

void RecordingBackend::Clear(bool color, uint32_t argb, bool /*depth*/, float /*z*/) {
    // Stored under the target bound at this moment; the depth flag and value are not kept.
    clears.push_back(ClearRecord{target, color, argb});
}

// Takes a snapshot of the state, so later state changes do not alter earlier records. The vertices
// are copied, and the caller may reuse its array at once.
void RecordingBackend::Draw(Primitive primitive, const Tolm::DrawVertex* vertices, int count) {
    DrawRecord r;
    r.primitive = primitive;
    r.texture = texture;
    r.target = target;
    r.src = src;
    r.dst = dst;
    std::memcpy(r.transform, transform_, sizeof r.transform);
    r.vertices.assign(vertices, vertices + count);
    draws.push_back(std::move(r));
    ++drawCalls_;
}

GpuTexture* RecordingBackend::CreateTextureFromFile(const char* nativePath, uint32_t colorKey, int format, int* width,
                                                    int* height) {
    ArgbImage image;
    // The file really is decoded, so a missing or broken one fails here too; only its size is
    // kept. On failure width and height stay untouched.
    if (!LoadArgbImage(nativePath, colorKey, &image)) {
        return nullptr;
    }
    *width = image.width;
    *height = image.height;
    return Make(image.width, image.height, format, 0);
}

GpuTexture* RecordingBackend::CreateRenderTexture(int width, int height, int format) {
    return width > 0 && height > 0 ? Make(width, height, format, 1) : nullptr;
}

GpuTexture* RecordingBackend::CreateDepthTexture(int width, int height, int format) {
    return width > 0 && height > 0 ? Make(width, height, format, 2) : nullptr;
}

void RecordingBackend::DestroyTexture(GpuTexture* t) {
    // Null, foreign and already destroyed handles are not in the list and are ignored, which makes
    // a second destroy harmless.
    auto it = std::find(textures_.begin(), textures_.end(), t);
    if (t == nullptr || it == textures_.end()) {
        return;
    }
    textures_.erase(it);
    --liveTextures;
    // Every binding to the texture is cleared before the delete, so no state field is left
    // pointing at freed memory.
    if (target == t) {
        target = nullptr;
    }
    if (depth == t) {
        depth = nullptr;
    }
    if (texture == t) {
        texture = nullptr;
    }
    if (back_ == t) {
        back_ = nullptr;
    }
    if (backDepth_ == t) {
        backDepth_ = nullptr;
    }
    delete t;
}

bool RecordingBackend::ReadPixels(GpuTexture* t, std::vector<uint8_t>* out, int* width, int* height, int* pitch) {
    if (t == nullptr) {
        return false;
    }
    *width = t->width;
    *height = t->height;
    *pitch = t->width * 4;
    // Always zeros, four bytes a pixel whatever the format: a 64 by 32 texture gives pitch 256 and
    // 8192 bytes.
    out->assign(static_cast<size_t>(*pitch) * static_cast<size_t>(t->height), 0);
    return true;
}

bool RecordingBackend::ReadPixelsInto(GpuTexture* t, uint8_t* out, size_t capacity, int* width, int* height,
                                      int* pitch) {
    if (t == nullptr) {
        return false;
    }
    *width = t->width;
    *height = t->height;
    *pitch = t->width * 4;
    size_t bytes = static_cast<size_t>(*pitch) * static_cast<size_t>(t->height);
    // The sizes are already written by now, so a caller whose buffer is too small can work out the
    // bytes needed as pitch times height.
    if (out == nullptr || capacity < bytes) {
        return false;
    }
    std::memset(out, 0, bytes);
    return true;
}

int RecordingBackend::GetFormat(GpuTexture* t) const {
    return t ? t->format : 0;
}

int RecordingBackend::TakeDrawCallCount() {
    // Reading starts a new count, while `draws` keeps its records.
    int n = drawCalls_;
    drawCalls_ = 0;
    return n;
}

// kind is 0 for a file texture, 1 for a colour target, anything else for depth. The size is not
// checked here, only in the two public creators, so the device buffers take the size in their
// parameters as it is.
GpuTexture* RecordingBackend::Make(int width, int height, int format, int kind) {
    auto* t = new GpuTexture;
    t->kind = kind == 0 ? GpuTexture::Kind::File : kind == 1 ? GpuTexture::Kind::Color : GpuTexture::Kind::Depth;
    t->width = width;
    t->height = height;
    t->format = format;
    textures_.push_back(t);
    ++liveTextures;
    return t;
}

std::unique_ptr<GraphicsBackend> CreateRecordingBackend() {
    return std::make_unique<RecordingBackend>();
}

void UseRecordingBackend(bool on) {
    if (on) {
        GraphicsBackends().Choose(BackendKind::Null);
    } else {
        GraphicsBackends().Reset();
    }
}

RecordingBackend* LastRecordingBackend() {
    return g_last;
}

}  // namespace platform
