// Helpers of the sprite-frame tests: fixture paths, a recording asset source, the log of one test.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/data/Node.h"
#include "engine/system/Log.h"
#include "framework/spriteframe/SpriteFrameAssets.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "support/TempDir.h"

namespace sftest {

inline std::string FixtureDir() {
    return std::string(VESKARO_SOURCE_DIR) + "/tests/framework/spriteframe/fixtures";
}

inline std::string Fixture(const char* name) {
    return FixtureDir() + "/" + name;
}

// A file read from node text written to a temporary file: from the source given (null:
// its own copies), with the services given.
inline std::unique_ptr<SpriteFrameFile> FileFromText(const std::string& xml, SpriteFrameAssets* assets = nullptr,
                                                     const ResourceServices* services = nullptr) {
    testsupport::TempDir dir;
    std::string path = dir / "Test.xml";
    testsupport::WriteFileBytes(path, xml);
    auto file = std::make_unique<SpriteFrameFile>();
    SpriteFrameOwnAssets own(services);
    file->Load(path.c_str(), assets != nullptr ? *assets : own, services);
    return file;
}

// Records every request; loads nested files for real (from this source, with these services),
// hands out a distinct dummy payload for every other asset, or fails the paths listed.
class RecordingAssets : public SpriteFrameAssets {
public:
    struct Request {
        SpriteFrameAssetKind kind;
        std::string path;
        uint32_t colorKey;
    };

    std::unique_ptr<SpriteFrameAsset> Acquire(SpriteFrameAssetKind kind, const char* path, uint32_t colorKey) override {
        requests.push_back({kind, path, colorKey});
        if (kind == SpriteFrameAssetKind::SpriteFrame) {
            // Nested files are real: instances build from them.
            auto nested = std::make_unique<SpriteFrameFile>();
            if (!nested->Load(path, *this, services)) {
                return nullptr;
            }
            return std::make_unique<Counted>(nested.release(), &released, true);
        }
        for (const std::string& f : failing) {
            if (f == path) {
                return nullptr;
            }
        }
        payloads.emplace_back(path);
        return std::make_unique<Counted>(&payloads.back(), &released);
    }

    const ResourceServices* services = nullptr;
    std::vector<Request> requests;
    std::vector<std::string> failing;
    std::list<std::string> payloads;
    int released = 0;

private:
    class Counted : public SpriteFrameAsset {
    public:
        Counted(void* payload, int* released, bool file = false)
            : SpriteFrameAsset(payload), released_(released), file_(file) {}
        ~Counted() override {
            ++*released_;
            if (file_) {
                delete static_cast<SpriteFrameFile*>(Get());
            }
        }

    private:
        int* released_;
        bool file_;
    };
};

// Sends the log to a temporary file for the test's lifetime.
class CapturedLog {
public:
    CapturedLog() { Tolm::SetLogPath(Path().c_str()); }
    ~CapturedLog() { Tolm::SetLogPath("Log.txt"); }
    std::string Text() const { return testsupport::ReadFileBytes(Path()); }
    int Count(const std::string& bytes) const {
        std::string text = Text();
        int n = 0;
        for (size_t at = text.find(bytes); at != std::string::npos; at = text.find(bytes, at + 1)) {
            ++n;
        }
        return n;
    }

private:
    std::string Path() const { return dir_ / "Log.txt"; }
    testsupport::TempDir dir_;
};

// The bytes of a log text before its "[%s": what every line of that text starts with. (A
// lone '[' byte may be the second half of a Shift-JIS character.)
inline std::string LinePrefix(const char* text) {
    std::string s(text);
    return s.substr(0, s.find("[%s"));
}

// Runs the test from the fixture folder, so relative nested paths resolve there.
class InFixtureDir {
public:
    InFixtureDir() {
        char buffer[4096];
        old_ = getcwd(buffer, sizeof buffer) ? buffer : ".";
        if (chdir(FixtureDir().c_str()) != 0) {
            old_.clear();
        }
    }
    ~InFixtureDir() {
        if (!old_.empty() && chdir(old_.c_str()) != 0) {
            old_.clear();
        }
    }

private:
    std::string old_;
};

}  // namespace sftest
