// Shift-JIS texts generated from framework/app/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace apptext {

// --------%s　システム起動--------
inline constexpr char BannerStart[] = "--------%s\201@\203V\203X\203e\203\200\213N\223\256--------";
// --------%s　システム終了--------
inline constexpr char BannerEnd[] = "--------%s\201@\203V\203X\203e\203\200\217I\227\271--------";
// 　　Version [%d], Build [%s %s]
inline constexpr char BannerVersion[] = "\201@\201@Version [%d], Build [%s %s]";
// 　　Time [%04d/%02d/%02d %02d:%02d:%02d]
inline constexpr char BannerTime[] = "\201@\201@Time [%04d/%02d/%02d %02d:%02d:%02d]";

}  // namespace apptext
// clang-format on
