// Fuzz target of the WAVE reader: any bytes parse or fail without reading past them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/sound/WaveReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Tolm::WaveLayout layout;
    if (Tolm::ParseWave(data, size, &layout)) {
        if (layout.dataOffset + layout.dataSize > size) {
            abort();
        }
        platform::PcmFormat pcm;
        Tolm::ToPcmFormat(layout.format, &pcm);
    }
    return 0;
}
