// The views by name and by index, and their video memory around a device reset.
#include "engine/graphics/ViewManager.h"

#include <iterator>

#include "engine/graphics/Texts.h"
#include "engine/system/Log.h"

namespace Tolm {

// Hands out views by index or by name and passes device loss and reset on to each of them. Sub
// views take the low indices and the main view answers for every index past them, so a loop from 0
// to the sub-view count inclusive ends on the main view. A cached map position makes rising
// indices cheap, and adding a view discards it.
ViewManager::ViewManager() = default;
ViewManager::~ViewManager() = default;

bool ViewManager::Init(float width, float height) {
    mainView_ = std::make_unique<MainView>();
    if (!mainView_->Init(width, height)) {
        WriteLog("%s", gfxtext::ViewInitFailed);
        return false;
    }
    return true;
}

View* ViewManager::GetView(int index) {
    if (index < 0) {
        return nullptr;
    }
    if (index >= GetSubViewCount()) {
        return mainView_.get();
    }
    // The walk only goes forward: from cached index 2, asking for 4 takes two steps, while asking
    // for 1 restarts at the beginning and takes one.
    if (cachedIndex_ < 0 || index < cachedIndex_) {
        cachedIndex_ = 0;
        cachedIt_ = subViews_.begin();
    }
    cachedIt_ = std::next(cachedIt_, index - cachedIndex_);
    cachedIndex_ = index;
    return cachedIt_->second.get();
}

SubView* ViewManager::FindSubView(const NameKey& name) {
    auto* found = subViews_.Find(name);
    return found != nullptr ? found->get() : nullptr;
}

bool ViewManager::AddSubView(const NameKey& name, float width, float height) {
    // Checked first, so a duplicate name costs no textures.
    if (subViews_.Find(name) != nullptr) {
        return false;
    }
    auto view = std::make_unique<SubView>();
    if (!view->Init(width, height)) {
        return false;
    }
    subViews_.emplace(name, std::move(view));
    // The new name may sort before the cached one and shift its index, so the next GetView starts
    // over.
    cachedIndex_ = -1;
    return true;
}

void ViewManager::OnDeviceLost() {
    if (mainView_) {
        mainView_->OnDeviceLost();
    }
    for (auto& entry : subViews_) {
        // No null check is needed: AddSubView, the one place that inserts, stores only views that
        // were initialised.
        entry.second->OnDeviceLost();
    }
}

void ViewManager::OnDeviceReset() {
    if (mainView_) {
        mainView_->OnDeviceReset();
    }
    for (auto& entry : subViews_) {
        entry.second->OnDeviceReset();
    }
}

}  // namespace Tolm
