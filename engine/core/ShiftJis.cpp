// Shift-JIS aware cutting and case-blind comparison.
#include "engine/core/ShiftJis.h"

namespace Tolm {

size_t SjisSafeCut(const char* text, size_t length, size_t limit) {
    if (length <= limit) {
        return length;
    }
    size_t i = 0;
    while (i < limit) {
        size_t step = IsSjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        // A character that would straddle the limit is dropped whole: for the bytes 41 82 A0 with
        // limit 2, i is 1 and step is 2, so 3 > 2 ends the loop and the cut is 1.
        if (i + step > limit) {
            break;
        }
        i += step;
    }
    return i;
}

bool SjisEqualsNoCase(const char* a, const char* b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    for (;;) {
        unsigned char ca = static_cast<unsigned char>(*a);
        unsigned char cb = static_cast<unsigned char>(*b);
        if (IsSjisLeadByte(ca) || IsSjisLeadByte(cb)) {
            // Two-byte characters compare byte for byte, trail included.
            if (ca != cb) {
                return false;
            }
            if (a[1] != b[1]) {
                return false;
            }
            // Both strings end right after a lead byte; stepping two bytes here would run past
            // their terminators.
            if (a[1] == '\0') {
                return true;
            }
            a += 2;
            b += 2;
            continue;
        }
        // Zero folds to itself, so strings of different length part here and the end test below
        // needs only ca.
        if (lower(ca) != lower(cb)) {
            return false;
        }
        if (ca == '\0') {
            return true;
        }
        ++a;
        ++b;
    }
}

}  // namespace Tolm
