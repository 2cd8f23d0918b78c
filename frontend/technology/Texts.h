// Shift-JIS texts generated from frontend/technology/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace techtext {

// ×技術データ読み込み失敗[%s]
inline constexpr char TechLoadFailed[] = "\201~\213Z\217p\203f\201[\203^\223\307\202\335\215\236\202\335\216\270\224s[%s]";

}  // namespace techtext
// clang-format on
