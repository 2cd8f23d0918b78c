// Shift-JIS texts generated from framework/menu/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace menutext {

// ×スライダーの書式が使えないため%%gで表示します[%s]
inline constexpr char BadValueFormat[] = "\201~\203X\203\211\203C\203_\201[\202\314\217\221\216\256\202\252\216g\202\246\202\310\202\242\202\275\202\337%%g\202\305\225\134\216\246\202\265\202\334\202\267[%s]";
// ×リストのセルが多すぎるため表示しません[%d x %d]
inline constexpr char TooManyCells[] = "\201~\203\212\203X\203g\202\314\203Z\203\213\202\252\221\275\202\267\202\254\202\351\202\275\202\337\225\134\216\246\202\265\202\334\202\271\202\361[%d x %d]";
// ×メニューのファイルに読める項目がありません[%s]
inline constexpr char NoSections[] = "\201~\203\201\203j\203\205\201[\202\314\203t\203@\203C\203\213\202\311\223\307\202\337\202\351\215\200\226\332\202\252\202\240\202\350\202\334\202\271\202\361[%s]";

}  // namespace menutext
// clang-format on
