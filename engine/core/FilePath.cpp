// Shift-JIS path conversion and case-blind resolution against the file system.
#include "engine/core/FilePath.h"

#include <dirent.h>
#include <iconv.h>
#include <strings.h>
#include <sys/stat.h>

#include <vector>

namespace Tolm {

namespace {

// Turns Shift-JIS data paths into UTF-8 and finds them where letter case matters. NativePath
// converts the text, swaps the separators and returns at once if that path exists; otherwise it
// rebuilds the path part by part, with MatchEntry scanning the directory reached so far. Convert
// serves both directions and, on failure, returns its input unchanged with *ok false.
std::string Convert(const std::string& in, const char* to, const char* from, bool* ok) {
    *ok = false;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return in;
    }
    // Four output bytes per input byte, plus some spare, to leave room for text that grows in
    // conversion.
    std::string out(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) {
        return in;
    }
    out.resize(out.size() - dstLeft);
    *ok = true;
    return out;
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals name ignoring ASCII case, or name itself.
std::string MatchEntry(const std::string& dir, const std::string& name) {
    // The first part of a relative path has nothing built before it, so the current directory is
    // searched.
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) {
        return name;
    }
    std::string found = name;
    while (dirent* e = readdir(d)) {
        // If several entries differ only in case, the first one readdir delivers wins, and that
        // order is not sorted.
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

}  // namespace

std::string SjisToUtf8(const std::string& sjis) {
    bool ascii = true;
    for (unsigned char c : sjis) {
        ascii = ascii && c < 0x80;
    }
    if (ascii) {
        return sjis;
    }
    bool ok = false;
    return Convert(sjis, "UTF-8", "CP932", &ok);
}

std::string Utf8ToSjis(const std::string& utf8) {
    bool ok = false;
    std::string out = Convert(utf8, "CP932//TRANSLIT", "UTF-8", &ok);
    return ok ? out : utf8;
}

std::string NativePath(const char* sjisPath) {
    std::string path = SjisToUtf8(sjisPath ? sjisPath : "");
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (path.empty() || Exists(path)) {
        return path;
    }
    // Walk the components, matching each one case-blind where it differs.
    std::vector<std::string> parts;
    size_t start = 0;
    // The bound is inclusive so that a trailing slash yields an empty last part and is kept:
    // "Data/" splits into "Data" and "".
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) {
            slash = path.size();
        }
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    std::string built;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (i > 0) {
            built += '/';
        }
        if (part.empty() || part == "." || part == "..") {
            built += part;
            continue;
        }
        std::string candidate = built + part;
        if (Exists(candidate)) {
            built = candidate;
        } else {
            // With Data/map.xml on disk, "DATA/Map.xml" becomes "Data" and then "Data/map.xml". A
            // part without a match keeps its spelling, so a file opened for writing is created
            // under the name given.
            built += MatchEntry(built, part);
        }
    }
    return built;
}

FILE* OpenFile(const char* sjisPath, const char* mode) {
    return std::fopen(NativePath(sjisPath).c_str(), mode);
}

}  // namespace Tolm
