// CollideGrid: cells of a fixed size, hashed into a fixed number of buckets.
#include "framework/collide/CollideGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCellShift = 7;   // cells of 128 by 128
constexpr long kMaxCells = 64;  // more cells than this: not filed by cells
constexpr float kMaxCoordinate = 1.0e7f;

void EraseOne(std::vector<uint32_t>& list, uint32_t id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

}  // namespace

CollideGrid::CollideGrid() : buckets_(kBucketCount) {}

CollideGrid::Cells CollideGrid::CellsOf(const Tolm::Rect& box) {
    Cells cells{0, 0, 0, 0, true};
    // Also false for NaN.
    bool inRange = std::fabs(box.x0) <= kMaxCoordinate && std::fabs(box.y0) <= kMaxCoordinate &&
                   std::fabs(box.x1) <= kMaxCoordinate && std::fabs(box.y1) <= kMaxCoordinate;
    if (!inRange || box.x1 < box.x0 || box.y1 < box.y0) {
        return cells;
    }
    // Whole numbers in range, so the shift floors exactly, negative ones included.
    cells.x0 = static_cast<int>(box.x0) >> kCellShift;
    cells.y0 = static_cast<int>(box.y0) >> kCellShift;
    cells.x1 = static_cast<int>(box.x1) >> kCellShift;
    cells.y1 = static_cast<int>(box.y1) >> kCellShift;
    long count = static_cast<long>(cells.x1 - cells.x0 + 1) * static_cast<long>(cells.y1 - cells.y0 + 1);
    cells.large = count > kMaxCells;
    return cells;
}

std::vector<uint32_t>& CollideGrid::Bucket(int cx, int cy) {
    return buckets_[Hash(cx, cy)];
}

void CollideGrid::File(uint32_t id, const Cells& cells) {
    if (cells.large) {
        large_.push_back(id);
        return;
    }
    for (int cy = cells.y0; cy <= cells.y1; ++cy) {
        for (int cx = cells.x0; cx <= cells.x1; ++cx) {
            Bucket(cx, cy).push_back(id);
        }
    }
}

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

void CollideGrid::Insert(uint32_t id, const Tolm::Rect& box) {
    File(id, CellsOf(box));
}

void CollideGrid::Remove(uint32_t id, const Tolm::Rect& box) {
    Unfile(id, CellsOf(box));
}

void CollideGrid::Move(uint32_t id, const Tolm::Rect& oldBox, const Tolm::Rect& newBox) {
    Cells from = CellsOf(oldBox);
    Cells to = CellsOf(newBox);
    if (from == to) {
        return;
    }
    Unfile(id, from);
    File(id, to);
}
