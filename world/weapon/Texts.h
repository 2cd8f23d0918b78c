// Shift-JIS texts generated from world/weapon/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace weapontext {

// ×武器ファイル読み込み失敗[%s]
inline constexpr char LoadFailed[] = "\201~\225\220\212\355\203t\203@\203C\203\213\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// ×武器ファイルにParam項目がありません[%s]
inline constexpr char NoParam[] = "\201~\225\220\212\355\203t\203@\203C\203\213\202\311Param\215\200\226\332\202\252\202\240\202\350\202\334\202\271\202\361[%s]";
// ×武器の攻撃ファイル読み込み失敗[%s] %s
inline constexpr char AttackFailed[] = "\201~\225\220\212\355\202\314\215U\214\202\203t\203@\203C\203\213\223\307\202\335\215\236\202\335\216\270\224s[%s] %s";
// ×攻撃のない武器は撃てません[%s] %s
inline constexpr char NoAttack[] = "\201~\215U\214\202\202\314\202\310\202\242\225\220\212\355\202\315\214\202\202\304\202\334\202\271\202\361[%s] %s";

}  // namespace weapontext
// clang-format on
