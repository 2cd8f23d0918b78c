// Shift-JIS texts generated from engine/system/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace Tolm::text {

// □システム初期化開始
inline constexpr char SystemInitBegin[] = "\201\240\203V\203X\203e\203\200\217\211\212\372\211\273\212J\216n";
// ○システム初期化完了
inline constexpr char SystemInitDone[] = "\201\233\203V\203X\203e\203\200\217\211\212\372\211\273\212\256\227\271";
// 　□ウィンドウ作成
inline constexpr char WindowCreateBegin[] = "\201@\201\240\203E\203B\203\223\203h\203E\215\354\220\254";
// 　○ウィンドウ作成完了
inline constexpr char WindowCreateDone[] = "\201@\201\233\203E\203B\203\223\203h\203E\215\354\220\254\212\256\227\271";
// 　×ウィンドウ作成失敗
inline constexpr char WindowCreateFailed[] = "\201@\201~\203E\203B\203\223\203h\203E\215\354\220\254\216\270\224s";
// 　　×アイコン読み込み失敗[%s]
inline constexpr char WindowIconFailed[] = "\201@\201@\201~\203A\203C\203R\203\223\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// 　　×カーソル読み込み失敗[%s]
inline constexpr char WindowCursorFailed[] = "\201@\201@\201~\203J\201[\203\134\203\213\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// ----------------------------------------
inline constexpr char Dash40[] = "----------------------------------------";
// 　----------------------------------------
inline constexpr char Dash40Level1[] = "\201@----------------------------------------";
// ×バックアップ作成失敗[%s][%s]
inline constexpr char BackupLinkFailed[] = "\201~\203o\203b\203N\203A\203b\203v\215\354\220\254\216\270\224s[%s][%s]";

}  // namespace Tolm::text
// clang-format on
