// Shift-JIS texts generated from world/map/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace maptext {

// ×マップ読み込み失敗[%s]
inline constexpr char LoadFailed[] = "\201~\203}\203b\203v\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// ×マップに必要な項目がありません[%s] %s
inline constexpr char NoSection[] = "\201~\203}\203b\203v\202\311\225K\227v\202\310\215\200\226\332\202\252\202\240\202\350\202\334\202\271\202\361[%s] %s";
// ×マップのPlayerPointが指す地点がありません[%s] %s
inline constexpr char NoPlayerPoint[] = "\201~\203}\203b\203v\202\314PlayerPoint\202\252\216w\202\267\222n\223_\202\252\202\240\202\350\202\334\202\271\202\361[%s] %s";
// ×マップの地面のピースが多すぎます(65536まで)[%s] %g,%g
inline constexpr char TooManyPieces[] = "\201~\203}\203b\203v\202\314\222n\226\312\202\314\203s\201[\203X\202\252\221\275\202\267\202\254\202\334\202\267(65536\202\334\202\305)[%s] %g,%g";

}  // namespace maptext
// clang-format on
