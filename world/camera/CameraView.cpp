// CameraView: following, zooming, clamping to the field and handing the result to the engine view.
#include "world/camera/CameraView.h"

#include <cmath>

#include "engine/graphics/View.h"
#include "engine/graphics/ViewManager.h"
#include "world/camera/CameraManager.h"
#include "world/camera/CameraParam.h"
#include "world/core/World.h"

namespace {

// Zero and negative zooms would divide by zero or turn the view inside out.
float UsableZoom(float zoom) {
    // A NaN fails this comparison as well, so it also gives the minimum.
    return zoom > CameraView::kMinZoom ? zoom : CameraView::kMinZoom;
}

}  // namespace

CameraView::CameraView(CameraManager* manager) : manager_(manager) {}

void CameraView::Setup(const CameraParam* param, const Tolm::NameKey& name, float x, float y, bool subView) {
    static const CameraParam kDefaults;
    param_ = param;
    name_ = name;
    subView_ = subView;
    const CameraParam& p = param != nullptr ? *param : kDefaults;
    const WorldContext* context = nullptr;
    if (manager_ != nullptr && manager_->GetWorld() != nullptr) {
        context = &manager_->GetWorld()->GetContext();
    }
    // One nonzero side is enough to take both from the parameters: a Size of (320, 0) keeps the
    // height 0 and does not fall back to the window.
    if (p.width != 0.0f || p.height != 0.0f) {
        width_ = p.width;
        height_ = p.height;
    } else {
        WorldContext none;
        const WorldContext& c = context != nullptr ? *context : none;
        width_ = c.GetWindowWidth();
        height_ = c.GetWindowHeight();
    }
    // Current and target values start equal, so the first Update does not glide in from an older
    // place or zoom.
    targetZoom_ = zoom_ = p.zoom;
    target_ = position_ = {x, y};

    view_ = nullptr;
    Tolm::ViewManager* views = context != nullptr ? context->views : nullptr;
    if (views == nullptr) {
        return;
    }
    if (subView) {
        // A sub view that already exists under this name is reused and not resized to width_ and
        // height_.
        if (views->FindSubView(name) == nullptr) {
            views->AddSubView(name, width_, height_);
        }
        view_ = views->FindSubView(name);
    } else {
        view_ = views->GetMainView();
    }
}

void CameraView::SetViewActive(int32_t active) {
    if (view_ != nullptr) {
        view_->SetActive(active != 0);
    }
}

Tolm::Vec2 CameraView::ScreenToWorld(float x, float y) const {
    // A view without size shows its left and top edges everywhere.
    float wx = width_ != 0.0f ? visible_.x0 + visible_.Width() * x / width_ : visible_.x0;
    // The view's pixels map linearly onto the visible rectangle: with a height of 600 showing
    // world y 100 to 400, pixel 200 gives 100 + 300 * 200 / 600 = 200.
    float wy = height_ != 0.0f ? visible_.y0 + visible_.Height() * y / height_ : visible_.y0;
    return {wx, wy};
}

void CameraView::Update() {
    static const CameraParam kDefaults;
    const CameraParam& p = param_ != nullptr ? *param_ : kDefaults;
    // Each frame covers a share of what is left: with posCoef 0.25 and 100 units to go, it moves
    // 25, then 18.75.
    position_.x += (target_.x - position_.x) * p.posCoef;
    position_.y += (target_.y - position_.y) * p.posCoef;
    zoom_ += (targetZoom_ - zoom_) * p.zoomCoef;

    const float zoom = UsableZoom(zoom_);
    const float halfWidth = width_ * 0.5f;
    const float halfHeight = height_ * 0.5f;
    visible_ = {position_.x - halfWidth / zoom, position_.y - halfHeight / zoom, position_.x + halfWidth / zoom,
                position_.y + halfHeight / zoom};
    // The clamp shifts only visible_; position_ goes on following the target unclamped. The centre
    // below is therefore taken from visible_.
    if (clamp_.x1 != clamp_.x0 || clamp_.y1 != clamp_.y0) {
        clamp_.MoveInside(visible_, &visible_);
        visible_ = Tolm::SnapRect(visible_);
    }

    const float centreX = (visible_.x0 + visible_.x1) * 0.5f;
    const float centreY = (visible_.y0 + visible_.y1) * 0.5f;
    // The steps bring the centre to the origin, scale, then move it to the middle of the view.
    // With width 800, zoom 2 and centre 300, world x 400 lands at (400 - 300) * 2 + 400 = 600.
    transform_ = Tolm::Matrix::Translation(-centreX, -centreY);
    transform_.Multiply(Tolm::Matrix::Scaling(zoom, zoom));
    transform_.Multiply(Tolm::Matrix::Translation(halfWidth, halfHeight));

    if (view_ != nullptr) {
        view_->SetCamera(transform_);
        view_->SetViewRect(Tolm::SnapRect(visible_));
    }
}
