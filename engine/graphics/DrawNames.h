// Names by which data files choose blend presets, phases, view masks and alignments (case ignored).
#pragma once

namespace Tolm {

// "NONE" 0, "ALPHA" 1, "ADD" 2, "SUB" 3, "MUL" 4, "REV" 5, "INVADD" 6; otherwise fallback.
int ParseBlendMode(const char* name, int fallback);
// "Light" 0, "Color" 1; otherwise 1.
int ParseDrawPhase(const char* name);
// "Main" 1, "Sub" 2, "Both" 3; otherwise 3.
int ParseViewMask(const char* name);
// "LT" 0 ... "RB" 8 (first letter L/C/R across, second T/C/B down); otherwise 0.
int ParseAlignment(const char* name);
// The name of alignment 0..8; "" for any other index.
const char* AlignmentName(int index);

}  // namespace Tolm
