// Helpers of the map tests: the fixture folder as the working folder, a resource manager that shares sprite files.
#pragma once

#include <unistd.h>

#include <string>

#include "framework/collide/CollideManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/spriteframe/SpriteFrameResource.h"
#include "tests/framework/spriteframe/SpriteFrameTestSupport.h"
#include "world/map/MapData.h"

namespace maptest {

inline std::string FixtureDir() {
    return std::string(VESKARO_SOURCE_DIR) + "/tests/world/map/fixtures";
}

// Runs the test from a folder, so the relative paths inside data files resolve there.
class InDir {
public:
    explicit InDir(const std::string& dir) {
        char buffer[4096];
        old_ = getcwd(buffer, sizeof buffer) ? buffer : ".";
        if (chdir(dir.c_str()) != 0) {
            old_.clear();
        }
    }
    ~InDir() {
        if (!old_.empty() && chdir(old_.c_str()) != 0) {
            old_.clear();
        }
    }
    InDir(const InDir&) = delete;
    InDir& operator=(const InDir&) = delete;

private:
    std::string old_;
};

// Map files from the fixtures through a resource manager, sprite files shared by it.
struct MapFiles {
    InDir here{FixtureDir()};
    sftest::CapturedLog log;
    ResourceManager manager;
    SpriteFrameResourceAssets assets{&manager};

    MapFiles() { SetSpriteFrameAssets(&assets); }
    ~MapFiles() { SetSpriteFrameAssets(nullptr); }

    // A reference the caller releases; null when the file failed.
    MapResource* Get(const char* path) { return GetMapResource(manager, path); }
    // The log holds a line of that text (its bytes before "[%s").
    bool Logged(const char* text) const { return log.Count(sftest::LinePrefix(text)) > 0; }
};

// The collision manager for one test.
struct Collisions {
    Collisions() { CreateCollideManager(); }
    ~Collisions() { DestroyCollideManager(); }
};

}  // namespace maptest
