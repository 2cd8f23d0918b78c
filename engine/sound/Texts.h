// Shift-JIS texts generated from engine/sound/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace Tolm::soundtext {

// 　□サウンド初期化開始
inline constexpr char SoundInitBegin[] = "\201@\201\240\203T\203E\203\223\203h\217\211\212\372\211\273\212J\216n";
// 　○サウンド初期化完了
inline constexpr char SoundInitDone[] = "\201@\201\233\203T\203E\203\223\203h\217\211\212\372\211\273\212\256\227\271";
// 　　□DirectSound初期化開始
inline constexpr char DSoundInitBegin[] = "\201@\201@\201\240DirectSound\217\211\212\372\211\273\212J\216n";
// 　　×DirectSound初期化失敗
inline constexpr char DSoundInitFailed[] = "\201@\201@\201~DirectSound\217\211\212\372\211\273\216\270\224s";
// 　　△DirectSoundプライマリバッファ初期化失敗・ソフトウェア処理で初期化
inline constexpr char DSoundPrimarySoftware[] = "\201@\201@\201\242DirectSound\203v\203\211\203C\203}\203\212\203o\203b\203t\203@\217\211\212\372\211\273\216\270\224s\201E\203\134\203t\203g\203E\203F\203A\217\210\227\235\202\305\217\211\212\372\211\273";
// 　　×DirectSoundプライマリバッファ初期化失敗
inline constexpr char DSoundPrimaryFailed[] = "\201@\201@\201~DirectSound\203v\203\211\203C\203}\203\212\203o\203b\203t\203@\217\211\212\372\211\273\216\270\224s";
// 　　○DirectSound初期化完了
inline constexpr char DSoundInitDone[] = "\201@\201@\201\233DirectSound\217\211\212\372\211\273\212\256\227\271";
// 　　□XAudio初期化開始
inline constexpr char XAudioInitBegin[] = "\201@\201@\201\240XAudio\217\211\212\372\211\273\212J\216n";
// 　　×XAudio初期化失敗
inline constexpr char XAudioInitFailed[] = "\201@\201@\201~XAudio\217\211\212\372\211\273\216\270\224s";
// 　　×XAudioマスターボイス初期化失敗
inline constexpr char XAudioMasterFailed[] = "\201@\201@\201~XAudio\203}\203X\203^\201[\203{\203C\203X\217\211\212\372\211\273\216\270\224s";
// 　　○XAudio初期化完了
inline constexpr char XAudioInitDone[] = "\201@\201@\201\233XAudio\217\211\212\372\211\273\212\256\227\271";
// 　　----------------------------------------
inline constexpr char Dash40Level2[] = "\201@\201@----------------------------------------";

}  // namespace Tolm::soundtext
// clang-format on
