// Shift-JIS texts generated from world/mission/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace missiontext {

// ×ミッション読み込み失敗[%s]
inline constexpr char LoadFailed[] = "\201~\203~\203b\203V\203\207\203\223\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// ×ミッションに必要な項目がありません[%s] %s
inline constexpr char NoSection[] = "\201~\203~\203b\203V\203\207\203\223\202\311\225K\227v\202\310\215\200\226\332\202\252\202\240\202\350\202\334\202\271\202\361[%s] %s";
// ×ミッションのマップ読み込み失敗[%s] %s
inline constexpr char MapFailed[] = "\201~\203~\203b\203V\203\207\203\223\202\314\203}\203b\203v\223\307\202\335\215\236\202\335\216\270\224s[%s] %s";

}  // namespace missiontext
// clang-format on
