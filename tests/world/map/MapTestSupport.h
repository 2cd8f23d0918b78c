// Helpers of the map tests: the fixture folder as the working folder, a resource manager that shares sprite files.
#pragma once

#include <unistd.h>

#include <memory>
#include <string>

#include "framework/collide/CollideManager.h"
#include "framework/resource/ResourceHolder.h"
#include "framework/resource/ResourceManager.h"
#include "framework/spriteframe/SpriteFrameResource.h"
#include "tests/framework/spriteframe/SpriteFrameTestSupport.h"
#include "world/map/Map.h"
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
    testsupport::TempDir temp;
    int written = 0;

    // A reference the caller releases; null when the file failed.
    MapResource* Get(const char* path) { return GetMapResource(manager, path); }
    // A map file of that text (written to a temporary folder; the sprite paths it names
    // resolve in the fixture folder); null when it failed.
    MapResource* FromText(const std::string& xml) {
        std::string path = temp / ("Map" + std::to_string(written++) + ".xml");
        testsupport::WriteFileBytes(path, xml);
        return Get(path.c_str());
    }
    // The log holds a line of that text (its bytes before "[%s").
    bool Logged(const char* text) const { return log.Count(sftest::LinePrefix(text)) > 0; }
};

// Every sprite file of the fixtures, for maps written as text.
inline const char* kSpriteList =
    "<Sprite><S Path=\"Block.xml\" /><S Path=\"Slope.xml\" /><S Path=\"Crate.xml\" />"
    "<S Path=\"Far.xml\" /><S Path=\"Near.xml\" /></Sprite>";

// The collision manager for one test.
struct Collisions {
    Collisions() { CreateCollideManager(); }
    ~Collisions() { DestroyCollideManager(); }
};

// A running map built from a map file's text: a start point "P", the body's sections, the
// fixture sprites; param holds the attributes of "Param" besides PlayerPoint, points the other
// children of "Point".
struct Stage {
    Collisions collisions;
    MapFiles files;
    ResourceHolder<MapResource> held;
    std::unique_ptr<Map> map;

    explicit Stage(const std::string& body, const std::string& param = "", const std::string& points = "") {
        std::string xml =
            "<Param PlayerPoint=\"P\" " + param + " /><Point><P />" + points + "</Point>" + body + kSpriteList;
        held.Reset(files.FromText(xml));
        map = std::make_unique<Map>(nullptr);
        if (held) {
            map->Setup(held->Get());
        }
    }
    ~Stage() { map.reset(); }
    const MapData* Data() const { return held ? held->Get() : nullptr; }
};

}  // namespace maptest
