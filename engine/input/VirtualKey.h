// Virtual-key codes: the numbers that bindings store, key names name and the keyboard answers for.
#pragma once

namespace Tolm {

// Codes 0 to 254; the keyboard keeps one state byte per code.
inline constexpr int kKeyCount = 255;

enum VirtualKey : int {
    // The mouse buttons are keys too.
    kKeyLButton = 1,
    kKeyRButton = 2,
    kKeyMButton = 4,
    kKeyXButton1 = 5,
    kKeyXButton2 = 6,

    kKeyBack = 8,
    kKeyTab = 9,
    kKeyReturn = 13,  // both Enter keys
    kKeyShift = 16,   // either side
    kKeyControl = 17,
    kKeyAlt = 18,
    kKeyPause = 19,
    kKeyCapital = 20,
    kKeyEscape = 27,
    kKeyConvert = 28,
    kKeyNonConvert = 29,
    kKeySpace = 32,
    kKeyPageUp = 33,
    kKeyPageDown = 34,
    kKeyEnd = 35,
    kKeyHome = 36,
    kKeyLeft = 37,
    kKeyUp = 38,
    kKeyRight = 39,
    kKeyDown = 40,
    kKeySnapshot = 44,
    kKeyInsert = 45,
    kKeyDelete = 46,
    kKey0 = 48,  // to kKey9 = 57, the character codes
    kKey9 = 57,
    kKeyA = 65,  // to kKeyZ = 90, the upper-case character codes
    kKeyZ = 90,
    kKeyLWin = 91,
    kKeyRWin = 92,
    kKeyApps = 93,
    kKeyNumpad0 = 96,  // to kKeyNumpad9 = 105
    kKeyNumpad9 = 105,
    kKeyMultiply = 106,
    kKeyAdd = 107,
    kKeySubtract = 109,
    kKeyDecimal = 110,
    kKeyDivide = 111,
    kKeyF1 = 112,  // to kKeyF24 = 135
    kKeyF24 = 135,
    kKeyNumLock = 144,
    kKeyScroll = 145,
    kKeyLShift = 160,
    kKeyRShift = 161,
    kKeyLControl = 162,
    kKeyRControl = 163,
    kKeyLAlt = 164,
    kKeyRAlt = 165,

    // Punctuation keys, named as on the Japanese layout.
    kKeyColon = 186,      // ':' '*'
    kKeySemicolon = 187,  // ';' '+'
    kKeyComma = 188,
    kKeyMinus = 189,  // '-' '='
    kKeyPeriod = 190,
    kKeySlash = 191,
    kKeyAt = 192,          // '@' '`'
    kKeyLBracket = 219,    // '[' '{'
    kKeyYen = 220,         // '\' '|' (the yen key)
    kKeyRBracket = 221,    // ']' '}'
    kKeyCaret = 222,       // '^' '~'
    kKeyUnderscore = 226,  // '\' '_' (the ro key, and the extra key of ISO boards)
    kKeyHiragana = 242,    // katakana / hiragana
    kKeyZenkaku = 243,     // hankaku / zenkaku
};

}  // namespace Tolm
