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

}  // namespace configtext
// clang-format on
