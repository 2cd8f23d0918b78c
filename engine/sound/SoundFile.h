// SoundFile: the sound data a sound resource holds, read whole (WAVE) or streamed (Ogg).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/sound/SoundFormat.h"

namespace Tolm {

class SoundFile {
public:
    SoundFile() = default;
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
    virtual ~SoundFile() = default;

    virtual const uint8_t* GetData() const { return nullptr; }
    virtual uint32_t GetDataSize() const { return 0; }
    virtual const SoundFormat* GetFormat() const { return nullptr; }
    virtual bool IsStream() const { return false; }

    // Stores the path (Shift-JIS, as data files give it) and the key of its
    // base name, then opens the file by its kind.
    bool Open(const char* path);

    const std::string& GetPath() const { return path_; }
    const NameKey& GetKey() const { return key_; }

protected:
    virtual bool OpenData() = 0;

private:
    std::string path_;
    NameKey key_;
};

// Read whole into memory when opened.
class SoundFileWave : public SoundFile {
public:
    const uint8_t* GetData() const override { return data_.data(); }
    uint32_t GetDataSize() const override { return static_cast<uint32_t>(data_.size()); }
    const SoundFormat* GetFormat() const override { return &format_; }

protected:
    bool OpenData() override;

private:
    SoundFormat format_;
    std::vector<uint8_t> data_;
};

// Only named when opened: each playing object decodes it through its own OggStream.
class SoundFileOgg : public SoundFile {
public:
    bool IsStream() const override { return true; }

protected:
    bool OpenData() override { return true; }
};

}  // namespace Tolm
