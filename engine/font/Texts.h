// Shift-JIS texts generated from engine/font/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace Tolm::text {

// ×フォント読み込み失敗[%s]
inline constexpr char FontLoadFailed[] = "\201~\203t\203H\203\223\203g\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// ×フォントにHeaderがありません[%s]
inline constexpr char FontNoHeader[] = "\201~\203t\203H\203\223\203g\202\311Header\202\252\202\240\202\350\202\334\202\271\202\361[%s]";
// ×フォントにTexがありません[%s]
inline constexpr char FontNoTexture[] = "\201~\203t\203H\203\223\203g\202\311Tex\202\252\202\240\202\350\202\334\202\271\202\361[%s]";
// ×フォントのテクスチャ読み込み失敗[%s]
inline constexpr char FontTextureFailed[] = "\201~\203t\203H\203\223\203g\202\314\203e\203N\203X\203`\203\203\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// ×フォントのLetterのSizeが不正です[%s]
inline constexpr char FontBadLetter[] = "\201~\203t\203H\203\223\203g\202\314Letter\202\314Size\202\252\225s\220\263\202\305\202\267[%s]";
// ×フォントのWidthが不正です[%s][%s]
inline constexpr char FontBadWidth[] = "\201~\203t\203H\203\223\203g\202\314Width\202\252\225s\220\263\202\305\202\267[%s][%s]";
// ×フォントの文字ファイルが開けません[%s]
inline constexpr char FontPathFailed[] = "\201~\203t\203H\203\223\203g\202\314\225\266\216\232\203t\203@\203C\203\213\202\252\212J\202\257\202\334\202\271\202\361[%s]";

}  // namespace Tolm::text
// clang-format on
