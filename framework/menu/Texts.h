// Shift-JIS texts generated from framework/menu/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace menutext {

// ×スライダーの書式が使えないため%%gで表示します[%s]
inline constexpr char BadValueFormat[] = "\201~\203X\203\211\203C\203_\201[\202\314\217\221\216\256\202\252\216g\202\246\202\310\202\242\202\275\202\337%%g\202\305\225\134\216\246\202\265\202\334\202\267[%s]";

}  // namespace menutext
// clang-format on
