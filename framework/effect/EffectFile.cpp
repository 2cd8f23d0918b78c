// EffectFile: loading, the look-ups that fall back to the parent file, and the built-in asset source.
#include "framework/effect/EffectFile.h"

#include <algorithm>
#include <vector>

#include "engine/core/BaseName.h"
#include "engine/data/Node.h"
#include "engine/sprite/PieceContainer.h"
#include "engine/system/Log.h"
#include "framework/effect/EffectResource.h"
#include "framework/effect/Texts.h"

namespace {

// Own copies: each file loads the effect files it names for itself. A file that
// names itself, directly or through others, fails there.
class LocalEffectAssets final : public EffectAssets {
public:
    // Handles effect lists only. The other kinds are dropped, and the look-ups for them below
    // answer null, so a search goes on to the parent file.
    void LoadList(EffectAssetKind kind, const Tolm::Node& section) override {
        if (kind != EffectAssetKind::Effect) {
            return;
        }
        for (const Tolm::Node* child : section.Children()) {
            if (const Tolm::NodeText* path = child->FindAttribute("Path")) {
                Add(kind, path->c_str());
            }
        }
    }
    Tolm::NameKey Add(EffectAssetKind kind, const char* path) override {
        if (kind != EffectAssetKind::Effect || path == nullptr || path[0] == '\0') {
            return Tolm::NameKey();
        }
        // The base name is the identity: a second path with the same base name gets the first
        // file's key back and is not read.
        Tolm::NameKey key = Tolm::NameKey::FromString(Tolm::BaseName(path));
        if (effects_.Find(key) != nullptr) {
            return key;
        }
        // The new file has no parent, so it starts with an own source of this same class, and
        // loading recurses through Load. The list of files being read ends that recursion.
        auto file = std::make_unique<EffectFile>();
        if (!file->Load(path)) {
            Tolm::WriteLog(effecttext::LoadFailed, path);
            return Tolm::NameKey();
        }
        // Stored only after a successful load, so a path that failed is tried and logged again
        // each time it is named.
        effects_.emplace(key, std::move(file));
        return key;
    }
    Tolm::TextureInterface* FindTexture(const Tolm::NameKey&) const override { return nullptr; }
    const Tolm::Font* FindFont(const Tolm::NameKey&) const override { return nullptr; }
    const SpriteFrameFile* FindSpriteFrame(const Tolm::NameKey&) const override { return nullptr; }
    const Tolm::SoundFile* FindSound(const Tolm::NameKey&) const override { return nullptr; }
    const EffectFile* FindEffect(const Tolm::NameKey& key) const override {
        const std::unique_ptr<EffectFile>* found = effects_.Find(key);
        return found != nullptr ? found->get() : nullptr;
    }
    // The child starts with an empty store. It still reaches the files loaded here, because
    // EffectFile::FindEffect climbs to the parent's source.
    std::unique_ptr<EffectAssets> MakeForChild() const override { return std::make_unique<LocalEffectAssets>(); }

private:
    Tolm::NameKeyMap<std::unique_ptr<EffectFile>> effects_;
};

// The files being read now, outermost first, by the key of their base names.
std::vector<Tolm::NameKey>& Loading() {
    // One list shared by all nested loads, with no lock, so files have to be loaded from one
    // thread at a time.
    static std::vector<Tolm::NameKey> loading;
    return loading;
}

// One known section among the root's children is enough; the others may be missing.
bool HasEffectSection(const Tolm::Node& root) {
    static const char* const kSections[] = {"Effect", "Tex", "Font", "Piece", "Particle", "Appear"};
    for (const char* name : kSections) {
        if (root.FindChild(name) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<EffectAssets> MakeOwnEffectAssets() {
    return std::make_unique<LocalEffectAssets>();
}

// assets_ is declared ahead of parent_ and so is made first, which is why the initialisers read
// the parameter and not the member. The depth is 0 for an outermost file, 1 for its inline child,
// 2 for a child of that.
EffectFile::EffectFile(const EffectFile* parent)
    : assets_(parent != nullptr ? parent->assets_->MakeForChild() : MakeOwnEffectAssets()),
      pieces_(std::make_unique<Tolm::PieceContainer>()),
      parent_(parent),
      depth_(parent != nullptr ? parent->depth_ + 1 : 0) {
    if (parent != nullptr) {
        // An inline child has no file of its own, so its log lines name the file that holds it.
        path_ = parent->path_;
    }
}

// Defined here because the header only declares PieceContainer, and deleting it through unique_ptr
// needs the full type.
EffectFile::~EffectFile() = default;

void EffectFile::SetAssets(std::unique_ptr<EffectAssets> assets) {
    if (assets != nullptr) {
        // The former source goes away with everything it loaded, so a swap after reading would
        // leave the stored keys without their assets.
        assets_ = std::move(assets);
    }
}

bool EffectFile::Load(const char* path, ResourceManager& resources) {
    // The source has to be in place first: Load reads straight into it, and inline children derive
    // theirs from it.
    SetAssets(MakeResourceEffectAssets(resources));
    return Load(path);
}

bool EffectFile::Load(const char* path) {
    if (path == nullptr) {
        return false;
    }
    // A file that names itself, directly or through others, would read forever.
    Tolm::NameKey key = Tolm::NameKey::FromString(Tolm::BaseName(path));
    // If A names B and B names A, the list holds A and B when A comes up again, and that third
    // load is refused. Only this reference fails; A and B themselves still load.
    if (std::find(Loading().begin(), Loading().end(), key) != Loading().end()) {
        Tolm::WriteLog(effecttext::LoadCycle, path);
        return false;
    }
    Tolm::Node root;
    if (!root.Load(path)) {
        return false;
    }
    // A readable file that holds no section of an effect is some other file.
    if (!HasEffectSection(root)) {
        Tolm::WriteLog(effecttext::NoSections, path);
        return false;
    }
    // Set before reading, because the reader's log lines and the inline children take the path
    // from here.
    path_ = path;
    // Pushed after the last early return, so each push meets its pop.
    Loading().push_back(key);
    Read(root);
    Loading().pop_back();
    return true;
}

const EffectFile* EffectFile::Outermost() const {
    const EffectFile* file = this;
    while (file->parent_ != nullptr) {
        file = file->parent_;
    }
    return file;
}

void EffectFile::Retain() const {
    // Only the outermost file's keeper is asked, also when called on an inline child. Without a
    // keeper nothing is counted. Each Retain needs one Release.
    if (EffectFileKeeper* keeper = Outermost()->keeper_) {
        keeper->RetainFile();
    }
}

void EffectFile::Release() const {
    if (EffectFileKeeper* keeper = Outermost()->keeper_) {
        keeper->ReleaseFile();
    }
}

Tolm::TextureInterface* EffectFile::FindTexture(const Tolm::NameKey& key) const {
    // The nearest file wins: an asset of an inline child hides one with the same key in its
    // parent.
    for (const EffectFile* file = this; file != nullptr; file = file->parent_) {
        if (Tolm::TextureInterface* found = file->assets_->FindTexture(key)) {
            return found;
        }
    }
    return nullptr;
}

const Tolm::Font* EffectFile::FindFont(const Tolm::NameKey& key) const {
    for (const EffectFile* file = this; file != nullptr; file = file->parent_) {
        if (const Tolm::Font* found = file->assets_->FindFont(key)) {
            return found;
        }
    }
    return nullptr;
}

const SpriteFrameFile* EffectFile::FindSpriteFrame(const Tolm::NameKey& key) const {
    for (const EffectFile* file = this; file != nullptr; file = file->parent_) {
        if (const SpriteFrameFile* found = file->assets_->FindSpriteFrame(key)) {
            return found;
        }
    }
    return nullptr;
}

const Tolm::SoundFile* EffectFile::FindSound(const Tolm::NameKey& key) const {
    for (const EffectFile* file = this; file != nullptr; file = file->parent_) {
        if (const Tolm::SoundFile* found = file->assets_->FindSound(key)) {
            return found;
        }
    }
    return nullptr;
}

const EffectFile* EffectFile::FindEffect(const Tolm::NameKey& key) const {
    for (const EffectFile* file = this; file != nullptr; file = file->parent_) {
        // Both places of one file are searched before going up, so an effect file loaded by the
        // child comes ahead of an inline effect of its parent.
        if (const std::unique_ptr<EffectFile>* child = file->children_.Find(key)) {
            return child->get();
        }
        if (const EffectFile* found = file->assets_->FindEffect(key)) {
            return found;
        }
    }
    return nullptr;
}

const Tolm::Piece* EffectFile::FindPiece(const Tolm::NameKey& key) const {
    for (const EffectFile* file = this; file != nullptr; file = file->parent_) {
        if (const Tolm::Piece* found = file->pieces_->Find(key)) {
            return found;
        }
    }
    return nullptr;
}

const ParticleDef* EffectFile::FindParticle(const Tolm::NameKey& key) const {
    for (const EffectFile* file = this; file != nullptr; file = file->parent_) {
        if (const std::unique_ptr<ParticleDef>* found = file->particles_.Find(key)) {
            // The definition sits behind its own pointer, so the address handed out stays good
            // while the map grows.
            return found->get();
        }
    }
    return nullptr;
}

void EffectFile::FindEmitterParticles() {
    emitterParticles_.clear();
    emitterParticles_.reserve(emitters_.size());
    for (const AppearDef& emitter : emitters_) {
        // A name that is not found stores null, which keeps this list in step with emitters_ by
        // index.
        emitterParticles_.push_back(FindParticle(emitter.particle));
    }
    // A child already ran this at the end of its own read, when the parent was only partly in;
    // clearing and searching again picks up the particles that came later. Effect files loaded by
    // path are not visited, as they were completed by their own Load.
    for (auto& [key, child] : children_) {
        child->FindEmitterParticles();
    }
}
