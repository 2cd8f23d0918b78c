// EffectList: the effects an object started and keeps, optionally moved with the object.
#pragma once

#include <list>

#include "engine/core/WeakHandle.h"
#include "engine/math/Matrix.h"

class EffectInstance;

class EffectList {
public:
    EffectList() = default;
    // Unlinks every handle: the effects run on by themselves (endless ones stop).
    ~EffectList();
    EffectList(const EffectList&) = delete;
    EffectList& operator=(const EffectList&) = delete;

    // Keeps the instance; follow: Update moves it with the owner. Null adds nothing.
    void Add(EffectInstance* instance, bool follow);
    // Drops the effects that are gone; with a matrix, moves the followers.
    void Update(const Tolm::Matrix* matrix);
    // Ends every live effect, unlinks the handles and empties the list.
    void EndAllAndDestroy();

    size_t Count() const { return entries_.size(); }
    bool IsEmpty() const { return entries_.empty(); }

private:
    struct Entry {
        Tolm::WeakHandle<EffectInstance> handle;
        bool follow = false;
    };
    // A list: handles are linked by address and must not move.
    std::list<Entry> entries_;
};
