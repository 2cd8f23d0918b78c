// Name tables of the draw settings read from data files.
#include "engine/graphics/DrawNames.h"

#include "engine/core/NameTable.h"

namespace Tolm {

namespace {
// Turns names from data files into setting values by their position in a table, so reordering
// entries changes what existing data means. The lengths passed to FindNameIndex are written by
// hand and must follow the tables.
const char* const kBlendNames[] = {"NONE", "ALPHA", "ADD", "SUB", "MUL", "REV", "INVADD"};
const char* const kPhaseNames[] = {"Light", "Color"};
const char* const kViewMaskNames[] = {"Main", "Sub", "Both"};
const char* const kAlignmentNames[] = {"LT", "CT", "RT", "LC", "CC", "RC", "LB", "CB", "RB"};
}  // namespace

int ParseBlendMode(const char* name, int fallback) {
    return FindNameIndex(name, kBlendNames, 7, fallback);
}

int ParseDrawPhase(const char* name) {
    return FindNameIndex(name, kPhaseNames, 2, 1);
}

// Adding 1 turns the index into view bits: "Both" is index 2, giving 3, which is 1 | 2.
int ParseViewMask(const char* name) {
    return FindNameIndex(name, kViewMaskNames, 3, 2) + 1;
}

int ParseAlignment(const char* name) {
    return FindNameIndex(name, kAlignmentNames, 9, 0);
}

const char* AlignmentName(int index) {
    return index >= 0 && index < 9 ? kAlignmentNames[index] : "";
}

}  // namespace Tolm
