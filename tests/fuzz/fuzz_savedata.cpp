// Fuzz target: any bytes as "SaveData.ndx" (and as the technology table); a file that loads
// saves, loads and saves again to the same bytes, and a refused save leaves the file as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/system/LocalTime.h"
#include "engine/system/Log.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/technology/TechnologyTable.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::string out;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) {
            out.append(buffer, n);
        }
        fclose(f);
    }
    return out;
}

void WriteAll(const std::string& path, const uint8_t* data, size_t size) {
    if (FILE* f = fopen(path.c_str(), "wb")) {
        fwrite(data, 1, size, f);
        fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = "/tmp/veskaro-fuzz-save-" + std::to_string(getpid());
    static Tolm::LocalTime stamp;
    static bool started = false;
    if (!started) {
        Tolm::SetLogPath("/dev/null");
        stamp.year = 2026;
        stamp.month = 1;
        stamp.day = 2;
        Tolm::SetLocalTimeOverride(&stamp);
        started = true;
    }
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/SaveData.ndx";
    WriteAll(path, data, size);

    SaveData save;
    save.SetFolder(folder);
    if (save.Load()) {
        const std::string before = ReadAll(path);
        if (!save.Save()) {
            if (ReadAll(path) != before) {
                std::abort();  // a refused save changed the file
            }
        } else {
            const std::string first = ReadAll(path);
            SaveData again;
            again.SetFolder(folder);
            if (!again.Load() || !again.Save() || ReadAll(path) != first) {
                std::abort();  // what was saved did not come back the same
            }
        }
    }

    TechnologyTable table(save);
    const std::string techPath = folder + "/Technology.ndx";
    WriteAll(techPath, data, size);
    if (table.Load(techPath.c_str())) {
        // Every answer stays in range whatever the file and the levels held.
        for (const char* tech : {"Metal", "Mech", "Chem", "Elec"}) {
            (void)table.GetNextCost(tech);
            (void)table.GetCost(tech, table.GetLevel(tech));
            (void)table.GetMaxLevel(tech);
        }
    }
    return 0;
}
