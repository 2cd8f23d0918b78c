// Text buffer edits: insert, erase and replace inside one 1024-character buffer.
#include "framework/config/TextBuffer.h"

#include <cstdio>
#include <cstring>

#include "engine/core/ShiftJis.h"

namespace {

// Edits a caller's fixed-size text buffer in place. ReplaceText is built on the other two edits:
// at each hit it erases the found text and inserts the replacement at the same spot. No size is
// passed in, so a buffer must really have kTextBufferSize bytes.
constexpr size_t kMaxLength = kTextBufferSize - 1;

}  // namespace

void InsertText(char* buffer, int position, const char* text) {
    if (buffer == nullptr || text == nullptr) {
        return;
    }
    const size_t length = strnlen(buffer, kMaxLength);
    const size_t at = position < 0 ? 0 : (static_cast<size_t>(position) > length ? length : position);
    // The result is put together in separate strings before buffer is written, so nothing is
    // overwritten while it is still needed.
    const std::string tail(buffer + at, length - at);
    std::string joined(buffer, at);
    joined += text;
    joined += tail;
    const size_t kept = Tolm::SjisSafeCut(joined.data(), joined.size(), kMaxLength);
    memcpy(buffer, joined.data(), kept);
    buffer[kept] = '\0';
}

void EraseText(char* buffer, int position, int count) {
    if (buffer == nullptr || position < 0 || count <= 0) {
        return;
    }
    const size_t length = strnlen(buffer, kMaxLength);
    const size_t at = static_cast<size_t>(position);
    if (at >= length) {
        return;
    }
    // Limits count to what is left: in "abcdef", position 4 with count 10 removes 2 characters.
    const size_t removed = static_cast<size_t>(count) < length - at ? static_cast<size_t>(count) : length - at;
    // The extra 1 moves the terminator along; the two ranges can overlap, which rules out memcpy.
    memmove(buffer + at, buffer + at + removed, length - at - removed + 1);
}

void ReplaceText(char* buffer, const char* find, const char* replacement) {
    if (buffer == nullptr || find == nullptr || replacement == nullptr || find[0] == '\0') {
        return;
    }
    const size_t findLength = strlen(find);
    const size_t replacementLength = strlen(replacement);
    size_t from = 0;
    while (from < strnlen(buffer, kMaxLength)) {
        const char* hit = strstr(buffer + from, find);
        if (hit == nullptr) {
            return;
        }
        const size_t at = static_cast<size_t>(hit - buffer);
        EraseText(buffer, static_cast<int>(at), static_cast<int>(findLength));
        InsertText(buffer, static_cast<int>(at), replacement);
        // Continuing behind the inserted text keeps a replacement that contains find from being
        // replaced again.
        from = at + replacementLength;
        if (from >= static_cast<size_t>(kTextBufferSize)) {
            return;
        }
    }
}

std::string IntToString(int n) {
    // The longest result, "-2147483648", takes 11 characters and a terminator.
    char text[16];
    snprintf(text, sizeof(text), "%d", n);
    return text;
}
