// Shift-JIS texts generated from framework/config/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace configtext {

// □コンフィグファイル読み込み開始[%s]
inline constexpr char LoadBegin[] = "\201\240\203R\203\223\203t\203B\203O\203t\203@\203C\203\213\223\307\202\335\215\236\202\335\212J\216n[%s]";
// ×コンフィグファイル読み込み失敗
inline constexpr char LoadFailed[] = "\201~\203R\203\223\203t\203B\203O\203t\203@\203C\203\213\223\307\202\335\215\236\202\335\216\270\224s";
// ○コンフィグファイル読み込み完了
inline constexpr char LoadDone[] = "\201\233\203R\203\223\203t\203B\203O\203t\203@\203C\203\213\223\307\202\335\215\236\202\335\212\256\227\271";
// %dボタン／%sキー
inline constexpr char ButtonAndKey[] = "%d\203{\203^\203\223\201^%s\203L\201[";
// △コンフィグファイルの音量が数値ではないため既定値のままにします[%s=%s]
inline constexpr char BadVolume[] = "\201\242\203R\203\223\203t\203B\203O\203t\203@\203C\203\213\202\314\211\271\227\312\202\252\220\224\222l\202\305\202\315\202\310\202\242\202\275\202\337\212\371\222\350\222l\202\314\202\334\202\334\202\311\202\265\202\334\202\267[%s=%s]";

}  // namespace configtext
// clang-format on
