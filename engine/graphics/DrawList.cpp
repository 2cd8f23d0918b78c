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

void DrawList::Add(DrawItem* item) {
    if (item == nullptr) {
        return;
    }
    layers_[item->phase == kPhaseLight ? 0 : 1].push_back(item);
    ++item->queued_;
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

void DrawList::Compact(std::vector<DrawItem*>& items) {
    items.erase(std::remove(items.begin(), items.end(), static_cast<DrawItem*>(nullptr)), items.end());
}

void DrawList::DrawLayer(View& view, int layer) {
    Graphics* graphics = System::GetGraphics();
    if (graphics == nullptr || layer < 0 || layer >= kLayerCount) {
        return;
    }
    std::vector<DrawItem*>& items = layers_[layer];
    if (holes_) {
        Compact(layers_[0]);
        Compact(layers_[1]);
        holes_ = false;
    }
    auto byPriority = [](const DrawItem* a, const DrawItem* b) { return a->priority < b->priority; };
    // Items mostly arrive in order; the check saves the sort's work then.
    if (!std::is_sorted(items.begin(), items.end(), byPriority)) {
        std::stable_sort(items.begin(), items.end(), byPriority);
    }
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
