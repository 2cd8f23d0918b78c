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
// ×セーブデータを読めません[%s][%s]
inline constexpr char SaveUnreadable[] = "\201~\203Z\201[\203u\203f\201[\203^\202\360\223\307\202\337\202\334\202\271\202\361[%s][%s]";
// ×バックアップがありません[%s]
inline constexpr char SaveBackupMissing[] = "\201~\203o\203b\203N\203A\203b\203v\202\252\202\240\202\350\202\334\202\271\202\361[%s]";
// ×読めなかったセーブデータには上書きしません[%s]
inline constexpr char SaveKeepUnread[] = "\201~\223\307\202\337\202\310\202\251\202\301\202\275\203Z\201[\203u\203f\201[\203^\202\311\202\315\217\343\217\221\202\253\202\265\202\334\202\271\202\361[%s]";
// ×セーブデータが書き込み禁止です[%s]
inline constexpr char SaveReadOnly[] = "\201~\203Z\201[\203u\203f\201[\203^\202\252\217\221\202\253\215\236\202\335\213\326\216~\202\305\202\267[%s]";

}  // namespace savetext
// clang-format on
