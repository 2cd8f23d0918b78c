// Shift-JIS texts generated from framework/interfere/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace interferetext {

// ×干渉テーブル読み込み失敗[%s]
inline constexpr char LoadFailed[] = "\201~\212\261\217\302\203e\201[\203u\203\213\223\307\202\335\215\236\202\335\216\270\224s[%s]";

}  // namespace interferetext
// clang-format on
