// Constant-table look-ups used by the data readers.
#include "engine/core/NameTable.h"

#include "engine/core/ShiftJis.h"

namespace Tolm {

// Linear searches in which the first match wins, so of duplicate entries the lowest index is
// returned. Null table slots are skipped, and a null name or an empty table gives the fallback.
int FindNameIndex(const char* name, const char* const* table, int count, int fallback) {
    if (name == nullptr) {
        return fallback;
    }
    for (int i = 0; i < count; ++i) {
        if (table[i] != nullptr && SjisEqualsNoCase(name, table[i])) {
            return i;
        }
    }
    return fallback;
}

int FindNameKeyIndex(const NameKey& key, const NameKey* table, int count, int fallback) {
    for (int i = 0; i < count; ++i) {
        if (table[i].Equals(key)) {
            return i;
        }
    }
    return fallback;
}

}  // namespace Tolm
