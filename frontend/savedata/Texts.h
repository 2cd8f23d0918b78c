// Shift-JIS texts generated from frontend/savedata/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace savetext {

// ×セーブデータが壊れています[%s]
inline constexpr char SaveDamaged[] = "\201~\203Z\201[\203u\203f\201[\203^\202\252\211\363\202\352\202\304\202\242\202\334\202\267[%s]";
// △バックアップを読み込みます[%s]
inline constexpr char SaveUseBackup[] = "\201\242\203o\203b\203N\203A\203b\203v\202\360\223\307\202\335\215\236\202\335\202\334\202\267[%s]";
// ×セーブデータに書けない名前です[%s]
inline constexpr char SaveKeyRefused[] = "\201~\203Z\201[\203u\203f\201[\203^\202\311\217\221\202\257\202\310\202\242\226\274\221O\202\305\202\267[%s]";
// ×セーブデータ保存失敗[%s]
inline constexpr char SaveFailed[] = "\201~\203Z\201[\203u\203f\201[\203^\225\333\221\266\216\270\224s[%s]";

}  // namespace savetext
// clang-format on
