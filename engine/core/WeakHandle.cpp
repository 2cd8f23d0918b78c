// Linking, unlinking and clearing of weak handles.
#include "engine/core/WeakHandle.h"

#include <algorithm>

namespace Tolm {

void HandleTarget::Clear() {
    // Resets target_ directly: Unlink would erase from handles_ while this loop walks it.
    for (WeakHandleBase* handle : handles_) {
        handle->target_ = nullptr;
    }
    handles_.clear();
}

void WeakHandleBase::Unlink() {
    if (target_ == nullptr) {
        return;
    }
    auto& list = target_->handles_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
        list.erase(it);
    }
    target_ = nullptr;
}

void WeakHandleBase::LinkTarget(HandleTarget* target) {
    // Leaving the old target first keeps a handle in at most one list, and there only once; a null
    // target just unlinks.
    Unlink();
    if (target != nullptr) {
        target->handles_.push_back(this);
        target_ = target;
    }
}

}  // namespace Tolm
