// CollideGrid: a uniform grid of entry ids over tiled buckets, so a query looks only at the colliders near it.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
#include <cstring>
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

    // Whether boxes meet one query box (touching counts), its four comparisons side by side: a look-up
    // tests many slots and nearly all miss. (q.x1, q.y1, -q.x0, -q.y0) >= (x0, y0, -x1, -y1) in every lane;
    // negation is exact and NaN fails either way (CollideGrid.BoxTestMatchesThePlainRule).
    class BoxTest {
    public:
        explicit BoxTest(const Tolm::Rect& q) : q_(q) {
#if defined(__SSE2__)
            lanes_ = _mm_setr_ps(q.x1, q.y1, -q.x0, -q.y0);
#endif
        }
        bool operator()(const Tolm::Rect& box) const {
#if defined(__SSE2__)
            __m128 edges;
            std::memcpy(&edges, &box, sizeof edges);
            edges = _mm_xor_ps(edges, _mm_setr_ps(0.0f, 0.0f, -0.0f, -0.0f));
            return _mm_movemask_ps(_mm_cmpge_ps(lanes_, edges)) == 0xF;
#else
            return Plain(box);
#endif
        }
        bool Plain(const Tolm::Rect& box) const {
            return q_.x1 >= box.x0 && q_.x0 <= box.x1 && q_.y1 >= box.y0 && q_.y0 <= box.y1;
        }

    private:
        Tolm::Rect q_;
#if defined(__SSE2__)
        __m128 lanes_;
#endif
    };

    // Every box the grid files and every query box passes through here: the four edges are tested and
    // converted side by side (CellsOfPlain is the plain reading; CollideGrid.CellsOfMatchesThePlainReading).
    static Cells CellsOf(const Tolm::Rect& box) {
#if !defined(__SSE2__)
        return CellsOfPlain(box);
#else
        static_assert(sizeof(Tolm::Rect) == 4 * sizeof(float), "a rect is its four edges");
        __m128 edges;
        std::memcpy(&edges, &box, sizeof edges);
        Cells cells{0, 0, 0, 0, true};
        // |edge| <= the bound for all four (false for NaN), with x0 <= x1 and y0 <= y1: the same as
        // -bound <= x0 <= x1 <= bound and the like for y.
        const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), edges);
        const bool inRange = _mm_movemask_ps(_mm_cmple_ps(magnitude, _mm_set1_ps(kMaxCoordinate))) == 0xF &&
                             box.x1 >= box.x0 && box.y1 >= box.y0;
        if (!inRange) {
            return cells;
        }
        // Whole numbers in range: truncation is exact and the arithmetic shift floors, negative ones included.
        alignas(16) int32_t at[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_srai_epi32(_mm_cvttps_epi32(edges), kCellShift));
        cells.x0 = at[0];
        cells.y0 = at[1];
        cells.x1 = at[2];
        cells.y1 = at[3];
        const long count = static_cast<long>(cells.x1 - cells.x0 + 1) * static_cast<long>(cells.y1 - cells.y0 + 1);
        cells.large = count > kMaxCells;
        return cells;
#endif
    }
    // CellsOf one edge at a time, as the rule reads.
    static Cells CellsOfPlain(const Tolm::Rect& box) {
        Cells cells{0, 0, 0, 0, true};
        // Also false for NaN; with x0 <= x1 the two outer bounds hold the inner two as well.
        const bool inRange = box.x0 >= -kMaxCoordinate && box.x1 <= kMaxCoordinate && box.y0 >= -kMaxCoordinate &&
                             box.y1 <= kMaxCoordinate && box.x1 >= box.x0 && box.y1 >= box.y0;
        if (!inRange) {
            return cells;
        }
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
    // The slots of one cell when nothing is filed outside cells, else null: what ForEach visits for a
    // query within that cell.
    const std::vector<Slot>* OnlyBucket(const Cells& cells) const {
        if (cells.x0 != cells.x1 || cells.y0 != cells.y1 || !large_.empty()) {
            return nullptr;
        }
        return &buckets_[Hash(cells.x0, cells.y0)];
    }
    // Whether want(slot) holds for any slot ForEach would visit; stops at the first.
    template <class Want>
    bool Any(const Cells& cells, Want&& want) const {
        for (const Slot& slot : large_) {
            if (want(slot)) {
                return true;
            }
        }
        for (int cy = cells.y0; cy <= cells.y1; ++cy) {
            for (int cx = cells.x0; cx <= cells.x1; ++cx) {
                for (const Slot& slot : buckets_[Hash(cx, cy)]) {
                    if (want(slot)) {
                        return true;
                    }
                }
            }
        }
        return false;
    }
    template <class Visit>
    void ForEach(const Cells& cells, Visit&& visit) const {
        Any(cells, [&visit](const Slot& slot) {
            visit(slot);
            return false;
        });
    }

private:
    static constexpr int kCellShift = 6;   // cells of 64 by 64
    static constexpr long kMaxCells = 64;  // more cells than this: not filed by cells
    static constexpr float kMaxCoordinate = 1.0e7f;
    static constexpr int kBucketCount = 4096;  // a power of two
    // Cells tile the buckets 128 wide by 32 high: a field up to 8192 by 2048 has a bucket for each cell,
    // so a look-up walks no other cell's slots, and neighbours never share one. Wider fields wrap.
    static constexpr uint32_t kTileWidth = 128;
    static_assert(kBucketCount % kTileWidth == 0, "whole rows of cells");
    static uint32_t Hash(int cx, int cy) {
        return (static_cast<uint32_t>(cx) & (kTileWidth - 1)) |
               ((static_cast<uint32_t>(cy) & (kBucketCount / kTileWidth - 1)) * kTileWidth);
    }
    std::vector<Slot>& Bucket(int cx, int cy);
    void File(const Slot& slot, const Cells& cells);
    void Unfile(uint32_t id, const Cells& cells);
    // Rewrites the box of the id's slots in place: the id stays under the same cells.
    void Refile(uint32_t id, const Cells& cells, const Tolm::Rect& box);

    std::vector<std::vector<Slot>> buckets_;
    std::vector<Slot> large_;
};
