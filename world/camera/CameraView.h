// CameraView: one camera: follows its target and zoom, stays inside its clamp rectangle, drives an engine view.
#pragma once

#include <cstdint>

#include "engine/core/NameKey.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

class CameraManager;
struct CameraParam;

namespace Tolm {
class View;
}

class CameraView : public Tolm::HandleTarget {
public:
    // The smallest zoom the view divides by: a zoom of 0 (or below) shows this much.
    static constexpr float kMinZoom = 1.0f / 1024.0f;

    explicit CameraView(CameraManager* manager);

    // Parameters (kept, not owned), name, start position and which engine view it drives:
    // the named sub view (made with the view's size when missing) or the main view. The
    // clamp rectangle stays as it was.
    void Setup(const CameraParam* param, const Tolm::NameKey& name, float x, float y, bool subView);
    // Turns the engine view on or off.
    void SetViewActive(int32_t active);
    // A point of the view (pixels) in the world, through the last visible rectangle.
    Tolm::Vec2 ScreenToWorld(float x, float y) const;
    // One frame: toward the target and the target zoom, the visible rectangle clamped, the
    // engine view set.
    void Update();

    // Set by the camera's users every frame.
    void SetTarget(float x, float y) { target_ = {x, y}; }
    void SetTargetZoom(float zoom) { targetZoom_ = zoom; }
    // No clamp while it is empty both ways (as all zero).
    void SetClampRect(const Tolm::Rect& rect) { clamp_ = rect; }

    CameraManager* GetManager() const { return manager_; }
    const CameraParam* GetParam() const { return param_; }
    Tolm::View* GetEngineView() const { return view_; }
    bool IsSubView() const { return subView_; }
    const Tolm::NameKey& GetName() const { return name_; }
    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }
    const Tolm::Rect& GetClampRect() const { return clamp_; }
    Tolm::Vec2 GetTarget() const { return target_; }
    Tolm::Vec2 GetPosition() const { return position_; }
    float GetTargetZoom() const { return targetZoom_; }
    float GetZoom() const { return zoom_; }
    const Tolm::Matrix& GetTransform() const { return transform_; }
    const Tolm::Rect& GetVisibleRect() const { return visible_; }

private:
    CameraManager* manager_;
    const CameraParam* param_ = nullptr;
    Tolm::View* view_ = nullptr;
    bool subView_ = false;
    Tolm::NameKey name_;
    float width_ = 0.0f;
    float height_ = 0.0f;
    Tolm::Rect clamp_;
    Tolm::Vec2 target_;
    Tolm::Vec2 position_;
    float targetZoom_ = 1.0f;
    float zoom_ = 1.0f;
    Tolm::Matrix transform_;
    Tolm::Rect visible_;
};
