// Shift-JIS texts generated from engine/graphics/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace Tolm::gfxtext {

// 　□グラフィックス初期化
inline constexpr char GraphicsInitBegin[] = "\201@\201\240\203O\203\211\203t\203B\203b\203N\203X\217\211\212\372\211\273";
// 　○グラフィックス初期化完了
inline constexpr char GraphicsInitDone[] = "\201@\201\233\203O\203\211\203t\203B\203b\203N\203X\217\211\212\372\211\273\212\256\227\271";
// 　　□デバイス初期化開始
inline constexpr char DeviceInitBegin[] = "\201@\201@\201\240\203f\203o\203C\203X\217\211\212\372\211\273\212J\216n";
// 　　×D3DCreate 初期化失敗
inline constexpr char DeviceObjectFailed[] = "\201@\201@\201~D3DCreate \217\211\212\372\211\273\216\270\224s";
// 　　○デバイス初期化完了
inline constexpr char DeviceInitDone[] = "\201@\201@\201\233\203f\203o\203C\203X\217\211\212\372\211\273\212\256\227\271";
// 　　----------------------------------------
inline constexpr char Dash40Level2[] = "\201@\201@----------------------------------------";
// 　　　□スクリーンフォーマット取得
inline constexpr char FormatsBegin[] = "\201@\201@\201@\201\240\203X\203N\203\212\201[\203\223\203t\203H\201[\203}\203b\203g\216\346\223\276";
// 　　　×ウィンドウモード・フォーマット取得失敗
inline constexpr char WindowedFormatFailed[] = "\201@\201@\201@\201~\203E\203B\203\223\203h\203E\203\202\201[\203h\201E\203t\203H\201[\203}\203b\203g\216\346\223\276\216\270\224s";
// 　　　○ウィンドウモード・フォーマット取得[Back = %d /Depth = %d / Tex = %d / %dHz]
inline constexpr char WindowedFormatDone[] = "\201@\201@\201@\201\233\203E\203B\203\223\203h\203E\203\202\201[\203h\201E\203t\203H\201[\203}\203b\203g\216\346\223\276[Back = %d /Depth = %d / Tex = %d / %dHz]";
// 　　　×フルスクリーンモード・フォーマット取得失敗
inline constexpr char FullScreenFormatFailed[] = "\201@\201@\201@\201~\203t\203\213\203X\203N\203\212\201[\203\223\203\202\201[\203h\201E\203t\203H\201[\203}\203b\203g\216\346\223\276\216\270\224s";
// 　　　○フルスクリーンモード・フォーマット取得[Back = %d /Depth = %d / Tex = %d / %dHz]
inline constexpr char FullScreenFormatDone[] = "\201@\201@\201@\201\233\203t\203\213\203X\203N\203\212\201[\203\223\203\202\201[\203h\201E\203t\203H\201[\203}\203b\203g\216\346\223\276[Back = %d /Depth = %d / Tex = %d / %dHz]";
// 　　　△フルスクリーン切り替え不可能・強制ウィンドウモード
inline constexpr char FullScreenUnavailable[] = "\201@\201@\201@\201\242\203t\203\213\203X\203N\203\212\201[\203\223\220\330\202\350\221\326\202\246\225s\211\302\224\134\201E\213\255\220\247\203E\203B\203\223\203h\203E\203\202\201[\203h";
// 　△垂直同期の待ちなし・フレームタイマーで進行
inline constexpr char PacingFallback[] = "\201@\201\242\220\202\222\274\223\257\212\372\202\314\221\322\202\277\202\310\202\265\201E\203t\203\214\201[\203\200\203^\203C\203}\201[\202\305\220i\215s";
// 　　　○スクリーンフォーマット取得完了
inline constexpr char FormatsDone[] = "\201@\201@\201@\201\233\203X\203N\203\212\201[\203\223\203t\203H\201[\203}\203b\203g\216\346\223\276\212\256\227\271";
// 　　　----------------------------------------
inline constexpr char Dash40Level3[] = "\201@\201@\201@----------------------------------------";
// 　　　□描画デバイス初期化
inline constexpr char DrawDeviceBegin[] = "\201@\201@\201@\201\240\225`\211\346\203f\203o\203C\203X\217\211\212\372\211\273";
// 　　　×デバイス性能取得失敗
inline constexpr char CapsFailed[] = "\201@\201@\201@\201~\203f\203o\203C\203X\220\253\224\134\216\346\223\276\216\270\224s";
// 　　　▽TnL方式[%s]
inline constexpr char TransformMode[] = "\201@\201@\201@\201\244TnL\225\373\216\256[%s]";
// ハードウェア
inline constexpr char TransformHardware[] = "\203n\201[\203h\203E\203F\203A";
// ソフトウェア
inline constexpr char TransformSoftware[] = "\203\134\203t\203g\203E\203F\203A";
// 　　　×デバイス作成失敗
inline constexpr char DrawDeviceFailed[] = "\201@\201@\201@\201~\203f\203o\203C\203X\215\354\220\254\216\270\224s";
// 　　　○描画デバイス初期化完了
inline constexpr char DrawDeviceDone[] = "\201@\201@\201@\201\233\225`\211\346\203f\203o\203C\203X\217\211\212\372\211\273\212\256\227\271";
// 　　×ビュー初期化失敗
inline constexpr char ViewInitFailed[] = "\201@\201@\201~\203r\203\205\201[\217\211\212\372\211\273\216\270\224s";

}  // namespace Tolm::gfxtext
// clang-format on
