// Shift-JIS texts generated from framework/resource/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace resourcetext {

// ×リソース読み込み失敗[%s]
inline constexpr char LoadFailed[] = "\201~\203\212\203\134\201[\203X\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// ×リソースの循環参照[%s]
inline constexpr char LoadCycle[] = "\201~\203\212\203\134\201[\203X\202\314\217z\212\302\216Q\217\306[%s]";

}  // namespace resourcetext
// clang-format on
