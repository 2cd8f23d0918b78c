// Graphics: the device, draw list, views and frame timer behind one engine frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/DrawVertex.h"
#include "engine/graphics/PresentPacing.h"

namespace Tolm {

class Window;
class GraphicsDevice;
class DrawList;
class ViewManager;
class FrameTimer;
class View;
class DeviceResetListener;
class DrawMatrixModifier;
class TextureInterface;

class Graphics {
public:
    Graphics();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Device, draw list, views, timer; false (the failing step logged it) at the first failure.
    bool Init(Window* window);
    // Draws every active view from the queued items, clears the list, presents, paces; always true.
    bool Frame();
    // Sub views in NameKey order, then the main view; each in the light pass and then the colour pass.
    void Render();
    // Listeners' device-lost calls, the device reset, their device-reset calls. False when the device
    // could not be reset.
    bool Reset();
    bool HasFullScreenMode() const;
    // The current render target as a 24-bit BMP; a time-stamped file under "Snapshot/" when path is null.
    bool SaveSnapshot(const char* path);
    // The crash report's snapshot of the main view (GraphicsDevice::ReserveCrashSnapshot and
    // WriteCrashSnapshot): set aside at start-up, written without allocating.
    void ReserveCrashSnapshot();
    bool WriteCrashSnapshot(bool (*write)(const void* data, size_t size, void* context), void* context);

    // Appended in order; null ignored. Removal takes the first occurrence.
    void AddResetListener(DeviceResetListener* listener);
    void RemoveResetListener(DeviceResetListener* listener);

    // The modifier's transform for the view (none: the view's projection); nothing when it is the current one.
    void SetMatrixModifier(DrawMatrixModifier* modifier, View& view);
    // Binds the texture (none: untextured, the vertex colour alone); nothing when it is bound already.
    void SetTexture(TextureInterface* texture);
    // One triangle strip / line strip through the device, in the states set for the item being drawn.
    void DrawStrip(const DrawVertex* vertices, int count);
    void DrawLineStrip(const DrawVertex* vertices, int count);
    // A modifier going away must not stay cached.
    void ForgetMatrixModifier(const DrawMatrixModifier* modifier);

    // Clear colours: 0 the light pass, 1 the colour pass; opaque black at start.
    uint32_t GetClearColor(int pass) const { return clearColors_[pass == 0 ? 0 : 1]; }
    void SetClearColor(int pass, uint32_t argb) { clearColors_[pass == 0 ? 0 : 1] = argb; }

    GraphicsDevice* GetDevice() const { return device_.get(); }
    DrawList* GetDrawList() const { return drawList_.get(); }
    ViewManager* GetViewManager() const { return viewManager_.get(); }
    FrameTimer* GetFrameTimer() const { return frameTimer_.get(); }

private:
    std::unique_ptr<GraphicsDevice> device_;
    std::unique_ptr<DrawList> drawList_;
    std::unique_ptr<ViewManager> viewManager_;
    std::unique_ptr<FrameTimer> frameTimer_;
    PresentPacing pacing_;
    std::vector<DeviceResetListener*> listeners_;
    const DrawMatrixModifier* modifier_ = nullptr;
    bool modifierSet_ = false;
    uint32_t clearColors_[2] = {0xFF000000u, 0xFF000000u};
};

}  // namespace Tolm
