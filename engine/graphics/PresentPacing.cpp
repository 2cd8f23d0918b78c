// Counting fast presents in a row.
#include "engine/graphics/PresentPacing.h"

namespace Tolm {

// Counts gaps between presents under 12 ms: the 60th in a row returns true once, and one slower
// gap starts the count again.
bool PresentPacing::OnPresent(uint32_t now) {
    if (fallenBack_) {
        return false;
    }
    // Unsigned subtraction still gives the right gap when the clock wraps past zero.
    uint32_t spent = now - last_;
    bool measured = started_;
    started_ = true;
    last_ = now;
    if (!measured) {
        return false;
    }
    fastRun_ = spent < kFastMs ? fastRun_ + 1 : 0;
    if (fastRun_ < kFastRun) {
        return false;
    }
    fallenBack_ = true;
    return true;
}

}  // namespace Tolm
