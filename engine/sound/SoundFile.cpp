// Opening sound files: the key of the path and the whole read of WAVE files.
#include "engine/sound/SoundFile.h"

#include <cstdio>

#include "engine/core/BaseName.h"
#include "engine/core/FilePath.h"
#include "engine/sound/WaveReader.h"

namespace Tolm {

// Opening keeps the path and its key first, because OpenData takes no argument and the WAVE reader
// gets the path back through GetPath. That reader loads the file whole and keeps just its format
// and sample bytes.
bool SoundFile::Open(const char* path) {
    path_ = path != nullptr ? path : "";
    key_ = NameKey::FromString(BaseName(path_));
    return OpenData();
}

bool SoundFileWave::OpenData() {
    FILE* file = OpenFile(GetPath().c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t block[65536];
    size_t got;
    while ((got = fread(block, 1, sizeof block, file)) > 0) {
        bytes.insert(bytes.end(), block, block + got);
    }
    bool readError = ferror(file) != 0;
    fclose(file);
    WaveLayout layout;
    if (readError || !ParseWave(bytes.data(), bytes.size(), &layout)) {
        return false;
    }
    format_ = layout.format;
    // The head goes first because dataOffset counts from the file's start: offset 44 and size 1000
    // leave bytes 44 to 1043.
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(layout.dataOffset));
    bytes.resize(layout.dataSize);
    data_ = std::move(bytes);
    return true;
}

}  // namespace Tolm
