// Fuzz target: any bytes as "MissionList.ndx": read whole, filtered against a save, and every entry
// preselected (with and without a first clear) and named by its mission code, with no menu to fill.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/system/Log.h"
#include "frontend/debriefing/DebriefingManager.h"
#include "frontend/mission_list/MissionList.h"
#include "frontend/mission_list/MissionSelector.h"
#include "frontend/savedata/SaveData.h"
#include "world/mission/MissionRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = "/tmp/veskaro-fuzz-missions-" + std::to_string(getpid());
    static SaveData* save = nullptr;
    if (save == nullptr) {
        Tolm::SetLogPath("/dev/null");
        std::filesystem::create_directories(folder);
        // A save in which some missions are cleared once, one twice, one only failed.
        save = new SaveData;
        save->SetFolder(folder);
        const char* codes[] = {"Alpha", "Bravo", "Tutorial", "M02"};
        for (int i = 0; i < 4; ++i) {
            MissionResult result;
            result.cleared = i != 3;
            save->AddResult(codes[i], result);
        }
        MissionResult again;
        again.cleared = true;
        save->AddResult("Alpha", again);
    }
    const std::string path = folder + "/MissionList.ndx";
    // A new file each time: ext4 flushes a file truncated and written again at its close.
    std::remove(path.c_str());
    if (FILE* f = fopen(path.c_str(), "wb")) {
        fwrite(data, 1, size, f);
        fclose(f);
    }

    MissionList list;
    if (list.Load(path.c_str())) {
        for (const MissionEntry& entry : list.GetEntries()) {
            if (PathToMissionCode(entry.path).size() > 32) {
                std::abort();  // a code is never longer than 32 characters
            }
            if (list.FindByPath(entry.path) == nullptr) {
                std::abort();  // every listed path is found
            }
        }
    }
    MissionSelector selector(*save);
    selector.Load(path.c_str());
    for (const MissionEntry& entry : list.GetEntries()) {
        for (bool fromClear : {false, true}) {
            selector.SelectByPath(nullptr, entry.path, fromClear);
            if (!selector.GetEntries().empty() && selector.GetSelected() == nullptr) {
                std::abort();  // with a mission open one is always selected
            }
        }
    }
    selector.OnListMoved(nullptr, "MsnList", static_cast<int>(size) - 3);
    MissionResult shown;
    shown.missionPath = list.GetEntries().empty() ? "" : list.GetEntries().front().path;
    DebriefingManager debriefing;
    debriefing.Setup(nullptr, &shown, 0, path.c_str());
    return 0;
}
