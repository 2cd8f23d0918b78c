// Reading the game's log in end-to-end tests: lines, one-argument formats, prefixes.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            nl = text.size();
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

// A log format with its one "%s" filled.
inline std::string Format(const char* format, const char* arg) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, arg);
    return buffer;
}

inline bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace testsupport
