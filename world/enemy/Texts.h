// Shift-JIS texts generated from world/enemy/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace enemytext {

// ×敵ファイル読み込み失敗[%s]
inline constexpr char LoadFailed[] = "\201~\223G\203t\203@\203C\203\213\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// ×敵ファイルにParam項目がありません[%s]
inline constexpr char NoParam[] = "\201~\223G\203t\203@\203C\203\213\202\311Param\215\200\226\332\202\252\202\240\202\350\202\334\202\271\202\361[%s]";
// ×敵のユニット読み込み失敗[%s] %s
inline constexpr char UnitFailed[] = "\201~\223G\202\314\203\206\203j\203b\203g\223\307\202\335\215\236\202\335\216\270\224s[%s] %s";
// ×敵のマーカー読み込み失敗[%s] %s
inline constexpr char MarkerFailed[] = "\201~\223G\202\314\203}\201[\203J\201[\223\307\202\335\215\236\202\335\216\270\224s[%s] %s";

}  // namespace enemytext
// clang-format on
