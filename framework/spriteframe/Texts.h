// Shift-JIS texts generated from framework/spriteframe/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace spriteframetext {

// ×スプライトフレーム読み込み失敗[%s]
inline constexpr char LoadFailed[] = "\201~\203X\203v\203\211\203C\203g\203t\203\214\201[\203\200\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// ×スプライトフレームが自分自身を読み込もうとしました[%s] %s
inline constexpr char LoadCycle[] = "\201~\203X\203v\203\211\203C\203g\203t\203\214\201[\203\200\202\252\216\251\225\252\216\251\220g\202\360\223\307\202\335\215\236\202\340\202\244\202\306\202\265\202\334\202\265\202\275[%s] %s";
// ×スプライトフレームのリングの点数が足りません(2にします)[%s] %d
inline constexpr char RingPoints[] = "\201~\203X\203v\203\211\203C\203g\203t\203\214\201[\203\200\202\314\203\212\203\223\203O\202\314\223_\220\224\202\252\221\253\202\350\202\334\202\271\202\361(2\202\311\202\265\202\334\202\267)[%s] %d";

}  // namespace spriteframetext
// clang-format on
