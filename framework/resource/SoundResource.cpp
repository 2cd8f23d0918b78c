// Sound resources: files opened by the engine's sound manager.
#include "framework/resource/SoundResource.h"

#include "engine/sound/SoundManager.h"
#include "engine/system/System.h"
#include "framework/resource/ResourceManager.h"

namespace {

Tolm::SoundFile* OpenSoundFile(const char* path) {
    if (Tolm::SoundManager* sound = Tolm::System::GetSoundManager()) {
        return sound->OpenFile(path);
    }
    // Opening needs no device: outside the engine's lifetime (tools, tests)
    // a manager of our own opens it.
    Tolm::SoundManager opener;
    return opener.OpenFile(path);
}

}  // namespace

bool SoundResource::Load(const char* path, ResourceManager& /*resources*/) {
    SoundResource::Unload();
    file_ = OpenSoundFile(path);
    return file_ != nullptr;
}

void SoundResource::Unload() {
    delete file_;
    file_ = nullptr;
}

SoundResource* ResourceManager::GetSoundResource(const char* path) {
    return GetResource<SoundResource>(path);
}
