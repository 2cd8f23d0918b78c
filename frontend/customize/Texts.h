// Shift-JIS texts generated from frontend/customize/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace customizetext {

// 何も装備しません。
inline constexpr char NothingEquipped[] = "\211\275\202\340\221\225\224\365\202\265\202\334\202\271\202\361\201B";

}  // namespace customizetext
// clang-format on
