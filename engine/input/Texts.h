// Shift-JIS texts generated from engine/input/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace Tolm::inputtext {

// 　□入力管理初期化開始
inline constexpr char InputInitBegin[] = "\201@\201\240\223\374\227\315\212\307\227\235\217\211\212\372\211\273\212J\216n";
// 　○入力管理初期化完了
inline constexpr char InputInitDone[] = "\201@\201\233\223\374\227\315\212\307\227\235\217\211\212\372\211\273\212\256\227\271";
// 　　▽入力スクリプト[%s]
inline constexpr char InputScript[] = "\201@\201@\201\244\223\374\227\315\203X\203N\203\212\203v\203g[%s]";
// 　　×入力スクリプト読み込み失敗[%s]行[%d]
inline constexpr char InputScriptFailed[] = "\201@\201@\201~\223\374\227\315\203X\203N\203\212\203v\203g\223\307\202\335\215\236\202\335\216\270\224s[%s]\215s[%d]";
// 　　□パッドの初期化
inline constexpr char PadsInitBegin[] = "\201@\201@\201\240\203p\203b\203h\202\314\217\211\212\372\211\273";
// 　　×DirectInputの初期化失敗
inline constexpr char PadsServiceFailed[] = "\201@\201@\201~DirectInput\202\314\217\211\212\372\211\273\216\270\224s";
// 　　△パッドの列挙に失敗
inline constexpr char PadsEnumFailed[] = "\201@\201@\201\242\203p\203b\203h\202\314\227\361\213\223\202\311\216\270\224s";
// 　　○パッドの初期化完了
inline constexpr char PadsInitDone[] = "\201@\201@\201\233\203p\203b\203h\202\314\217\211\212\372\211\273\212\256\227\271";
// 　　----------------------------------------
inline constexpr char Dash40Level2[] = "\201@\201@----------------------------------------";
// 　　　□パッド[%d]の初期化
inline constexpr char PadInitBegin[] = "\201@\201@\201@\201\240\203p\203b\203h[%d]\202\314\217\211\212\372\211\273";
// 　　　×パッドのデバイス作成失敗
inline constexpr char PadCreateFailed[] = "\201@\201@\201@\201~\203p\203b\203h\202\314\203f\203o\203C\203X\215\354\220\254\216\270\224s";
// 　　　×パッドのデータフォーマット設定失敗
inline constexpr char PadFormatFailed[] = "\201@\201@\201@\201~\203p\203b\203h\202\314\203f\201[\203^\203t\203H\201[\203}\203b\203g\220\335\222\350\216\270\224s";
// 　　　×パッドの協調レベル設定失敗
inline constexpr char PadCooperationFailed[] = "\201@\201@\201@\201~\203p\203b\203h\202\314\213\246\222\262\203\214\203x\203\213\220\335\222\350\216\270\224s";
// 　　　×パッドのレバー軸設定失敗
inline constexpr char PadAxesFailed[] = "\201@\201@\201@\201~\203p\203b\203h\202\314\203\214\203o\201[\216\262\220\335\222\350\216\270\224s";
// 　　　▽パッドのポーリング有無[%s]
inline constexpr char PadPolling[] = "\201@\201@\201@\201\244\203p\203b\203h\202\314\203|\201[\203\212\203\223\203O\227L\226\263[%s]";
// 必要
inline constexpr char PadPollingNeeded[] = "\225K\227v";
// 不要
inline constexpr char PadPollingNotNeeded[] = "\225s\227v";
// 　　　○パッド[%d]の初期化完了
inline constexpr char PadInitDone[] = "\201@\201@\201@\201\233\203p\203b\203h[%d]\202\314\217\211\212\372\211\273\212\256\227\271";
// 　　　----------------------------------------
inline constexpr char Dash40Level3[] = "\201@\201@\201@----------------------------------------";

}  // namespace Tolm::inputtext
// clang-format on
