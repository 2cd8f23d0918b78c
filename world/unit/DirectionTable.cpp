// DirectionTable: the two facing names.
#include "world/unit/DirectionTable.h"

// Turns a facing name into its number with at most two comparisons against keys built once, on
// first use.
int32_t LookUpDirection(const Tolm::NameKey& name, int32_t fallback) {
    static const Tolm::NameKey kLeft("Left");
    static const Tolm::NameKey kRight("Right");
    if (name == kLeft) {
        return kFacingLeft;
    }
    if (name == kRight) {
        return kFacingRight;
    }
    return fallback;
}
