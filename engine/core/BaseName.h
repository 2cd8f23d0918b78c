// BaseName: the part of a path that keys a resource (file name without extension).
#pragma once

#include <string>
#include <string_view>

namespace Tolm {

constexpr size_t kBaseNameSize = 256;

// Writes the base name of path into out (256 bytes) and returns out. The path
// is cut to 255 bytes first. Shift-JIS aware: a 0x5C trail byte is no separator.
char* BaseName(char* out, const char* path);
std::string BaseName(std::string_view path);

}  // namespace Tolm
