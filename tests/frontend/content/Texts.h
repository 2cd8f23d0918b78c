// Shift-JIS texts generated from tests/frontend/content/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace screentext {

// 何も装備しません。
inline constexpr char NoEquipment[] = "\211\275\202\340\221\225\224\365\202\265\202\334\202\271\202\361\201B";
// メダルを使用して技術を向上します。
inline constexpr char TechHelp[] = "\203\201\203_\203\213\202\360\216g\227p\202\265\202\304\213Z\217p\202\360\214\374\217\343\202\265\202\334\202\267\201B";
// メダルが不足しています。
inline constexpr char TechShort[] = "\203\201\203_\203\213\202\252\225s\221\253\202\265\202\304\202\242\202\334\202\267\201B";
// レベルが最大に達しました。
inline constexpr char TechMax[] = "\203\214\203x\203\213\202\252\215\305\221\345\202\311\222B\202\265\202\334\202\265\202\275\201B";
// ？？？？？？
inline constexpr char HiddenHelp[] = "\201H\201H\201H\201H\201H\201H";

}  // namespace screentext
// clang-format on
