// CollideGrid: a hashed uniform grid of entry ids, so a query looks only at the colliders near it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"

// Ids are filed under every cell their box covers, each with a copy of its box and its group, so a
// look-up tests boxes and groups in the cell's own memory; boxes too large or too far out for cells go
// to one list that every look-up returns. Look-ups may return an id more than once and ids whose boxes
// do not meet: callers test the boxes themselves, and order what they keep.
// Invariant: every slot of an id holds the box and group the id was last filed or moved with
// (BroadPhaseTest.AgreesWithEveryListWalkedInOrder, BroadPhaseTest.BoxesMovedWithinTheirCellsAreFound).
class CollideGrid {
public:
    // The cells a box covers (every box edge is a whole number).
    struct Cells {
        int x0, y0, x1, y1;
        bool large;  // too many or too far out: not filed by cells
        bool operator==(const Cells&) const = default;
    };
    // What a cell holds of one id.
    struct Slot {
        Tolm::Rect box;
        uint32_t id;
        int group;
    };
    static_assert(sizeof(Slot) == 24, "a slot is its box, id and group, nothing more");

    static Cells CellsOf(const Tolm::Rect& box) {
        Cells cells{0, 0, 0, 0, true};
        // Also false for NaN; with x0 <= x1 the two outer bounds hold the inner two as well.
        const bool inRange = box.x0 >= -kMaxCoordinate && box.x1 <= kMaxCoordinate && box.y0 >= -kMaxCoordinate &&
                             box.y1 <= kMaxCoordinate && box.x1 >= box.x0 && box.y1 >= box.y0;
        if (!inRange) {
            return cells;
        }
        // Whole numbers in range, so the shift floors exactly, negative ones included.
        cells.x0 = static_cast<int>(box.x0) >> kCellShift;
        cells.y0 = static_cast<int>(box.y0) >> kCellShift;
        cells.x1 = static_cast<int>(box.x1) >> kCellShift;
        cells.y1 = static_cast<int>(box.y1) >> kCellShift;
        const long count = static_cast<long>(cells.x1 - cells.x0 + 1) * static_cast<long>(cells.y1 - cells.y0 + 1);
        cells.large = count > kMaxCells;
        return cells;
    }

    CollideGrid();

    // Files the id; returns the cells it went under, which Remove and Move take back.
    Cells Insert(uint32_t id, int group, const Tolm::Rect& box);
    void Remove(uint32_t id, const Cells& cells);
    // cells and group must be those the id was filed under; cells then become the new box's.
    void Move(uint32_t id, int group, Cells* cells, const Tolm::Rect& newBox);
    // Calls visit(slot) for the slots filed under cells (which must not be large), and those not filed by
    // cells. Inline: a query's filter then runs in the same loop, with nothing gathered aside.
    template <class Visit>
    void ForEach(const Cells& cells, Visit&& visit) const {
        for (const Slot& slot : large_) {
            visit(slot);
        }
        for (int cy = cells.y0; cy <= cells.y1; ++cy) {
            for (int cx = cells.x0; cx <= cells.x1; ++cx) {
                for (const Slot& slot : buckets_[Hash(cx, cy)]) {
                    visit(slot);
                }
            }
        }
    }

private:
    static constexpr int kCellShift = 6;   // cells of 64 by 64
    static constexpr long kMaxCells = 64;  // more cells than this: not filed by cells
    static constexpr float kMaxCoordinate = 1.0e7f;
    static constexpr int kBucketCount = 4096;  // a power of two
    static uint32_t Hash(int cx, int cy) {
        return (static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cy) * 19349663u) & (kBucketCount - 1);
    }
    std::vector<Slot>& Bucket(int cx, int cy);
    void File(const Slot& slot, const Cells& cells);
    void Unfile(uint32_t id, const Cells& cells);
    // Rewrites the box of the id's slots in place: the id stays under the same cells.
    void Refile(uint32_t id, const Cells& cells, const Tolm::Rect& box);

    std::vector<std::vector<Slot>> buckets_;
    std::vector<Slot> large_;
};
