// Fuzz target: any bytes as "Config.xml", then the help text labels over the bindings read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/system/Log.h"
#include "framework/config/Config.h"
#include "framework/config/TextBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/veskaro-fuzz-config-" + std::to_string(getpid()) + ".xml";
    static bool started = false;
    if (!started) {
        Tolm::SetLogPath("/dev/null");
        started = true;
    }
    // A new file each time: ext4 flushes a file truncated and written again at its close.
    std::remove(path.c_str());
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    fwrite(data, 1, size, file);
    fclose(file);

    Config config;
    config.Load(path.c_str());
    for (int i = -1; i <= config.GetControllerCount(); ++i) {
        (void)config.GetController(i);
    }
    char text[kTextBufferSize] = "[[Blade]] [[Reload]] [[Dash]] [[Ok]] [[Cancel]] [[Pause]] [[Exit]]";
    config.ReplacePlaceholders(text);
    return 0;
}
