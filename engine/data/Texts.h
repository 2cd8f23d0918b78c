// Shift-JIS texts generated from engine/data/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace Tolm::datatext {

// ×ノードファイルが途中で終わっています[%s]
inline constexpr char NodeTextUnfinished[] = "\201~\203m\201[\203h\203t\203@\203C\203\213\202\252\223r\222\206\202\305\217I\202\355\202\301\202\304\202\242\202\334\202\267[%s]";
// ×ノードファイルの対応しない'}'より後を無視しました[%s]
inline constexpr char NodeTextStrayClose[] = "\201~\203m\201[\203h\203t\203@\203C\203\213\202\314\221\316\211\236\202\265\202\310\202\242'}'\202\346\202\350\214\343\202\360\226\263\216\213\202\265\202\334\202\265\202\275[%s]";
// ×ノードファイルに書けない名前です[%s] %s
inline constexpr char NodeNameRefused[] = "\201~\203m\201[\203h\203t\203@\203C\203\213\202\311\217\221\202\257\202\310\202\242\226\274\221O\202\305\202\267[%s] %s";
// ×ノードファイルに書けない値です[%s] %s : %s = %s
inline constexpr char NodeValueRefused[] = "\201~\203m\201[\203h\203t\203@\203C\203\213\202\311\217\221\202\257\202\310\202\242\222l\202\305\202\267[%s] %s : %s = %s";
// ×ノードファイル保存失敗[%s]
inline constexpr char NodeSaveFailed[] = "\201~\203m\201[\203h\203t\203@\203C\203\213\225\333\221\266\216\270\224s[%s]";

}  // namespace Tolm::datatext
// clang-format on
