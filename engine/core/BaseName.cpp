// Base name of a path, stepping over two-byte Shift-JIS characters.
#include "engine/core/BaseName.h"

#include <cstring>

#include "engine/core/ShiftJis.h"

namespace Tolm {

// Cuts the path to at most 255 bytes, then keeps what lies between the last separator and the last
// dot after it: "a/b.tar.gz" gives "b.tar", and ".cfg" gives an empty name. A zero byte ends the
// path early.
std::string BaseName(std::string_view path) {
    size_t length = SjisSafeCut(path.data(), path.size(), kBaseNameSize - 1);
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (IsSjisLeadByte(c)) {
            ++i;
        } else if (c == '\\' || c == '/') {
            start = i + 1;
        } else if (c == '\0') {
            length = i;
            break;
        }
    }
    std::string name(path.substr(start, length - start));
    size_t dot = std::string::npos;
    for (size_t i = 0; i < name.size(); ++i) {
        if (IsSjisLeadByte(static_cast<unsigned char>(name[i]))) {
            ++i;
        } else if (name[i] == '.') {
            dot = i;
        }
    }
    if (dot != std::string::npos) {
        name.resize(dot);
    }
    return name;
}

char* BaseName(char* out, const char* path) {
    std::string name = BaseName(std::string_view(path ? path : ""));
    // The cut to 255 bytes is what makes the name and its terminator fit the caller's 256; a null
    // path writes an empty string.
    std::memcpy(out, name.c_str(), name.size() + 1);
    return out;
}

}  // namespace Tolm
