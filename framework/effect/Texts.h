// Shift-JIS texts generated from framework/effect/Texts.txt by tools/gen_texts.py; do not edit.
// clang-format off
#pragma once

namespace effecttext {

// ×エフェクト読み込み失敗[%s]
inline constexpr char LoadFailed[] = "\201~\203G\203t\203F\203N\203g\223\307\202\335\215\236\202\335\216\270\224s[%s]";
// ×エフェクトの循環参照[%s]
inline constexpr char LoadCycle[] = "\201~\203G\203t\203F\203N\203g\202\314\217z\212\302\216Q\217\306[%s]";
// ×エフェクトの入れ子が深すぎます[%s]
inline constexpr char NestTooDeep[] = "\201~\203G\203t\203F\203N\203g\202\314\223\374\202\352\216q\202\252\220[\202\267\202\254\202\334\202\267[%s]";
// ×エフェクトの発生数が不正です[%s][%d]
inline constexpr char BadEmitterNum[] = "\201~\203G\203t\203F\203N\203g\202\314\224\255\220\266\220\224\202\252\225s\220\263\202\305\202\267[%s][%d]";
// △ハンドルなしで開始された終わりのないエフェクトは発生前に停止します[%s]
inline constexpr char EndlessWithoutHandle[] = "\201\242\203n\203\223\203h\203\213\202\310\202\265\202\305\212J\216n\202\263\202\352\202\275\217I\202\355\202\350\202\314\202\310\202\242\203G\203t\203F\203N\203g\202\315\224\255\220\266\221O\202\311\222\342\216~\202\265\202\334\202\267[%s]";
// ×エフェクトのラインの点数が不正です[%s][%d]
inline constexpr char BadLinePoints[] = "\201~\203G\203t\203F\203N\203g\202\314\203\211\203C\203\223\202\314\223_\220\224\202\252\225s\220\263\202\305\202\267[%s][%d]";
// ×エフェクトの子エフェクトが深すぎます[%s]
inline constexpr char ChildTooDeep[] = "\201~\203G\203t\203F\203N\203g\202\314\216q\203G\203t\203F\203N\203g\202\252\220[\202\267\202\254\202\334\202\267[%s]";
// ×エフェクトが多すぎます[%d]
inline constexpr char TooManyEffects[] = "\201~\203G\203t\203F\203N\203g\202\252\221\275\202\267\202\254\202\334\202\267[%d]";

}  // namespace effecttext
// clang-format on
