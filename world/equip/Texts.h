// Shift-JIS texts generated from world/equip/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace equiptext {

// ×装備ファイル読み込み失敗[%s]
inline constexpr char LoadFailed[] = "\201~\221\225\224\365\203t\203@\203C\203\213\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// ×装備の攻撃ファイル読み込み失敗[%s] %s
inline constexpr char AttackFailed[] = "\201~\221\225\224\365\202\314\215U\214\202\203t\203@\203C\203\213\223\307\202\335\215\236\202\335\216\270\224s[%s] %s";

}  // namespace equiptext
// clang-format on
