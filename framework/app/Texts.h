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
// --------%s　システム例外--------
inline constexpr char BannerCrash[] = "--------%s\201@\203V\203X\203e\203\200\227\341\212O--------";
// コード　：%08x
inline constexpr char CrashCode[] = "\203R\201[\203h\201@\201F%08x";
// フラグ　：%08x
inline constexpr char CrashFlags[] = "\203t\203\211\203O\201@\201F%08x";
// アドレス：%px
inline constexpr char CrashAddress[] = "\203A\203h\203\214\203X\201F%px";
// パラメタ[%d]：%08llx
inline constexpr char CrashParameter[] = "\203p\203\211\203\201\203^[%d]\201F%08llx";
// ------------スタックトレース------------
inline constexpr char CrashStackHeading[] = "------------\203X\203^\203b\203N\203g\203\214\201[\203X------------";
// 　　%016llx
inline constexpr char CrashFrame[] = "\201@\201@%016llx";
// 　　%016llx %s
inline constexpr char CrashFrameNamed[] = "\201@\201@%016llx %s";
// 　　%s
inline constexpr char CrashWhere[] = "\201@\201@%s";
// ------------モジュール------------
inline constexpr char CrashModulesHeading[] = "------------\203\202\203W\203\205\201[\203\213------------";
// 　　%016llx %s
inline constexpr char CrashModule[] = "\201@\201@%016llx %s";

}  // namespace apptext
// clang-format on
