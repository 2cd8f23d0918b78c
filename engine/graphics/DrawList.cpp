// The two layers of queued items: stable priority order, view masks and culling per view.
#include "engine/graphics/DrawList.h"

#include <algorithm>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/View.h"
#include "engine/system/System.h"

namespace Tolm {

DrawList::DrawList() = default;

DrawList::~DrawList() {
    Clear();
}

void DrawList::AddGrowing(Items& items, DrawItem* item) {
    items.push_back(item);
}

void DrawList::Remove(DrawItem* item) {
    if (item == nullptr || item->queued_ == 0) {
        return;
    }
    for (auto& items : layers_) {
        if (drawing_) {
            std::replace(items.begin(), items.end(), item, static_cast<DrawItem*>(nullptr));
            holes_ = true;
        } else {
            items.erase(std::remove(items.begin(), items.end(), item), items.end());
        }
    }
    item->queued_ = 0;
}

void DrawList::Clear() {
    for (auto& items : layers_) {
        for (DrawItem* item : items) {
            if (item != nullptr) {
                item->queued_ = 0;
            }
        }
        items.clear();
    }
    holes_ = false;
}

void DrawList::Compact(Items& items) {
    items.erase(std::remove(items.begin(), items.end(), static_cast<DrawItem*>(nullptr)), items.end());
}

void DrawList::SortByPriority(Items& items) {
    const size_t n = items.size();
    keys_.resize(n);
    uint32_t* keys = keys_.data();
    DrawItem* const* from = items.data();
    bool sorted = true;
    uint32_t previous = 0;
    for (size_t i = 0; i < n; ++i) {
        // The sign bit flipped: negative priorities order below positive ones as unsigned words.
        const uint32_t key = static_cast<uint32_t>(from[i]->priority) ^ 0x80000000u;
        keys[i] = key;
        sorted &= previous <= key;
        previous = key;
    }
    // Items mostly arrive in order; then there is nothing to do.
    if (sorted) {
        return;
    }
    // Least significant byte first; each pass keeps the order of equal bytes, so equal priorities keep their
    // queue order. A byte that every key shares is skipped.
    keysOut_.resize(n);
    itemsOut_.resize(n);
    for (int shift = 0; shift < 32; shift += 8) {
        size_t start[257] = {};
        for (uint32_t k : keys_) {
            ++start[((k >> shift) & 0xFFu) + 1];
        }
        if (start[((keys_[0] >> shift) & 0xFFu) + 1] == n) {
            continue;
        }
        for (int b = 0; b < 256; ++b) {
            start[b + 1] += start[b];
        }
        for (size_t i = 0; i < n; ++i) {
            size_t to = start[(keys_[i] >> shift) & 0xFFu]++;
            keysOut_[to] = keys_[i];
            itemsOut_[to] = items[i];
        }
        keys_.swap(keysOut_);
        items.swap(itemsOut_);
    }
}

void DrawList::DrawLayer(View& view, int layer) {
    Graphics* graphics = System::GetGraphics();
    if (graphics == nullptr || layer < 0 || layer >= kLayerCount) {
        return;
    }
    Items& items = layers_[layer];
    if (holes_) {
        Compact(layers_[0]);
        Compact(layers_[1]);
        holes_ = false;
    }
    SortByPriority(items);
    const int kind = view.GetKindMask();
    const Rect& rect = view.GetViewRect();
    drawing_ = true;
    for (size_t i = 0; i < items.size(); ++i) {
        DrawItem* item = items[i];
        if (item == nullptr || (item->viewMask & kind) == 0) {
            continue;
        }
        if (item->modifier != nullptr && item->modifier->Culls() && !item->IsVisible(rect)) {
            continue;
        }
        item->Render(*graphics, view);
    }
    drawing_ = false;
}

}  // namespace Tolm
