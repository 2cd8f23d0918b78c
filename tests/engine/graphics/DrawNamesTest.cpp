// Name tables of blend presets, phases, view masks and alignments, and the view transform.
#include "engine/graphics/DrawNames.h"

#include <gtest/gtest.h>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/View.h"

namespace {

// Runs the name parsers over one table of cases, then turns alignment numbers into names and back.
// Matching ignores case, and an unknown name gives the parser's fallback: the colour phase, both
// views or the first alignment.
TEST(DrawNames, TablesIgnoreCaseAndFallBack) {
    struct Case {
        int (*parse)(const char*);
        const char* name;
        int expected;
    };
    // The fallback 42 is no preset's number, so a failed lookup cannot pass for a match. Capturing
    // nothing lets the lambda convert to the plain function pointer in Case.
    auto blend = [](const char* n) { return Tolm::ParseBlendMode(n, 42); };
    const Case cases[] = {
        {blend, "NONE", 0},
        {blend, "alpha", 1},
        {blend, "Add", 2},
        {blend, "SUB", 3},
        {blend, "mul", 4},
        {blend, "REV", 5},
        {blend, "InvAdd", 6},
        {blend, "BLEND", 42},
        {blend, nullptr, 42},
        {Tolm::ParseDrawPhase, "light", 0},
        {Tolm::ParseDrawPhase, "COLOR", 1},
        {Tolm::ParseDrawPhase, "Dark", 1},
        {Tolm::ParseViewMask, "main", 1},
        {Tolm::ParseViewMask, "Sub", 2},
        {Tolm::ParseViewMask, "BOTH", 3},
        {Tolm::ParseViewMask, "", 3},
        {Tolm::ParseAlignment, "lt", 0},
        {Tolm::ParseAlignment, "CC", 4},
        {Tolm::ParseAlignment, "rb", 8},
        {Tolm::ParseAlignment, "XX", 0},
    };
    for (const Case& c : cases) {
        // Streaming a null char pointer is not allowed, so the null case prints a placeholder.
        EXPECT_EQ(c.parse(c.name), c.expected) << (c.name ? c.name : "(null)");
    }
}

TEST(DrawNames, AlignmentNamesRoundTripAndOutOfRangeIsEmpty) {
    for (int i = 0; i <= 8; ++i) {
        EXPECT_EQ(Tolm::ParseAlignment(Tolm::AlignmentName(i)), i);
    }
    EXPECT_STREQ(Tolm::AlignmentName(9), "");
    EXPECT_STREQ(Tolm::AlignmentName(-1), "");
}

}  // namespace
