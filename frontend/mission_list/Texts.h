// Shift-JIS texts generated from frontend/mission_list/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace missionlisttext {

// ×ミッションリスト読み込み失敗[%s]
inline constexpr char ListLoadFailed[] = "\201~\203~\203b\203V\203\207\203\223\203\212\203X\203g\223\307\202\335\215\236\202\335\216\270\224s[%s]";

}  // namespace missionlisttext
// clang-format on
