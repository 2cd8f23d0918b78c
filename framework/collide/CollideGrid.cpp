// CollideGrid: cells of a fixed size, tiled over a fixed number of buckets.
#include "framework/collide/CollideGrid.h"

#include <algorithm>

namespace {

using Slot = CollideGrid::Slot;

// Fills the gap with the last slot, so removal moves one slot at most but does not keep the list's
// order. One call removes one slot; an id that is not there is ignored.
void EraseOne(std::vector<Slot>& list, uint32_t id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Slot& slot) { return slot.id == id; });
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

void SetBoxOf(std::vector<Slot>& list, uint32_t id, const Tolm::Rect& box) {
    for (Slot& slot : list) {
        if (slot.id == id) {
            slot.box = box;
            return;
        }
    }
}

}  // namespace

CollideGrid::CollideGrid() : buckets_(kBucketCount) {}

// Cells a whole tile apart share a bucket: cell (130, 33) goes to column 2, row 1, which is bucket
// 130, the same as cell (2, 1).
std::vector<Slot>& CollideGrid::Bucket(int cx, int cy) {
    return buckets_[Hash(cx, cy)];
}

// Both cell bounds are inclusive: a box from (0, 0) to (64, 10) reaches cells 0 and 1 across and
// is filed twice.
void CollideGrid::File(const Slot& slot, const Cells& cells) {
    if (cells.large) {
        large_.push_back(slot);
        return;
    }
    for (int cy = cells.y0; cy <= cells.y1; ++cy) {
        for (int cx = cells.x0; cx <= cells.x1; ++cx) {
            Bucket(cx, cy).push_back(slot);
        }
    }
}

// Must walk the same cells that File walked; with others, slots of the id would stay behind.
void CollideGrid::Unfile(uint32_t id, const Cells& cells) {
    if (cells.large) {
        EraseOne(large_, id);
        return;
    }
    for (int cy = cells.y0; cy <= cells.y1; ++cy) {
        for (int cx = cells.x0; cx <= cells.x1; ++cx) {
            EraseOne(Bucket(cx, cy), id);
        }
    }
}

void CollideGrid::Refile(uint32_t id, const Cells& cells, const Tolm::Rect& box) {
    if (cells.large) {
        SetBoxOf(large_, id, box);
        return;
    }
    for (int cy = cells.y0; cy <= cells.y1; ++cy) {
        for (int cx = cells.x0; cx <= cells.x1; ++cx) {
            SetBoxOf(Bucket(cx, cy), id, box);
        }
    }
}

// The grid keeps no record of which cells an id has, so the caller must hold on to the result. An
// id already filed is not noticed and gets further slots.
CollideGrid::Cells CollideGrid::Insert(uint32_t id, int group, const Tolm::Rect& box) {
    const Cells cells = CellsOf(box);
    File({box, id, group}, cells);
    return cells;
}

void CollideGrid::Remove(uint32_t id, const Cells& cells) {
    Unfile(id, cells);
}

void CollideGrid::Move(uint32_t id, int group, Cells* cells, const Tolm::Rect& newBox) {
    const Cells to = CellsOf(newBox);
    // A small step usually stays within its cells: from (10, 10)-(20, 20) to (30, 30)-(40, 40)
    // both are cell (0, 0), so slots are neither removed nor added.
    if (*cells == to) {
        Refile(id, to, newBox);
        return;
    }
    // Needs the old cells, so it comes before they are overwritten below.
    Unfile(id, *cells);
    File({newBox, id, group}, to);
    *cells = to;
}
