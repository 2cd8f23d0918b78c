// SpriteFrameFile: a loaded sprite-frame file, shared read-only by every instance that plays it.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/NameKey.h"
#include "framework/spriteframe/SpriteFrameAnime.h"
#include "framework/spriteframe/SpriteFrameAssets.h"
#include "framework/spriteframe/SpriteFrameData.h"

namespace Tolm {
class Font;
class Node;
class Piece;
class PieceContainer;
class SoundFile;
class TextureInterface;
}  // namespace Tolm
class EffectFile;
class ResourceManager;
class SpriteFrameEffectHost;
class SpriteFrameSoundHost;
struct ResourceServices;

class SpriteFrameFile {
public:
    SpriteFrameFile();
    ~SpriteFrameFile();
    SpriteFrameFile(const SpriteFrameFile&) = delete;
    SpriteFrameFile& operator=(const SpriteFrameFile&) = delete;

    // Reads the node file and its sections; false (logged) when it cannot be read as a
    // node file or holds none of the sections. Alone, the file holds its own copies of
    // what it names (SpriteFrameOwnAssets) and reaches no service.
    bool Load(const char* path);
    // What it names is shared through the manager, and its bones reach the manager's services.
    bool Load(const char* path, ResourceManager& resources);
    // From the source given, with the services given (null: none); for tools and tests.
    bool Load(const char* path, SpriteFrameAssets& assets, const ResourceServices* services = nullptr);
    // The sections of an already read root; path names the file in the log. Own copies
    // without a source.
    void Read(const Tolm::Node& root, const char* path);
    void Read(const Tolm::Node& root, const char* path, SpriteFrameAssets& assets,
              const ResourceServices* services = nullptr);

    // Where bones start effects: none without the services' effect host.
    SpriteFrameEffectHost* GetEffectHost() const;
    // Where bones play sounds: the services' sound host (none without it); the engine's
    // for a file read without services.
    SpriteFrameSoundHost* GetSoundHost() const;

    int GetBoneCount() const { return static_cast<int>(bones_.size()); }
    // No range check.
    const SpriteFrameBoneData& GetBone(int index) const { return bones_[index]; }
    // The first bone of that name, or -1.
    int FindBone(const Tolm::NameKey& name) const;

    Tolm::TextureInterface* FindTexture(const Tolm::NameKey& key) const;
    const Tolm::Font* FindFont(const Tolm::NameKey& key) const;
    const EffectFile* FindEffect(const Tolm::NameKey& key) const;
    const Tolm::SoundFile* FindSound(const Tolm::NameKey& key) const;
    const SpriteFrameFile* FindSpriteFrame(const Tolm::NameKey& key) const;
    const Tolm::Piece* FindPiece(const Tolm::NameKey& key) const;

    const SpriteFrameAnime* FindAnime(const Tolm::NameKey& key) const;
    bool HasAnime() const { return !animes_.empty(); }
    size_t GetAnimeCount() const { return animes_.size(); }

    int GetBlend() const { return blend_; }
    int GetPhase() const { return phase_; }
    int GetView() const { return view_; }
    // The bone's own value, else the file's.
    int GetBoneBlend(int index) const;
    int GetBonePhase(int index) const;

    // Null when the bone has no entry.
    const SpriteFrameRing* FindRing(int index) const;
    const SpriteFrameInside* FindInside(int index) const;
    const SpriteFrameFontText* FindFontText(int index) const;
    const SpriteFrameCollide* FindCollide(int index) const;
    bool HasCollide() const { return !collides_.empty(); }

private:
    friend class SpriteFrameFileReader;

    int blend_ = 1;
    int phase_ = 0;
    int view_ = 3;
    std::vector<SpriteFrameBoneData> bones_;
    SpriteFrameAssetMap textures_{SpriteFrameAssetKind::Texture};
    SpriteFrameAssetMap fonts_{SpriteFrameAssetKind::Font};
    SpriteFrameAssetMap effects_{SpriteFrameAssetKind::Effect};
    SpriteFrameAssetMap sounds_{SpriteFrameAssetKind::Sound};
    SpriteFrameAssetMap frames_{SpriteFrameAssetKind::SpriteFrame};
    std::unique_ptr<Tolm::PieceContainer> pieces_;
    Tolm::NameKeyMap<std::unique_ptr<SpriteFrameAnime>> animes_;
    std::map<int, int> blends_;
    std::map<int, int> phases_;
    std::map<int, SpriteFrameRing> rings_;
    std::map<int, SpriteFrameInside> insides_;
    std::map<int, SpriteFrameFontText> fontTexts_;
    std::map<int, SpriteFrameCollide> collides_;
    const ResourceServices* services_ = nullptr;  // the loading manager's, read while bones run
};
