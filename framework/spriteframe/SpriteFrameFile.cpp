// Loading a sprite-frame file and looking up what it holds.
#include "framework/spriteframe/SpriteFrameFile.h"

#include "engine/data/Node.h"
#include "engine/sprite/PieceContainer.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "framework/spriteframe/SpriteFrameHosts.h"
#include "framework/spriteframe/SpriteFrameResource.h"
#include "framework/spriteframe/Texts.h"

namespace {

// The result points into the table itself, so it lives as long as the file does. Null means that
// the bone has no entry, which callers can tell apart from a stored 0.
template <class T>
const T* FindIn(const std::map<int, T>& table, int index) {
    auto it = table.find(index);
    return it != table.end() ? &it->second : nullptr;
}

// One section is enough, even an empty one. A file with only "RefAnime" passes too but gains no
// anime, since those tracks are read only through "Anime".
bool HasSpriteFrameSection(const Tolm::Node& root) {
    static const char* const kSections[] = {"Frame", "Tex",  "Font",  "Effect",   "Sound",
                                            "Piece", "Bone", "Anime", "RefAnime", "Collide"};
    for (const char* name : kSections) {
        if (root.FindChild(name) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Defined here, like the destructor, because the header only declares PieceContainer and
// unique_ptr needs the whole type to delete it. The container exists from the start, so FindPiece
// needs no null check.
SpriteFrameFile::SpriteFrameFile() : pieces_(std::make_unique<Tolm::PieceContainer>()) {}

SpriteFrameFile::~SpriteFrameFile() = default;

bool SpriteFrameFile::Load(const char* path) {
    SpriteFrameOwnAssets own;
    return Load(path, own);
}

// The file keeps the address of the manager's services and reads it whenever a host is asked for,
// so the services must outlive the file's use.
bool SpriteFrameFile::Load(const char* path, ResourceManager& resources) {
    SpriteFrameResourceAssets shared(resources);
    return Load(path, shared, &resources.GetServices());
}

// Both checks come before Read, so a failed load leaves the object as it was. Read adds to the
// tables without clearing them, so bone indices start at 0 only on a fresh object.
bool SpriteFrameFile::Load(const char* path, SpriteFrameAssets& assets, const ResourceServices* services) {
    Tolm::Node root;
    if (path == nullptr || !root.Load(path)) {
        Tolm::WriteLog(spriteframetext::LoadFailed, path != nullptr ? path : "");
        return false;
    }
    // A readable file that holds no section of a sprite frame is some other file.
    if (!HasSpriteFrameSection(root)) {
        Tolm::WriteLog(spriteframetext::NoSections, path);
        return false;
    }
    Read(root, path, assets, services);
    return true;
}

void SpriteFrameFile::Read(const Tolm::Node& root, const char* path) {
    SpriteFrameOwnAssets own;
    Read(root, path, own);
}

SpriteFrameEffectHost* SpriteFrameFile::GetEffectHost() const {
    return services_ != nullptr ? services_->effectHost : nullptr;
}

SpriteFrameSoundHost* SpriteFrameFile::GetSoundHost() const {
    return services_ != nullptr ? services_->soundHost : &EngineSpriteFrameSounds();
}

// Records are in pre-order, so when names repeat, a parent is found before its descendants.
int SpriteFrameFile::FindBone(const Tolm::NameKey& name) const {
    for (const SpriteFrameBoneData& bone : bones_) {
        if (bone.name == name) {
            return bone.index;
        }
    }
    return -1;
}

// The cast holds because textures_ takes in Texture assets only; the four lookups below rely on
// their maps' kinds in the same way.
Tolm::TextureInterface* SpriteFrameFile::FindTexture(const Tolm::NameKey& key) const {
    return static_cast<Tolm::TextureInterface*>(textures_.Find(key));
}

const Tolm::Font* SpriteFrameFile::FindFont(const Tolm::NameKey& key) const {
    return static_cast<const Tolm::Font*>(fonts_.Find(key));
}

const EffectFile* SpriteFrameFile::FindEffect(const Tolm::NameKey& key) const {
    return static_cast<const EffectFile*>(effects_.Find(key));
}

const Tolm::SoundFile* SpriteFrameFile::FindSound(const Tolm::NameKey& key) const {
    return static_cast<const Tolm::SoundFile*>(sounds_.Find(key));
}

// A bone whose nested file was refused as a cycle still has its key, but the key was not added to
// frames_, so the result is null.
const SpriteFrameFile* SpriteFrameFile::FindSpriteFrame(const Tolm::NameKey& key) const {
    return static_cast<const SpriteFrameFile*>(frames_.Find(key));
}

const Tolm::Piece* SpriteFrameFile::FindPiece(const Tolm::NameKey& key) const {
    return pieces_->Find(key);
}

const SpriteFrameAnime* SpriteFrameFile::FindAnime(const Tolm::NameKey& key) const {
    const std::unique_ptr<SpriteFrameAnime>* anime = animes_.Find(key);
    return anime != nullptr ? anime->get() : nullptr;
}

int SpriteFrameFile::GetBoneBlend(int index) const {
    const int* own = FindIn(blends_, index);
    return own != nullptr ? *own : blend_;
}

// A bone's own 0 counts: with a file phase of 2, a bone that says 0 gets 0 and a bone that says
// nothing gets 2.
int SpriteFrameFile::GetBonePhase(int index) const {
    const int* own = FindIn(phases_, index);
    return own != nullptr ? *own : phase_;
}

const SpriteFrameRing* SpriteFrameFile::FindRing(int index) const {
    return FindIn(rings_, index);
}

const SpriteFrameInside* SpriteFrameFile::FindInside(int index) const {
    return FindIn(insides_, index);
}

const SpriteFrameFontText* SpriteFrameFile::FindFontText(int index) const {
    return FindIn(fontTexts_, index);
}

const SpriteFrameCollide* SpriteFrameFile::FindCollide(int index) const {
    return FindIn(collides_, index);
}
