// EffectList: keeping, moving, dropping and ending an owner's effects.
#include "framework/effect/EffectList.h"

#include "framework/effect/EffectInstance.h"

EffectList::~EffectList() = default;

void EffectList::Add(EffectInstance* instance, bool follow) {
    if (instance == nullptr) {
        return;
    }
    // The entry is built in its list node before linking, so the linked handle keeps its address.
    Entry& entry = entries_.emplace_back();
    entry.handle.Link(instance);
    entry.follow = follow;
}

void EffectList::Update(const Tolm::Matrix* matrix) {
    // Runs even without a matrix, and first, so the loop below can dereference handles unchecked.
    entries_.remove_if([](const Entry& e) { return e.handle.IsNull(); });
    if (matrix == nullptr) {
        return;
    }
    for (Entry& entry : entries_) {
        if (entry.follow) {
            entry.handle->SetMatrix(*matrix);
        }
    }
}

void EffectList::EndAllAndDestroy() {
    for (Entry& entry : entries_) {
        // An effect may have gone since the last Update, leaving its handle null.
        if (EffectInstance* instance = entry.handle.Get()) {
            instance->End();
        }
    }
    // Unlinking alone could stop only endless effects; a non-looping one with a set end would keep
    // emitting without End.
    entries_.clear();
}
