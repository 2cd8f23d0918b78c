// Paths from data files: Shift-JIS with Windows separators and letter case,
// turned into paths that open on Linux.
#pragma once

#include <cstdio>
#include <string>

namespace Tolm {

// Shift-JIS text as UTF-8 (invalid bytes are kept as they are).
std::string SjisToUtf8(const std::string& sjis);
// UTF-8 text as Shift-JIS (characters without a Shift-JIS form become '?').
std::string Utf8ToSjis(const std::string& utf8);

// The native path of a data path: UTF-8, '/' separators, and each component
// matched without regard to ASCII case when the exact name does not exist.
std::string NativePath(const char* sjisPath);

// fopen of NativePath(path).
FILE* OpenFile(const char* sjisPath, const char* mode);

}  // namespace Tolm
