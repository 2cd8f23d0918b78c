// Shift-JIS texts generated from world/attack/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace attacktext {

// ×攻撃ファイル読み込み失敗[%s]
inline constexpr char LoadFailed[] = "\201~\215U\214\202\203t\203@\203C\203\213\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// ×攻撃ファイルにParam項目がありません[%s]
inline constexpr char NoParam[] = "\201~\215U\214\202\203t\203@\203C\203\213\202\311Param\215\200\226\332\202\252\202\240\202\350\202\334\202\271\202\361[%s]";

}  // namespace attacktext
// clang-format on
