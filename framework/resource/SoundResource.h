// SoundResource (kind 13) and SoundContainer: sound files opened by their extension.
#pragma once

#include "engine/sound/SoundFile.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceContainer.h"

class SoundResource : public Resource {
public:
    using Payload = Tolm::SoundFile;
    static constexpr ResourceType kKind = ResourceType::Sound;

    ~SoundResource() override { SoundResource::Unload(); }
    // Through the engine's sound manager: "wav"/"wave" or "ogg"; false otherwise.
    bool Load(const char* path, ResourceManager& resources) override;
    void Unload() override;
    Tolm::SoundFile* Get() const { return file_; }

private:
    Tolm::SoundFile* file_ = nullptr;
};

using SoundContainer = ResourceContainer<SoundResource>;
