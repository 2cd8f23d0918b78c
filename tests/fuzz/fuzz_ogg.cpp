// Fuzz target of the Ogg stream: any file opens or fails, and fills stay whole
// frames within the buffer and always come to an end.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/sound/OggStream.h"
#include "engine/sound/SoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/veskaro-fuzz-ogg-" + std::to_string(getpid()) + ".ogg";
    FILE* out = fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    fwrite(data, 1, size, out);
    fclose(out);

    Tolm::SoundFileOgg file;
    file.Open(path.c_str());
    Tolm::OggStream stream;
    bool opened = stream.Open(&file);
    unlink(path.c_str());  // the open decoder keeps the file it read
    if (!opened) {
        return 0;
    }
    const uint32_t frame = stream.GetFormat().blockAlign;
    Tolm::SoundBufferRecord buffer;
    buffer.Allocate(32768 + 2);  // not a multiple of most frame sizes
    for (int loop = 0; loop < 2; ++loop) {
        stream.Rewind();
        for (int i = 0; i < 16; ++i) {
            stream.Fill(&buffer, loop == 1);
            if (buffer.filled > buffer.capacity || buffer.filled % frame != 0) {
                abort();
            }
            if (buffer.end) {
                break;
            }
        }
    }
    return 0;
}
