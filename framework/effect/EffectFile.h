// EffectFile: a loaded effect file (or an inline child effect), shared read-only by the effects that play it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NameKey.h"
#include "framework/effect/EffectAssets.h"
#include "framework/effect/EffectData.h"

namespace Tolm {
class Node;
class Piece;
class PieceContainer;
}  // namespace Tolm
class ResourceManager;

// Who keeps a loaded file alive. Running effects hold a reference to their
// outermost file, so a file outlives the object that started the effect.
class EffectFileKeeper {
public:
    virtual ~EffectFileKeeper() = default;
    virtual void RetainFile() = 0;
    virtual void ReleaseFile() = 0;
};

class EffectFile {
public:
    // parent: the file that holds an inline child effect; null for a file of its own.
    explicit EffectFile(const EffectFile* parent = nullptr);
    ~EffectFile();
    EffectFile(const EffectFile&) = delete;
    EffectFile& operator=(const EffectFile&) = delete;

    // Reads the node file and its sections; false only when the file cannot be
    // read. A readable file without sections is a valid, empty effect. Alone, the
    // file loads its own copies of the effect files it names and holds no other
    // asset; with the manager, everything it names is shared through it.
    bool Load(const char* path);
    bool Load(const char* path, ResourceManager& resources);
    // The assets the lists are read into (a tool's or a test's), before Load or Read;
    // inline children take theirs from the same source. Null keeps the file's own.
    void SetAssets(std::unique_ptr<EffectAssets> assets);
    // The sections of a root (a file's root, or an inline child's element).
    void Read(const Tolm::Node& root);

    int GetEnd() const { return end_; }
    int GetLoopFrame() const { return loopFrame_; }
    int GetRemain() const { return remain_; }
    bool IsLoop() const { return loop_; }
    const std::string& GetPath() const { return path_; }
    const EffectFile* GetParent() const { return parent_; }
    const EffectFile* Outermost() const;

    // Each searches this file, then its parent, up to the outermost file.
    Tolm::TextureInterface* FindTexture(const Tolm::NameKey& key) const;
    const Tolm::Font* FindFont(const Tolm::NameKey& key) const;
    const SpriteFrameFile* FindSpriteFrame(const Tolm::NameKey& key) const;
    const Tolm::SoundFile* FindSound(const Tolm::NameKey& key) const;
    // Inline child effects first, then the effect files named by "Path".
    const EffectFile* FindEffect(const Tolm::NameKey& key) const;
    const Tolm::Piece* FindPiece(const Tolm::NameKey& key) const;
    const ParticleDef* FindParticle(const Tolm::NameKey& key) const;

    const std::vector<AppearDef>& Emitters() const { return emitters_; }
    // The last frame any emitter emits at (0 without emitters): past it an instance emits nothing.
    uint32_t GetLastEmitFrame() const { return lastEmitFrame_; }
    // index below Emitters().size().
    const AppearDef& GetAppear(size_t index) const { return emitters_[index]; }
    // What FindParticle gives for the emitter's particle name, found once the file is read (an inline
    // child's names reach into the parent, read around it); index below Emitters().size().
    const ParticleDef* GetEmitterParticle(size_t index) const { return emitterParticles_[index]; }
    size_t ParticleCount() const { return particles_.size(); }
    size_t ChildCount() const { return children_.size(); }

    // The keeper of the outermost file counts the references of running effects.
    void SetKeeper(EffectFileKeeper* keeper) { keeper_ = keeper; }
    void Retain() const;
    void Release() const;

    // Set once an endless effect of this file was started without a handle (logged once).
    bool WarnedWithoutHandle() const { return warnedWithoutHandle_; }
    void SetWarnedWithoutHandle() const { warnedWithoutHandle_ = true; }
    // Set once a child effect of this file went too deep (logged once).
    bool WarnedDepth() const { return warnedDepth_; }
    void SetWarnedDepth() const { warnedDepth_ = true; }

private:
    friend class EffectFileReader;

    // Finds the emitters' particles of this file and of its inline children.
    void FindEmitterParticles();

    int end_ = 0;
    int loopFrame_ = 0;
    int remain_ = 0;
    bool loop_ = false;
    std::string path_;
    std::unique_ptr<EffectAssets> assets_;
    std::unique_ptr<Tolm::PieceContainer> pieces_;
    Tolm::NameKeyMap<std::unique_ptr<EffectFile>> children_;
    Tolm::NameKeyMap<std::unique_ptr<ParticleDef>> particles_;
    std::vector<AppearDef> emitters_;
    std::vector<const ParticleDef*> emitterParticles_;  // by emitter
    uint32_t lastEmitFrame_ = 0;
    const EffectFile* parent_;
    int depth_ = 0;  // inline nesting below the outermost file
    EffectFileKeeper* keeper_ = nullptr;
    mutable bool warnedWithoutHandle_ = false;
    mutable bool warnedDepth_ = false;
};
