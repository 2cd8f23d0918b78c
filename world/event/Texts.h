// Shift-JIS texts generated from world/event/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace eventtext {

// ×会話ウィンドウのテロップがありません[%s]
inline constexpr char NoTalkWindow[] = "\201~\211\357\230b\203E\203B\203\223\203h\203E\202\314\203e\203\215\203b\203v\202\252\202\240\202\350\202\334\202\271\202\361[%s]";

}  // namespace eventtext
// clang-format on
