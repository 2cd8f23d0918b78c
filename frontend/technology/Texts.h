// Shift-JIS texts generated from frontend/technology/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace techtext {

// ×技術データ読み込み失敗[%s]
inline constexpr char TechLoadFailed[] = "\201~\213Z\217p\203f\201[\203^\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// レベルが最大に達しました。
inline constexpr char LevelAtMaximum[] = "\203\214\203x\203\213\202\252\215\305\221\345\202\311\222B\202\265\202\334\202\265\202\275\201B";
// メダルが不足しています。
inline constexpr char MedalsShort[] = "\203\201\203_\203\213\202\252\225s\221\253\202\265\202\304\202\242\202\334\202\267\201B";
// メダルを使用して技術を向上します。
inline constexpr char UseMedals[] = "\203\201\203_\203\213\202\360\216g\227p\202\265\202\304\213Z\217p\202\360\214\374\217\343\202\265\202\334\202\267\201B";
// ？？？？？？
inline constexpr char HiddenHelp[] = "\201H\201H\201H\201H\201H\201H";

}  // namespace techtext
// clang-format on
