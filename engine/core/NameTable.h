// Look-ups of names in constant tables, and the point-in-rectangle test.
#pragma once

#include "engine/core/NameKey.h"

namespace Tolm {

// Index of the first entry equal to name ignoring ASCII case, else fallback.
int FindNameIndex(const char* name, const char* const* table, int count, int fallback);
// Index of the first entry equal to key, else fallback.
int FindNameKeyIndex(const NameKey& key, const NameKey* table, int count, int fallback);

// Edges and corners count as inside.
inline bool PointInRect(float left, float top, float right, float bottom, float x, float y) {
    return left <= x && x <= right && top <= y && y <= bottom;
}

}  // namespace Tolm
