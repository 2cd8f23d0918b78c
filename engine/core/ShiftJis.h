// Shift-JIS byte classes: readers step over two-byte characters with these.
#pragma once

#include <cstddef>

namespace Tolm {

// First byte of a two-byte Shift-JIS character (0x81-0x9F, 0xE0-0xFC).
inline bool IsSjisLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The length of text[0..length) cut to at most limit bytes without
// splitting a two-byte character.
size_t SjisSafeCut(const char* text, size_t length, size_t limit);

// ASCII-only lower case: Shift-JIS trail bytes are never folded.
bool SjisEqualsNoCase(const char* a, const char* b);

}  // namespace Tolm
