// Shift-JIS texts generated from tests/engine/font/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace fonttest {

// □システム初期化開始
inline constexpr char SystemInitBegin[] = "\201\240\203V\203X\203e\203\200\217\211\212\372\211\273\212J\216n";
// カ
inline constexpr char Ka[] = "\203J";
// 　
inline constexpr char Space[] = "\201@";
// ×
inline constexpr char Cross[] = "\201~";

}  // namespace fonttest
// clang-format on
