// The engine frame's drawing: every view in two passes from the draw list, then present and pace.
#include "engine/graphics/Graphics.h"

#include <algorithm>

#include "engine/graphics/DeviceResetListener.h"
#include "engine/graphics/DrawItem.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/FrameTimer.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texts.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/ViewManager.h"
#include "engine/system/Log.h"
#include "engine/system/Texts.h"
#include "engine/system/Window.h"
#include "platform/clock.h"

namespace Tolm {

// Runs one engine frame over the device, draw list and views that Init builds. Frame calls Render,
// which gives each active view its projection and two passes over the same queued items, then
// empties the list and presents; Frame afterwards waits on the timer or leaves the pace to the
// present. The setters and strip calls pass drawing state and vertices on to the device. A loss
// found while presenting comes back through the handler set in Init to Reset, which puts the
// listeners' calls around the device's own reset.
Graphics::Graphics() = default;

// The device goes after the timer, views and draw list, and listeners_ is still usable while they
// are destroyed. The running list is cleared only if it is this one, so a list installed by
// another Graphics stays.
Graphics::~Graphics() {
    frameTimer_.reset();
    viewManager_.reset();
    if (DrawList::running_ == drawList_.get()) {
        DrawList::running_ = nullptr;
    }
    drawList_.reset();
    device_.reset();
    listeners_.clear();
}

bool Graphics::Init(Window* window) {
    if (window == nullptr) {
        return false;
    }
    WriteLog("%s", gfxtext::GraphicsInitBegin);
    device_ = std::make_unique<GraphicsDevice>();
    // The handler captures this, which holds because the device is owned here and is destroyed
    // first. It makes a loss found in Present run Graphics::Reset instead of the device's bare
    // one.
    device_->SetResetHandler([this] { return Reset(); });
    if (!device_->Create(window)) {
        return false;
    }
    drawList_ = std::make_unique<DrawList>();
    DrawList::running_ = drawList_.get();
    viewManager_ = std::make_unique<ViewManager>();
    if (!viewManager_->Init(window->GetWidth(), window->GetHeight())) {
        return false;
    }
    frameTimer_ = std::make_unique<FrameTimer>();
    AddResetListener(viewManager_.get());
    WriteLog("%s", gfxtext::GraphicsInitDone);
    WriteLog("%s", text::Dash40Level1);
    return true;
}

bool Graphics::Frame() {
    if (device_ == nullptr || viewManager_ == nullptr) {
        return true;
    }
    Render();
    // OnPresent is fed only the frames that rely on vertical sync for their pace; frames timed by
    // the timer would tell it nothing about the display.
    if (device_->NeedsFrameTimer() || pacing_.IsFallenBack()) {
        frameTimer_->Wait();
    } else if (pacing_.OnPresent(platform::GetClock().NowMs())) {
        WriteLog("%s", gfxtext::PacingFallback);
    }
    return true;
}

void Graphics::Render() {
    if (!device_->BeginScene()) {
        return;
    }
    const int subViews = viewManager_->GetSubViewCount();
    // The index runs one past the sub views: with two of them, 0 and 1 are sub views and 2 is the
    // main view.
    for (int i = 0; i <= subViews; ++i) {
        View* view = viewManager_->GetView(i);
        if (view == nullptr || !view->IsActive()) {
            continue;
        }
        Matrix4 projection;
        view->GetProjection(&projection);
        device_->SetTransform(projection);
        for (int pass = 0; pass < 2; ++pass) {
            view->BeginPass(pass);
            device_->Clear(clearColors_[pass]);
            drawList_->DrawLayer(*view, pass);
        }
        // The same modifier gives another matrix for another view, so the cache must not survive
        // into the next one, where SetMatrixModifier would skip the change.
        modifierSet_ = false;
        modifier_ = nullptr;
    }
    drawList_->Clear();
    device_->Present();
}

bool Graphics::Reset() {
    // Cached bindings may name objects the reset is about to replace.
    modifierSet_ = false;
    modifier_ = nullptr;
    for (DeviceResetListener* listener : listeners_) {
        listener->OnDeviceLost();
    }
    bool ok = device_ != nullptr && device_->Reset();
    // Runs even when ok is false, so a listener cannot take this call as proof of a working
    // device. Listeners must not add or remove entries from inside either loop, since that would
    // invalidate the iteration.
    for (DeviceResetListener* listener : listeners_) {
        listener->OnDeviceReset();
    }
    return ok;
}

bool Graphics::HasFullScreenMode() const {
    return device_ != nullptr && device_->IsFullScreenPossible();
}

bool Graphics::SaveSnapshot(const char* path) {
    return device_ != nullptr && device_->SaveSnapshot(path);
}

void Graphics::ReserveCrashSnapshot() {
    if (device_ != nullptr) {
        device_->ReserveCrashSnapshot();
    }
}

bool Graphics::WriteCrashSnapshot(bool (*write)(const void* data, size_t size, void* context), void* context) {
    return device_ != nullptr && device_->WriteCrashSnapshot(write, context);
}

void Graphics::AddResetListener(DeviceResetListener* listener) {
    if (listener != nullptr) {
        listeners_.push_back(listener);
    }
}

void Graphics::RemoveResetListener(DeviceResetListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) {
        listeners_.erase(it);
    }
}

void Graphics::SetMatrixModifier(DrawMatrixModifier* modifier, View& view) {
    // Null is a valid current modifier (the plain projection), so modifierSet_ is needed to tell
    // it from nothing set yet.
    if (modifierSet_ && modifier == modifier_) {
        return;
    }
    modifierSet_ = true;
    modifier_ = modifier;
    Matrix4 transform;
    if (modifier != nullptr) {
        modifier->Transform(&transform, view);
    } else {
        view.GetProjection(&transform);
    }
    device_->SetTransform(transform);
}

void Graphics::ForgetMatrixModifier(const DrawMatrixModifier* modifier) {
    // The cache compares addresses, so a new modifier placed where a dead one was would otherwise
    // pass as already set.
    if (modifier == modifier_) {
        modifierSet_ = false;
        modifier_ = nullptr;
    }
}

void Graphics::SetTexture(TextureInterface* texture) {
    device_->SetTexture(texture != nullptr ? texture->GetHandle() : nullptr);
}

void Graphics::DrawStrip(const DrawVertex* vertices, int count) {
    device_->DrawStrip(vertices, count);
}

void Graphics::DrawLineStrip(const DrawVertex* vertices, int count) {
    device_->DrawLineStrip(vertices, count);
}

}  // namespace Tolm
