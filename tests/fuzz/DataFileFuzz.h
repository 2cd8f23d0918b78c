// Shared body of the mission data fuzz targets: the input becomes a file of its own in an empty
// folder and loads through a resource manager, so the files it names (itself too) load as in the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/data/Node.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"

namespace fuzzsupport {

// Once per process: the log goes nowhere and relative paths resolve in an empty folder, so
// the only file an input can name there is itself. The folder goes when the process ends.
inline void EnterDataFuzzFolder() {
    static char folder[] = "/tmp/veskaro-fuzz-XXXXXX";
    static bool once = [] {
        Tolm::SetLogPath("/dev/null");
        if (mkdtemp(folder) == nullptr || chdir(folder) != 0) {
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    (void)once;
}

// Writes the input as base.xml, or base.ndx when it opens with '{'; returns that name.
inline std::string WriteDataInput(const uint8_t* data, size_t size, const char* base) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t first = bytes.find_first_not_of(" \t\r\n");
    std::string path = std::string(base) + (first != std::string_view::npos && bytes[first] == '{' ? ".ndx" : ".xml");
    // A new file each time: ext4 flushes a file that is truncated and written again to the disk
    // at its close, which would make every run wait for it.
    std::remove(path.c_str());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Once the loaded file is released nothing may stay: a reference kept or a loop of files
// holding each other would leave resources behind.
inline void CheckAllReleased(const ResourceManager& resources) {
    for (int kind = 0; kind < kResourceTypeCount; ++kind) {
        if (resources.Count(static_cast<ResourceType>(kind)) != 0) {
            std::abort();
        }
    }
}

// Whether every value of the tree that could be a path stays in the working folder: none
// starts at the root (with either separator) or climbs out with "..". An input naming
// "/dev/zero" would otherwise read forever.
inline bool NamesOnlyFolderFiles(const Tolm::Node& root) {
    std::vector<const Tolm::Node*> work = {&root};
    while (!work.empty()) {
        const Tolm::Node* node = work.back();
        work.pop_back();
        for (const Tolm::NodeAttribute& a : node->Attributes()) {
            std::string_view value = a.value;
            size_t first = value.find_first_not_of(" \t");
            if ((first != std::string_view::npos && (value[first] == '/' || value[first] == '\\')) ||
                value.find("..") != std::string_view::npos) {
                return false;
            }
        }
        for (const Tolm::Node* child : node->Children()) {
            work.push_back(child);
        }
    }
    return true;
}

}  // namespace fuzzsupport
