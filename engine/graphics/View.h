// Views: the main view (the window's picture) and named sub views (render textures), each with a light texture.
#pragma once

#include "engine/graphics/Matrix4.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"

namespace Tolm {

// Kind masks, tested against the draw items' view masks.
constexpr int kViewMaskMain = 1;
constexpr int kViewMaskSub = 2;

class View {
public:
    View() = default;
    virtual ~View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    virtual int GetKindMask() const = 0;

    // Pass 0 (light): depth off, the light texture as target. Pass 1 (colour): the view's own target.
    // Other passes do nothing and succeed.
    bool BeginPass(int pass);
    // The orthographic projection: pixel (0, 0) at the top-left, y down.
    void GetProjection(Matrix4* out) const;
    // Stores the size and makes a new light texture of it.
    bool CreateLightTexture(float width, float height);

    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }
    // The transform the normal modifier adds (set by the camera).
    const Matrix& GetCamera() const { return camera_; }
    void SetCamera(const Matrix& camera) { camera_ = camera; }
    // The area culled items are tested against (set by the camera).
    const Rect& GetViewRect() const { return viewRect_; }
    void SetViewRect(const Rect& rect) { viewRect_ = rect; }
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    RenderTexture* GetLightTexture() { return &light_; }

protected:
    virtual bool BeginColorPass() = 0;

    float width_ = 0.0f;
    float height_ = 0.0f;
    Matrix camera_;
    Rect viewRect_;
    bool active_ = true;
    RenderTexture light_;
};

// The window's picture: the device's main target and depth surface, referenced, never owned.
class MainView : public View {
public:
    // Window size; view rectangle the whole view; takes the device surfaces and makes the light texture.
    bool Init(float width, float height);
    int GetKindMask() const override { return kViewMaskMain; }
    void OnDeviceLost();
    bool OnDeviceReset();

private:
    bool BeginColorPass() override;
    bool TakeSurfaces();

    platform::GpuTexture* backBuffer_ = nullptr;
    platform::GpuTexture* depthSurface_ = nullptr;
};

// An off-screen view with its own render texture (shown by sub-view sprites) and depth texture.
class SubView : public View {
public:
    bool Init(float width, float height);
    int GetKindMask() const override { return kViewMaskSub; }
    RenderTexture* GetRenderTexture() { return &target_; }
    void OnDeviceLost();
    // Render texture, depth texture, light texture, stopping at the first failure.
    bool OnDeviceReset();

private:
    bool BeginColorPass() override;

    RenderTexture target_;
    DepthTexture depth_;
};

}  // namespace Tolm
