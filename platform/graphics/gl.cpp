// OpenGL 3.3 core backend through libepoxy: one shader stands in for the fixed-function states the game sets.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "platform/graphics.h"
#include "platform/graphics/gl_present.h"
#include "platform/graphics/gl_program.h"
#include "platform/graphics/gpu_texture.h"
#include "platform/graphics/image.h"

namespace platform {

namespace {

// Every render target is drawn upside down (row 0 at the top), so textures made from targets read like files
// do. The half-pixel shift puts pixel centres on whole coordinates, as the original device had them, and z
// keeps its 0..1 depth range (z 0 is depth 0, so LEQUAL passes whatever a depth surface holds).
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_transform;
uniform vec2 u_pixel;
out vec4 v_color;
out vec2 v_uv;
void main() {
    vec4 p = u_transform * vec4(a_position, 1.0);
    p.y = -p.y;
    p.xy += u_pixel * p.w;
    p.z = 2.0 * p.z - p.w;
    gl_Position = p;
    v_color = a_color;
    v_uv = a_uv;
}
)";

// Texture times vertex colour; texels whose alpha is 0 are dropped.
const char* const kFragmentShader = R"(#version 330 core
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
    if (c.a < 0.5 / 255.0) {
        discard;
    }
    o_color = c;
}
)";

int FormatOfSdl(Uint32 f) {
    switch (f) {
        case SDL_PIXELFORMAT_ARGB8888:
            return fmt::kA8R8G8B8;
        case SDL_PIXELFORMAT_RGB888:
            return fmt::kX8R8G8B8;
        case SDL_PIXELFORMAT_RGB24:
        case SDL_PIXELFORMAT_BGR24:
            return fmt::kR8G8B8;
        case SDL_PIXELFORMAT_RGB565:
            return fmt::kR5G6B5;
        case SDL_PIXELFORMAT_RGB555:
            return fmt::kX1R5G5B5;
        case SDL_PIXELFORMAT_ARGB1555:
            return fmt::kA1R5G5B5;
        default:
            break;
    }
    if (f == SDL_PIXELFORMAT_UNKNOWN) {
        return 0;
    }
    int bits = SDL_BITSPERPIXEL(f);
    if (bits >= 24) {
        return fmt::kX8R8G8B8;
    }
    if (bits == 16) {
        return fmt::kR5G6B5;
    }
    if (bits == 15) {
        return fmt::kX1R5G5B5;
    }
    return 0;
}

bool IsSixteenBit(int format) {
    return format == fmt::kR5G6B5 || format == fmt::kX1R5G5B5 || format == fmt::kA1R5G5B5;
}

// Formats without alpha sample alpha as 1.
bool HasNoAlpha(int format) {
    return format == fmt::kX8R8G8B8 || format == fmt::kR8G8B8 || format == fmt::kR5G6B5 || format == fmt::kX1R5G5B5;
}

GLenum GlBlend(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::InvSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::InvSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DestColor:
            return GL_DST_COLOR;
        case BlendFactor::InvDestColor:
            return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

class GlBackend : public GraphicsBackend {
public:
    explicit GlBackend(int batchesPerSubmit) : batchesPerSubmit_(batchesPerSubmit) {}
    ~GlBackend() override { ReleaseDevice(); }

    bool Open() override { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

    bool GetDesktopMode(DisplayMode* out) override {
        SDL_DisplayMode m;
        if (SDL_GetDesktopDisplayMode(0, &m) != 0) {
            return false;
        }
        *out = DisplayMode{m.w, m.h, m.refresh_rate, FormatOfSdl(m.format)};
        return out->format != 0;
    }

    bool GetModes(int format, std::vector<DisplayMode>* out) override {
        out->clear();
        int count = SDL_GetNumDisplayModes(0);
        if (count < 0) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(0, i, &m) != 0) {
                return false;
            }
            if (FormatOfSdl(m.format) == format) {
                out->push_back(DisplayMode{m.w, m.h, m.refresh_rate, format});
            }
        }
        return true;
    }

    // GL depth buffers cannot be locked; 16-bit depth is enough (depth always passes).
    bool AcceptsDepthFormat(int depthFormat, int /*displayFormat*/) override {
        return depthFormat == fmt::kD16 || depthFormat == fmt::kD24S8 || depthFormat == fmt::kD24X8 ||
               depthFormat == fmt::kD32;
    }
    bool AcceptsTextureFormat(int textureFormat, int /*displayFormat*/) override {
        return textureFormat == fmt::kA8R8G8B8;
    }
    // A GL driver for the window: loading it again only counts a reference, which the unload gives back.
    bool ReadCapabilities() override {
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            return false;
        }
        SDL_GL_UnloadLibrary();
        return true;
    }
    bool HasHardwareTransform() override { return true; }
    bool ScalesFullScreen() const override { return true; }

    bool CreateDevice(NativeWindow* window, const PresentParams& params) override {
        ReleaseDevice();
        window_ = static_cast<SDL_Window*>(SdlWindowOf(window));
        if (window_ == nullptr) {
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        context_ = SDL_GL_CreateContext(window_);
        if (context_ == nullptr) {
            std::fprintf(stderr, "graphics: GL context: %s\n", SDL_GetError());
            return false;
        }
        if (epoxy_gl_version() < 33 || !BuildPipeline() || !presenter_.Build()) {
            ReleaseDevice();
            return false;
        }
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        waitForScenes_ = renderer != nullptr && std::strstr(renderer, "llvmpipe") != nullptr;
        // Every program is built: the compiler's library of built-in functions can go (Mesa keeps
        // near 7 MB of it otherwise). A later compile would make it again.
        if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) {
            glReleaseShaderCompiler();
        }
        return ResetDevice(params);
    }

    bool ResetDevice(const PresentParams& params) override {
        if (context_ == nullptr) {
            return false;
        }
        params_ = params;
        DestroyOwned(backDepth_);
        DestroyOwned(back_);
        back_ = CreateRenderTexture(params.width, params.height, params.backFormat);
        backDepth_ = CreateDepthTexture(params.width, params.height, params.depthFormat);
        vsync_ = params.vsync && SDL_GL_SetSwapInterval(1) == 0;
        if (!params.vsync) {
            SDL_GL_SetSwapInterval(0);
        }
        target_ = back_;
        depth_ = backDepth_;
        targetDirty_ = true;
        SetDefaultStates();
        return back_ != nullptr && backDepth_ != nullptr;
    }

    void ReleaseDevice() override {
        if (context_ == nullptr) {
            return;
        }
        for (GpuTexture* t : textures_) {
            DeleteGl(t);
            delete t;
        }
        textures_.clear();
        presenter_.Release();
        ForgetScenes();
        sceneOpen_ = false;
        back_ = backDepth_ = target_ = depth_ = bound_ = nullptr;
        glDeleteTextures(1, &white_);
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
        white_ = vbo_ = vao_ = program_ = 0;
        ringSize_ = ringUsed_ = 0;
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        window_ = nullptr;
    }

    bool HasDevice() const override { return context_ != nullptr; }
    bool IsVsync() const override { return vsync_; }

    bool BeginScene() override { return context_ != nullptr; }

    PresentResult Present() override {
        if (context_ == nullptr || back_ == nullptr) {
            return PresentResult::Failed;
        }
        int dw = 0;
        int dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        // The frame keeps its size; a window of any other size (or full screen) shows it scaled, with bars.
        PictureArea area = Letterbox(dw, dh, back_->width, back_->height);
        int x0 = area.x;
        int y0 = area.y;
        int x1 = area.x + area.width;
        int y1 = area.y + area.height;
        EndScene();
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        OpenScene();
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Target row 0 is the top of the picture; the window's row 0 is its bottom.
        presenter_.Draw(back_->texture, x0, y0, x1 - x0, y1 - y0, back_->width != x1 - x0);
        glUseProgram(program_);
        glBindVertexArray(vao_);
        glEnable(GL_BLEND);
        if (depthTest_) {
            glEnable(GL_DEPTH_TEST);
        }
        RestoreBinding();
        EndScene();
        SDL_GL_SwapWindow(window_);
        frameStart_ = true;
        batchesUnsubmitted_ = 0;
        targetDirty_ = true;
        return PresentResult::Ok;
    }

    GpuTexture* GetBackBuffer() override { return back_; }
    GpuTexture* GetDepthBuffer() override { return backDepth_; }
    GpuTexture* GetRenderTarget() override { return target_; }

    void SetBlend(BlendFactor src, BlendFactor dst) override {
        if (context_ != nullptr) {
            glBlendFunc(GlBlend(src), GlBlend(dst));
        }
    }

    void SetDepthTest(bool on) override {
        if (context_ == nullptr) {
            return;
        }
        depthTest_ = on;
        if (on) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }

    void SetTransform(const float m[16]) override {
        if (context_ != nullptr) {
            // Row-vector matrices read column-major are the column-vector form GLSL multiplies with.
            glUniformMatrix4fv(uTransform_, 1, GL_FALSE, m);
        }
    }

    void SetTexture(GpuTexture* texture) override {
        if (context_ == nullptr) {
            return;
        }
        bound_ = texture;
        glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->texture : white_);
    }

    bool SetRenderTarget(GpuTexture* target) override {
        if (target == nullptr || target->kind != GpuTexture::Kind::Color || textures_.count(target) == 0) {
            return false;
        }
        target_ = target;
        targetDirty_ = true;
        return true;
    }

    bool SetDepthSurface(GpuTexture* depth) override {
        if (depth != nullptr && (depth->kind != GpuTexture::Kind::Depth || textures_.count(depth) == 0)) {
            return false;
        }
        depth_ = depth;
        targetDirty_ = true;
        return true;
    }

    void Clear(bool color, uint32_t argb, bool depth, float z) override {
        if (!ApplyTarget()) {
            return;
        }
        OpenScene();
        GLbitfield bits = 0;
        if (color) {
            glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                         (argb >> 24) / 255.0f);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        GLboolean mask = GL_TRUE;
        if (depth) {
            // A clear ignores the depth-write state.
            glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
            glDepthMask(GL_TRUE);
            glClearDepth(z);
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        glClear(bits);
        if (depth) {
            glDepthMask(mask);
        }
    }

    void Draw(Primitive primitive, const Tolm::DrawVertex* vertices, int count) override {
        if (count <= 0 || !ApplyTarget()) {
            return;
        }
        OpenScene();
        const GLint first = Upload(vertices, count);
        glDrawArrays(primitive == Primitive::Triangles ? GL_TRIANGLES : GL_LINES, first, count);
        ++drawCalls_;
        SubmitEarly();
    }

    GpuTexture* CreateTextureFromFile(const char* nativePath, uint32_t colorKey, int format, int* width,
                                      int* height) override {
        ArgbImage image;
        if (context_ == nullptr || !LoadArgbImage(nativePath, colorKey, &image)) {
            return nullptr;
        }
        GpuTexture* t = NewTexture(GpuTexture::Kind::File, image.width, image.height, format);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     image.pixels.data());
        RestoreBinding();
        textures_.insert(t);
        *width = image.width;
        *height = image.height;
        return t;
    }

    GpuTexture* CreateRenderTexture(int width, int height, int format) override {
        if (context_ == nullptr || width <= 0 || height <= 0) {
            return nullptr;
        }
        // A 24-bit target is kept in 32-bit words, so it reads back (snapshots) as X8R8G8B8 does.
        if (format == fmt::kR8G8B8) {
            format = fmt::kX8R8G8B8;
        }
        GpuTexture* t = NewTexture(GpuTexture::Kind::Color, width, height, format);
        GLenum internal = GL_RGBA8;
        if (IsSixteenBit(format) && epoxy_gl_version() >= 41) {
            internal = format == fmt::kR5G6B5 ? GL_RGB565 : GL_RGB5_A1;
        }
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        if (HasNoAlpha(format)) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        }
        RestoreBinding();
        glGenFramebuffers(1, &t->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->texture, 0);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        textures_.insert(t);
        targetDirty_ = true;
        if (!complete) {
            DestroyTexture(t);
            return nullptr;
        }
        return t;
    }

    GpuTexture* CreateDepthTexture(int width, int height, int format) override {
        if (context_ == nullptr || width <= 0 || height <= 0) {
            return nullptr;
        }
        GpuTexture* t = NewTexture(GpuTexture::Kind::Depth, width, height, format);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     nullptr);
        RestoreBinding();
        textures_.insert(t);
        return t;
    }

    void DestroyTexture(GpuTexture* texture) override {
        if (texture == nullptr || textures_.erase(texture) == 0) {
            return;
        }
        if (target_ == texture) {
            target_ = nullptr;
        }
        if (depth_ == texture) {
            depth_ = nullptr;
        }
        if (back_ == texture) {
            back_ = nullptr;
        }
        if (backDepth_ == texture) {
            backDepth_ = nullptr;
        }
        for (GpuTexture* t : textures_) {
            if (t->attachedDepth == texture) {
                glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
                t->attachedDepth = nullptr;
            }
        }
        targetDirty_ = true;
        DeleteGl(texture);
        if (bound_ == texture) {
            bound_ = nullptr;
        }
        RestoreBinding();
        delete texture;
    }

    bool ReadPixels(GpuTexture* target, std::vector<uint8_t>* out, int* width, int* height, int* pitch) override {
        if (!Readable(target, width, height, pitch)) {
            return false;
        }
        out->assign(static_cast<size_t>(*pitch) * static_cast<size_t>(*height), 0);
        return ReadInto(target, out->data());
    }

    bool ReadPixelsInto(GpuTexture* target, uint8_t* out, size_t capacity, int* width, int* height,
                        int* pitch) override {
        if (!Readable(target, width, height, pitch) || out == nullptr ||
            capacity < static_cast<size_t>(*pitch) * static_cast<size_t>(*height)) {
            return false;
        }
        return ReadInto(target, out);
    }

    int GetFormat(GpuTexture* texture) const override { return texture ? texture->format : 0; }

    int TakeDrawCallCount() override {
        int n = drawCalls_;
        drawCalls_ = 0;
        return n;
    }

private:
    // Mesa's software rasteriser keeps every scene it is handed in a pool of up to 16 and frees what a
    // scene held (its commands, its holds on the textures it drew, deleted or not) only when it takes that
    // scene again: the first idle one, and once all 16 exist only ever the first. Scenes that pile up
    // while earlier ones are rastered (frames run ahead unpaced, a busy frame's submits) so keep their
    // contents for good. With it each scene ends with a fence; within a frame a new scene waits until
    // fewer than kScenesInFlight are still being rastered (the next is recorded while the last rasters),
    // and a frame's first scene waits for all of the last frame's, so frames never run ahead and the
    // scene taken first is emptied each frame. Other drivers are left to pipeline as they do.
    // True when it ended one (and so handed the driver its work).
    bool EndScene() {
        if (!waitForScenes_ || !sceneOpen_) {
            return false;
        }
        WaitForScenesBelow(kScenesInFlight);
        scenes_[scenesQueued_++] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
        sceneOpen_ = false;
        return true;
    }
    void OpenScene() {
        WaitForScenesBelow(frameStart_ ? 1 : kScenesInFlight);
        frameStart_ = false;
        sceneOpen_ = true;
    }
    void WaitForScenesBelow(int count) {
        while (scenesQueued_ >= count && scenesQueued_ > 0) {
            glClientWaitSync(scenes_[0], 0, kSceneWaitNs);
            glDeleteSync(scenes_[0]);
            std::move(scenes_ + 1, scenes_ + scenesQueued_, scenes_);
            scenes_[--scenesQueued_] = nullptr;
        }
    }
    void ForgetScenes() {
        for (int k = 0; k < scenesQueued_; ++k) {
            glDeleteSync(scenes_[k]);
            scenes_[k] = nullptr;
        }
        scenesQueued_ = 0;
    }
    static constexpr int kScenesInFlight = 2;
    // A scene not done by then is not waited for any longer.
    static constexpr GLuint64 kSceneWaitNs = 1000000000;

    // Mesa's software rasteriser gathers draws into scenes of up to 36 MB before its threads raster them,
    // and each batch after a state change (every batch the engine sends) stores a copy of the fragment
    // state there, a 64 KB block. A scene's blocks are freed when the scene is filled again; those at the
    // top of the heap go back to the system and the next scene faults them in anew, which at 10,000 blend
    // flips a frame cost more than the drawing. Submitting every kGlBatchesPerSubmit batches keeps scenes
    // near 8 MB, whose blocks the heap hands out again as they are. Other drivers just start sooner.
    void SubmitEarly() {
        if (batchesPerSubmit_ > 0 && ++batchesUnsubmitted_ >= batchesPerSubmit_) {
            if (!EndScene()) {
                glFlush();
            }
            batchesUnsubmitted_ = 0;
        }
    }

    // The vertex ring: batches are written one after another into one buffer and drawn at their
    // offsets. A write never touches bytes a queued draw may still read: each lands past the last,
    // and a full ring gets fresh storage (the driver keeps the old until its draws are done).
    // About 4 MB of whole vertices, so every batch starts on a vertex.
    static constexpr size_t kStride = sizeof(Tolm::DrawVertex);
    static constexpr size_t kRingBytes = kStride * 175000;

    void OrphanRing(size_t bytes) {
        ringSize_ = bytes;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ringSize_), nullptr, GL_STREAM_DRAW);
        ringUsed_ = 0;
    }

    // The vertices into the ring; returns the index of the first.
    GLint Upload(const Tolm::DrawVertex* vertices, int count) {
        const size_t bytes = static_cast<size_t>(count) * kStride;
        if (bytes > ringSize_ - ringUsed_) {
            // A batch larger than the ring gets a ring of its own size.
            OrphanRing(std::max(kRingBytes, bytes));
        }
        const size_t at = ringUsed_;
        // Unsynchronised: nothing queued reads this range since the storage was last made fresh.
        void* to = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (to != nullptr) {
            std::memcpy(to, vertices, bytes);
            glUnmapBuffer(GL_ARRAY_BUFFER);
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes), vertices);
        }
        ringUsed_ = at + bytes;
        return static_cast<GLint>(at / kStride);
    }

    bool Readable(GpuTexture* target, int* width, int* height, int* pitch) const {
        if (context_ == nullptr || target == nullptr || target->kind != GpuTexture::Kind::Color ||
            textures_.count(target) == 0) {
            return false;
        }
        *width = target->width;
        *height = target->height;
        *pitch = target->width * (IsSixteenBit(target->format) ? 2 : 4);
        return true;
    }

    // pitch x height bytes at out.
    bool ReadInto(GpuTexture* target, uint8_t* out) {
        // Mesa's llvmpipe can hand back the picture from before the last draws while its threads still
        // raster them; reads are rare (snapshots, tests), so wait for everything first.
        glFinish();
        ForgetScenes();
        batchesUnsubmitted_ = 0;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target->framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        GLenum layout = GL_BGRA;
        GLenum type = GL_UNSIGNED_INT_8_8_8_8_REV;
        if (target->format == fmt::kR5G6B5) {
            layout = GL_RGB;
            type = GL_UNSIGNED_SHORT_5_6_5;
        } else if (IsSixteenBit(target->format)) {
            type = GL_UNSIGNED_SHORT_1_5_5_5_REV;
        }
        glReadPixels(0, 0, target->width, target->height, layout, type, out);
        targetDirty_ = true;
        return glGetError() == GL_NO_ERROR;
    }

    bool BuildPipeline() {
        program_ = BuildGlProgram(kVertexShader, kFragmentShader, "shader");
        if (program_ == 0) {
            return false;
        }
        glUseProgram(program_);
        uTransform_ = glGetUniformLocation(program_, "u_transform");
        uPixel_ = glGetUniformLocation(program_, "u_pixel");
        glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);

        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        OrphanRing(kRingBytes);
        const auto stride = static_cast<GLsizei>(sizeof(Tolm::DrawVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
        // The colour word's bytes lie blue, green, red, alpha.
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(16));

        // Untextured draws read opaque white, so the vertex colour shows as it is.
        const uint32_t white = 0xFFFFFFFFu;
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        SetSampling();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
        return glGetError() == GL_NO_ERROR;
    }

    void SetDefaultStates() {
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        depthTest_ = true;
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_ONE, GL_ZERO);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        glUniformMatrix4fv(uTransform_, 1, GL_FALSE, identity);
        bound_ = nullptr;
        glBindTexture(GL_TEXTURE_2D, white_);
    }

    // A texture object bound for its upload, with the sampler states; RestoreBinding after the upload.
    static GpuTexture* NewTexture(GpuTexture::Kind kind, int width, int height, int format) {
        auto* t = new GpuTexture;
        t->kind = kind;
        t->width = width;
        t->height = height;
        t->format = format;
        glGenTextures(1, &t->texture);
        glBindTexture(GL_TEXTURE_2D, t->texture);
        SetSampling();
        return t;
    }

    // The sampler states the original never set: point sampling, wrapping.
    static void SetSampling() {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }

    void RestoreBinding() { glBindTexture(GL_TEXTURE_2D, bound_ != nullptr ? bound_->texture : white_); }

    // Binds the target with the depth surface it can use (one at least its size), viewport and pixel shift.
    bool ApplyTarget() {
        if (context_ == nullptr) {
            return false;
        }
        if (!targetDirty_) {
            return target_ != nullptr;
        }
        if (target_ == nullptr) {
            return false;
        }
        GpuTexture* t = target_;
        EndScene();
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        GpuTexture* want =
            depth_ != nullptr && depth_->width >= t->width && depth_->height >= t->height ? depth_ : nullptr;
        if (t->attachedDepth != want) {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, want ? want->texture : 0, 0);
            t->attachedDepth = want;
        }
        glViewport(0, 0, t->width, t->height);
        glUniform2f(uPixel_, 1.0f / static_cast<float>(t->width), 1.0f / static_cast<float>(t->height));
        targetDirty_ = false;
        return true;
    }

    static void DeleteGl(GpuTexture* t) {
        if (t->framebuffer != 0) {
            glDeleteFramebuffers(1, &t->framebuffer);
        }
        glDeleteTextures(1, &t->texture);
    }

    void DestroyOwned(GpuTexture*& t) {
        DestroyTexture(t);
        t = nullptr;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GlPresenter presenter_;
    GLuint program_ = 0;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    size_t ringSize_ = 0;  // bytes of the vertex ring's storage
    size_t ringUsed_ = 0;  // bytes written since it was made fresh
    GLuint white_ = 0;
    GLint uTransform_ = -1;
    GLint uPixel_ = -1;
    std::unordered_set<GpuTexture*> textures_;
    GpuTexture* back_ = nullptr;
    GpuTexture* backDepth_ = nullptr;
    GpuTexture* target_ = nullptr;
    GpuTexture* depth_ = nullptr;
    GpuTexture* bound_ = nullptr;
    bool targetDirty_ = true;
    bool waitForScenes_ = false;           // llvmpipe: see EndScene
    GLsync scenes_[kScenesInFlight] = {};  // fences ending the scenes still being rastered, oldest first
    int scenesQueued_ = 0;
    bool frameStart_ = false;  // presented since the last scene opened
    bool sceneOpen_ = false;   // draws or clears since
    bool vsync_ = false;
    bool depthTest_ = true;  // as last set: the present turns it off for its quad
    int drawCalls_ = 0;
    const int batchesPerSubmit_;  // 0: only Present and read-backs submit
    int batchesUnsubmitted_ = 0;
    PresentParams params_;
};

}  // namespace

std::unique_ptr<GraphicsBackend> CreateGlBackend() {
    return CreateGlBackend(kGlBatchesPerSubmit);
}

std::unique_ptr<GraphicsBackend> CreateGlBackend(int batchesPerSubmit) {
    return std::make_unique<GlBackend>(batchesPerSubmit);
}

}  // namespace platform
