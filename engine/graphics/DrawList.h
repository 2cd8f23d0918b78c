// DrawList: the items queued for one frame, in two layers (light, colour), drawn per view and pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/graphics/DrawItem.h"

namespace Tolm {

class View;

// Leaves a pointer made by resize unset: a batch fills the room it makes before anything reads it,
// and the sort fills its scratch likewise, so neither pays for clearing memory first.
template <class T>
struct LeftUnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = LeftUnsetAllocator<U>;
    };
    using std::allocator<T>::allocator;
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

class DrawList {
public:
    static constexpr int kLayerCount = 2;
    using Items = std::vector<DrawItem*, LeftUnsetAllocator<DrawItem*>>;

    DrawList();
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // Appends to the layer of the item's phase (0 light, anything else colour). Inline: every queued sprite
    // comes through here.
    void Add(DrawItem* item) {
        if (item == nullptr) {
            return;
        }
        Items& items = layers_[item->phase == kPhaseLight ? 0 : 1];
        if (items.size() == items.capacity()) {
            AddGrowing(items, item);
        } else {
            items.push_back(item);
        }
        ++item->queued_;
    }
    // Appends many items at one check of room: what a walk over thousands of sprites queues. Room
    // for `most` items is made in each layer at the start and what was not used is given back at the
    // end; nothing else may add to or take from the list while a batch lives.
    class Batch {
    public:
        Batch(DrawList& list, size_t most) : list_(list) {
            for (int layer = 0; layer < kLayerCount; ++layer) {
                Items& items = list.layers_[layer];
                const size_t used = items.size();
                items.resize(used + most);
                next_[layer] = items.data() + used;
            }
        }
        ~Batch() {
            for (int layer = 0; layer < kLayerCount; ++layer) {
                Items& items = list_.layers_[layer];
                items.resize(static_cast<size_t>(next_[layer] - items.data()));
            }
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Add without its tests: the item is there and room is made. At most `most` calls.
        void Add(DrawItem* item) {
            DrawItem**& next = next_[item->phase == kPhaseLight ? 0 : 1];
            *next++ = item;
            ++item->queued_;
        }

    private:
        DrawList& list_;
        DrawItem** next_[kLayerCount];
    };

    // Add to the running graphics' list; nothing without one. What DrawItem::Queue does, inline.
    [[gnu::always_inline]] static void QueueRunning(DrawItem* item) {
        if (running_ != nullptr) {
            running_->Add(item);
        }
    }
    // The running graphics' list (null without one).
    static DrawList* Running() { return running_; }
    // Every occurrence, from both layers (the phase may have changed since it was queued).
    void Remove(DrawItem* item);
    // Empties both layers (after every view is drawn).
    void Clear();
    // Sorts the layer stably by priority (in place, so later views start sorted), then draws each item that
    // matches the view's kind mask and, when its modifier culls, the view rectangle.
    void DrawLayer(View& view, int layer);

    const Items& GetLayer(int layer) const { return layers_[layer == 0 ? 0 : 1]; }

private:
    friend class Graphics;
    // Set by the running graphics while its list lives.
    static inline DrawList* running_ = nullptr;

    // The rare push that reallocates, kept out of the inline path.
    static void AddGrowing(Items& items, DrawItem* item);
    void Compact(Items& items);
    void SortByPriority(Items& items);

    Items layers_[kLayerCount];
    bool drawing_ = false;  // removals while drawing leave holes, filled in later
    bool holes_ = false;
    // Radix-sort scratch: priorities read once, then moved with their items byte by byte (stable).
    std::vector<uint32_t> keys_;
    std::vector<uint32_t> keysOut_;
    Items itemsOut_;
};

}  // namespace Tolm
