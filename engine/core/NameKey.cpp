// NameKey construction and text form.
#include "engine/core/NameKey.h"

namespace Tolm {

namespace {

// Packs the first eight bytes of a name into two words and fills the rest with zeros. The
// constructor and FromString each measure the name and then share Pack; ToString reads the bytes
// back up to the first zero. Names that agree in their first eight bytes give equal keys.
NameKey Pack(const char* chars, size_t length) {
    uint8_t bytes[8] = {};
    for (size_t i = 0; i < length && i < 8; ++i) {
        bytes[i] = static_cast<uint8_t>(chars[i]);
    }
    auto word = [&](int at) {
        // Shifts fix the layout whatever the machine's byte order: "AB" gives word0 = 0x4241.
        return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
               static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    };
    return NameKey(word(0), word(4));
}

}  // namespace

NameKey::NameKey(const char* name) {
    if (name == nullptr) {
        // Both words stay zero, the same key as an empty name.
        return;
    }
    size_t length = 0;
    while (length < 8 && name[length] != '\0') {
        ++length;
    }
    *this = Pack(name, length);
}

NameKey NameKey::FromString(std::string_view name) {
    // A zero byte inside the text ends the name, as with a C string.
    size_t length = 0;
    while (length < 8 && length < name.size() && name[length] != '\0') {
        ++length;
    }
    return Pack(name.data(), length);
}

std::string NameKey::ToString() const {
    std::string out;
    const uint32_t words[2] = {word0, word1};
    for (int i = 0; i < 8; ++i) {
        char c = static_cast<char>((words[i / 4] >> (8 * (i % 4))) & 0xFF);
        if (c == '\0') {
            break;
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace Tolm
