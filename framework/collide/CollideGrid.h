// CollideGrid: a hashed uniform grid of entry ids, so a query looks only at the colliders near it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"

// Ids are filed under every cell their box covers; boxes too large or too far out for cells go to one
// list that every look-up returns. Look-ups may return an id more than once and ids whose boxes do not
// meet: callers test the boxes themselves, and order what they keep.
class CollideGrid {
public:
    // The cells a box covers (every box edge is a whole number).
    struct Cells {
        int x0, y0, x1, y1;
        bool large;  // too many or too far out: not filed by cells
        bool operator==(const Cells&) const = default;
    };
    static Cells CellsOf(const Tolm::Rect& box);

    CollideGrid();

    void Insert(uint32_t id, const Tolm::Rect& box);
    void Remove(uint32_t id, const Tolm::Rect& box);
    // oldBox must be the box the id was filed under.
    void Move(uint32_t id, const Tolm::Rect& oldBox, const Tolm::Rect& newBox);
    // Calls visit(id) for the ids filed under cells (which must not be large), and those not filed by
    // cells. Inline: a query's filter then runs in the same loop, with nothing gathered aside.
    template <class Visit>
    void ForEach(const Cells& cells, Visit&& visit) const {
        for (uint32_t id : large_) {
            visit(id);
        }
        for (int cy = cells.y0; cy <= cells.y1; ++cy) {
            for (int cx = cells.x0; cx <= cells.x1; ++cx) {
                for (uint32_t id : buckets_[Hash(cx, cy)]) {
                    visit(id);
                }
            }
        }
    }

private:
    static constexpr int kBucketCount = 1024;  // a power of two
    static uint32_t Hash(int cx, int cy) {
        return (static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cy) * 19349663u) & (kBucketCount - 1);
    }
    std::vector<uint32_t>& Bucket(int cx, int cy);
    void File(uint32_t id, const Cells& cells);
    void Unfile(uint32_t id, const Cells& cells);

    std::vector<std::vector<uint32_t>> buckets_;
    std::vector<uint32_t> large_;
};
