// Shift-JIS texts generated from frontend/scene/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace scenetext {

// ×メニューファイル読み込み失敗[%s]
inline constexpr char MenuLoadFailed[] = "\201~\203\201\203j\203\205\201[\203t\203@\203C\203\213\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// ×ミッションを開始できないため選択画面に戻ります[%s]
inline constexpr char WorldStartFailed[] = "\201~\203~\203b\203V\203\207\203\223\202\360\212J\216n\202\305\202\253\202\310\202\242\202\275\202\337\221I\221\360\211\346\226\312\202\311\226\337\202\350\202\334\202\267[%s]";
// ×出撃できるミッションがないためタイトルに戻ります
inline constexpr char NoMissionToStart[] = "\201~\217o\214\202\202\305\202\253\202\351\203~\203b\203V\203\207\203\223\202\252\202\310\202\242\202\275\202\337\203^\203C\203g\203\213\202\311\226\337\202\350\202\334\202\267";

}  // namespace scenetext
// clang-format on
