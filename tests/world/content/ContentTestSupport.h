// Helpers of the shipped-content tests: the repository's own Data/ folder, its files by folder,
// and a look at the log for failure lines.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace contenttest {

// The fixture name under which the world harness runs from the repository root, where the
// shipped Data/ folder lies (the harness looks in tests/world/fixtures/<name>).
inline const char* kRepositoryFixture = "../../..";

inline std::string SourcePath(const std::string& relative) {
    return std::string(VESKARO_SOURCE_DIR) + "/" + relative;
}

// The files of one shipped data folder with the extension, as the game names them ("Data/...").
inline std::vector<std::string> DataFiles(const std::string& folder, const std::string& extension = ".ndx") {
    std::vector<std::string> out;
    const std::filesystem::path root(VESKARO_SOURCE_DIR);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root / folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            out.push_back(folder + "/" + entry.path().filename().string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The lines of a log that report a failure (they start with the mark "×", 0x81 0x7E in Shift-JIS).
inline std::vector<std::string> FailureLines(const std::string& log) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) {
            end = log.size();
        }
        const std::string line = log.substr(start, end - start);
        if (line.find("\x81\x7e") != std::string::npos) {
            out.push_back(line);
        }
        start = end + 1;
    }
    return out;
}

}  // namespace contenttest
