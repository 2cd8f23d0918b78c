// Reading a RIFF WAVE file image: the "fmt " record and where its "data" chunk lies.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/sound/SoundFormat.h"

namespace Tolm {

struct WaveLayout {
    SoundFormat format;
    size_t dataOffset = 0;
    size_t dataSize = 0;
};

// Finds the RIFF chunk of form "WAVE" among the top-level chunks, its "fmt "
// chunk, then the "data" chunk after it (chunks of odd size carry a pad byte).
// False when a chunk is missing or the file ends inside "fmt " or "data".
bool ParseWave(const uint8_t* bytes, size_t size, WaveLayout* out);

}  // namespace Tolm
