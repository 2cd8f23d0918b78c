// View passes and projection, and what each kind of view holds across a device reset.
#include "engine/graphics/View.h"

#include "engine/graphics/GraphicsDevice.h"

namespace Tolm {

// Points the device at the right target for each pass and keeps each view's surfaces in step with
// a device reset. The light pass is the same for both kinds of view, while the colour pass goes
// through the virtual BeginColorPass. MainView borrows the device's surfaces and must fetch them
// again after a reset; SubView owns its textures and remakes them from their stored sizes.
bool View::BeginPass(int pass) {
    if (pass == 0) {
        if (GraphicsDevice* device = CurrentGraphicsDevice()) {
            device->SetDepthTest(false);
        }
        return light_.SetAsTarget();
    }
    if (pass == 1) {
        return BeginColorPass();
    }
    return true;
}

// Maps pixels to clip space with y flipped. For 640 x 480, (0, 0) goes to (-1, 1), (320, 240) to
// (0, 0) and (640, 480) to (1, -1). Both sizes must be nonzero, as they are divisors.
void View::GetProjection(Matrix4* out) const {
    *out = Matrix4{{{2.0f / width_, 0.0f, 0.0f, 0.0f},
                    {0.0f, -2.0f / height_, 0.0f, 0.0f},
                    {0.0f, 0.0f, 1.0f, 0.0f},
                    {-1.0f, 1.0f, 0.0f, 1.0f}}};
}

bool View::CreateLightTexture(float width, float height) {
    width_ = width;
    height_ = height;
    return light_.Init(width, height);
}

bool MainView::Init(float width, float height) {
    width_ = width;
    height_ = height;
    viewRect_ = Rect{0.0f, 0.0f, width, height};
    // The light texture is tried only once both device surfaces are held.
    return TakeSurfaces() && CreateLightTexture(width, height);
}

bool MainView::TakeSurfaces() {
    GraphicsDevice* device = CurrentGraphicsDevice();
    backBuffer_ = device != nullptr ? device->GetBackBuffer() : nullptr;
    depthSurface_ = device != nullptr ? device->GetDepthBuffer() : nullptr;
    return backBuffer_ != nullptr && depthSurface_ != nullptr;
}

void MainView::OnDeviceLost() {
    // Borrowed pointers are just forgotten; the light texture is the view's own and is released.
    backBuffer_ = nullptr;
    depthSurface_ = nullptr;
    light_.Release();
}

bool MainView::OnDeviceReset() {
    // The old pointers were cleared on loss, so they are asked for again before the light texture
    // is remade at the stored size.
    return TakeSurfaces() && CreateLightTexture(width_, height_);
}

bool MainView::BeginColorPass() {
    GraphicsDevice* device = CurrentGraphicsDevice();
    if (device == nullptr || backBuffer_ == nullptr) {
        return false;
    }
    bool ok = device->SetRenderTarget(backBuffer_);
    // The depth call comes first in the expression so that it runs even when setting the target
    // failed.
    return device->SetDepthSurface(depthSurface_) && ok;
}

bool SubView::Init(float width, float height) {
    width_ = width;
    height_ = height;
    return target_.Init(width, height) && depth_.Init(width, height) && CreateLightTexture(width, height);
}

void SubView::OnDeviceLost() {
    target_.Release();
    depth_.Release();
    light_.Release();
}

bool SubView::OnDeviceReset() {
    return target_.Recreate() && depth_.Recreate() && light_.Recreate();
}

bool SubView::BeginColorPass() {
    bool ok = target_.SetAsTarget();
    // As in MainView, depth is set even if the target was refused, and either failure gives false.
    return depth_.SetAsDepth() && ok;
}

}  // namespace Tolm
