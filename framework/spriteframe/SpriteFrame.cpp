// The sprite-frame instance: bones built from the file, updated by the player, drawn and queried by name.
#include "framework/spriteframe/SpriteFrame.h"

#include <algorithm>

#include "engine/math/Angle.h"
#include "framework/spriteframe/SpriteFrameAnime.h"
#include "framework/spriteframe/SpriteFrameAnimePlayer.h"
#include "framework/spriteframe/SpriteFrameBone.h"
#include "framework/spriteframe/SpriteFrameBoneKinds.h"
#include "framework/spriteframe/SpriteFrameFile.h"

// Keeps a tree of bones built from one file's records, with a player only when the file has
// animes. Init ties each bone to its parent's world matrix; Update steps the player, hands its
// values to the bones parent first and then delivers the events that fired; Draw and the queries
// read the state this leaves. Calls by name go through Find, so a name no bone has changes nothing
// or gives a fallback. Play and ResetAnime make the bones let go of kept poses before the player
// can leave an anime, because those poses may be freed then.
Tolm::Rect UnionRect(const Tolm::Rect& a, const Tolm::Rect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

SpriteFrame::SpriteFrame() = default;

SpriteFrame::~SpriteFrame() {
    player_.reset();
    // Cleared here so that the bones go while root_, whose address they were given, still exists;
    // as a later member it would otherwise be destroyed before them.
    bones_.clear();
}

void SpriteFrame::Init(const SpriteFrameFile* file, const Tolm::Matrix& root) {
    // The first file wins: a later call changes nothing, not even the root matrix.
    if (file == nullptr || file_ != nullptr) {
        return;
    }
    file_ = file;
    int count = file->GetBoneCount();
    bones_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        bones_.push_back(MakeSpriteFrameBone(file->GetBone(i).kind));
        bones_.back()->Bind(this, &file->GetBone(i));
        hasNested_ = hasNested_ || file->GetBone(i).kind == kSpriteFrameBoneFrame;
    }
    for (auto& bone : bones_) {
        // Bones and the instance keep their places, so each bone keeps where its parent's matrix is.
        int parent = bone->GetRecord().parent;
        // A negative parent marks a bone that hangs from the instance's root matrix directly.
        bone->SetParentWorld(parent >= 0 ? &bones_[parent]->GetWorldMatrix() : &root_);
    }
    if (file->HasAnime()) {
        player_ = std::make_unique<SpriteFrameAnimePlayer>();
        player_->Init(file);
    }
    // The bones hold the address of root_, so it can be filled after linking, but it must be set
    // before Propagate reads it.
    root_ = root;
    Propagate();
    // Starts come after Propagate, when every bone has its world matrix.
    for (auto& bone : bones_) {
        bone->StartResident();
    }
    for (auto& bone : bones_) {
        bone->SetViewMask(file->GetView());
    }
}

void SpriteFrame::Propagate() {
    // Records come parent first, so one pass in order reaches every bone after its parent.
    for (auto& bone : bones_) {
        bone->ComputeWorld();
    }
}

void SpriteFrame::Update(const Tolm::Matrix* root) {
    bool animated = false;
    if (player_) {
        player_->Update();
        animated = player_->GetAnime() != nullptr;
    }
    // Taken before any bone is worked out, so that bones hanging from root_ use this frame's
    // placement.
    if (root != nullptr) {
        root_ = *root;
    }
    if (animated) {
        // One pass: a bone's anime values touch nothing of the world matrices, and the
        // parent comes first, so each bone is visited once while it is in the cache.
        for (auto& bone : bones_) {
            bone->Animate(*player_);
        }
    } else if (root != nullptr) {
        // Without an anime only a new root moves the bones here; the position, rotation and scale
        // setters run their own pass, so a call with no root can skip this one.
        Propagate();
    }
    if (!player_ || !player_->HasPendingEvents()) {
        // Nothing fired: only nested instances have a step to take.
        if (hasNested_) {
            for (auto& bone : bones_) {
                bone->Step();
            }
        }
        return;
    }
    // Each bone steps and handles its own events before the next bone steps.
    for (size_t i = 0; i < bones_.size(); ++i) {
        bones_[i]->Step();
        int index = static_cast<int>(i);
        // A handler may play another anime and so clear the list: walk by index.
        const auto& pending = player_->GetPendingEvents(index);
        // The size is read again each time: if the handler of the first of three events gets the
        // list cleared, the loop ends at e = 1 and the other two are dropped.
        for (size_t e = 0; e < pending.size(); ++e) {
            bones_[i]->OnEvent(*pending[e]);
        }
        player_->ClearPendingEvents(index);
    }
}

void SpriteFrame::Draw() {
    for (auto& bone : bones_) {
        // A hidden instance still calls its bones, passing the flag along instead of returning
        // early.
        bone->Draw(visible_);
    }
}

// A zero name leaves the current anime playing, while a name the file lacks deselects it.
void SpriteFrame::Play(const Tolm::NameKey& anime, int blend) {
    if (anime.IsZero()) {
        return;
    }
    if (player_) {
        // Must come before the player's Play, which can free the old anime's poses while bones
        // still point at them.
        LetGoOfPoses();
        player_->Play(anime, blend);
    }
    // Runs for any name but zero, even when there is no player or the name is unknown.
    for (auto& bone : bones_) {
        bone->EndEventAttachments();
    }
}

bool SpriteFrame::HasCurrentAnime() const {
    return player_ && player_->GetAnime() != nullptr;
}

bool SpriteFrame::IsAnimeFinished() const {
    if (!player_) {
        return true;
    }
    // The player compares its rounded frame with End, so with End 10 a time of 9.5 already counts
    // as finished. A looping anime is finished too while it stands at End, until the next update
    // wraps it.
    return player_->GetAnime() != nullptr && player_->IsFinished();
}

bool SpriteFrame::IsAnimeLoop() const {
    if (!player_) {
        // As in IsAnimeFinished, a file without animes answers true, so it counts as both finished
        // and looping.
        return true;
    }
    return player_->GetAnime() != nullptr && player_->GetAnime()->IsLoop();
}

Tolm::NameKey SpriteFrame::GetAnimeName() const {
    // An unknown name deselects the anime; the name it leaves in the player is no answer.
    return HasCurrentAnime() ? player_->GetAnimeName() : Tolm::NameKey();
}

bool SpriteFrame::HasAnime(const Tolm::NameKey& anime) const {
    // A player implies a file, since Init sets file_ before making one, so file_ needs no check of
    // its own.
    return player_ && file_->FindAnime(anime) != nullptr;
}

const SpriteFrameAnimePlayer* SpriteFrame::GetActivePlayer() const {
    return HasCurrentAnime() ? player_.get() : nullptr;
}

void SpriteFrame::SetPause(bool pause) {
    if (player_) {
        player_->SetPause(pause);
    }
    PauseBones(pause);
}

void SpriteFrame::LetGoOfPoses() {
    for (auto& bone : bones_) {
        bone->LetGoOfPose();
    }
}

void SpriteFrame::PauseBones(bool pause) {
    for (auto& bone : bones_) {
        bone->Pause(pause);
    }
}

// The player stays, with no anime selected, so a later Play works. The matrices are rebuilt last,
// from what the bones hold after their reset.
void SpriteFrame::ResetAnime() {
    if (player_) {
        LetGoOfPoses();
        player_->Reset();
    }
    for (auto& bone : bones_) {
        bone->Reset();
    }
    Propagate();
}

void SpriteFrame::SetVisible(bool visible) {
    visible_ = visible;
    for (auto& bone : bones_) {
        bone->RefreshAttachmentVisibility();
    }
}

void SpriteFrame::SetColor(Tolm::Color color) {
    color_ = color;
    for (auto& bone : bones_) {
        // Gets null when no anime is selected, unlike GetBoneColor, which passes the player
        // whenever there is one.
        bone->ApplyColor(GetActivePlayer());
    }
}

// The priority is passed on but not stored, so a call before Init reaches no bone and is lost.
void SpriteFrame::SetPriority(int priority) {
    for (auto& bone : bones_) {
        bone->SetPriority(priority);
    }
}

void SpriteFrame::SetMatrixModifier(Tolm::DrawMatrixModifier* modifier) {
    modifier_ = modifier;
    for (auto& bone : bones_) {
        bone->SetMatrixModifier(modifier);
    }
}

bool SpriteFrame::HasCollide() const {
    return file_ != nullptr && file_->HasCollide();
}

Tolm::Rect SpriteFrame::GetBounds() const {
    if (bones_.empty()) {
        return {};
    }
    // Starts from bone 0, because an empty rectangle would pull the origin into the union. With a
    // single bone the result is not snapped, as SnapRect runs only on unions.
    Tolm::Rect bounds = GetBoneRectAt(0);
    for (int i = 1; i < GetBoneCount(); ++i) {
        bounds = Tolm::SnapRect(UnionRect(bounds, GetBoneRectAt(i)));
    }
    return bounds;
}

template <class Fn>
void SpriteFrame::WithBone(const Tolm::NameKey& name, Fn fn) {
    int i = Find(name);
    if (i >= 0) {
        fn(*bones_[i]);
    }
}

// Returns -1 both for no file and for no such bone. Any other index fits bones_, which holds one
// bone per record in file order.
int SpriteFrame::Find(const Tolm::NameKey& name) const {
    return file_ != nullptr ? file_->FindBone(name) : -1;
}

const Tolm::Matrix* SpriteFrame::GetBoneMatrix(const Tolm::NameKey& name) const {
    int i = Find(name);
    // Points into the bone, so it follows later updates and is valid as long as the instance
    // lives.
    return i >= 0 ? &bones_[i]->GetWorldMatrix() : nullptr;
}

const Tolm::Matrix* SpriteFrame::GetBoneLocalMatrix(const Tolm::NameKey& name) const {
    int i = Find(name);
    return i >= 0 ? &bones_[i]->GetLocalMatrix() : nullptr;
}

std::string SpriteFrame::GetBoneText(const Tolm::NameKey& name) const {
    int i = Find(name);
    return i >= 0 ? bones_[i]->GetText() : std::string();
}

Tolm::Color SpriteFrame::GetBoneColor(const Tolm::NameKey& name) const {
    int i = Find(name);
    // Whenever there is a player, even with no anime selected.
    return i >= 0 ? bones_[i]->GetColor(player_.get()) : Tolm::kColorBlack;
}

Tolm::Rect SpriteFrame::GetBoneRect(const Tolm::NameKey& name) const {
    int i = Find(name);
    return i >= 0 ? GetBoneRectAt(i) : Tolm::Rect{};
}

Tolm::Rect SpriteFrame::GetBoneBounds(const Tolm::NameKey& name) const {
    int i = Find(name);
    return i >= 0 ? bones_[i]->GetLocalBounds() : Tolm::Rect{};
}

Tolm::Rect SpriteFrame::GetBoneTextBounds(const Tolm::NameKey& name, int n) const {
    int i = Find(name);
    return i >= 0 ? bones_[i]->GetCaretRect(n) : Tolm::Rect{};
}

float SpriteFrame::GetBoneLocalAngle(const Tolm::NameKey& name, float worldAngle) const {
    int i = Find(name);
    int parent = i >= 0 ? bones_[i]->GetRecord().parent : -1;
    // A bone without a parent and an unknown name are both measured against root_.
    const Tolm::Matrix& p = parent >= 0 ? bones_[parent]->GetWorldMatrix() : root_;
    Tolm::Matrix inverse;
    if (!p.Inverse(&inverse)) {
        // A parent matrix without an inverse, such as one scaled to 0, counts as identity, which
        // leaves the world angle as it is.
        inverse = Tolm::Matrix();
    }
    // The inverse takes the parent's turn away: a world angle of 2.0 under a parent only turned by
    // 0.5 leaves a rotation of 1.5.
    Tolm::Matrix m = Tolm::Matrix::Rotation(worldAngle) * inverse;
    return Tolm::AngleOfXY(m.m10, m.m11);
}

void SpriteFrame::SetBoneVisible(const Tolm::NameKey& name, bool visible) {
    WithBone(name, [&](SpriteFrameBone& bone) { bone.SetVisible(visible); });
}

void SpriteFrame::SetBoneColor(const Tolm::NameKey& name, Tolm::Color color) {
    WithBone(name, [&](SpriteFrameBone& bone) { bone.SetColorFactor(color); });
}

void SpriteFrame::SetBoneText(const Tolm::NameKey& name, const std::string& text) {
    WithBone(name, [&](SpriteFrameBone& bone) { bone.SetText(text); });
}

void SpriteFrame::SetBoneRadius(const Tolm::NameKey& name, float radius) {
    WithBone(name, [&](SpriteFrameBone& bone) { bone.SetRadius(radius); });
}

void SpriteFrame::SetBonePiece(const Tolm::NameKey& name, const Tolm::NameKey& piece) {
    WithBone(name, [&](SpriteFrameBone& bone) { bone.SetPiece(piece); });
}

void SpriteFrame::SetBoneCellIndex(const Tolm::NameKey& name, int index) {
    WithBone(name, [&](SpriteFrameBone& bone) { bone.SetCellIndex(index); });
}

void SpriteFrame::SetBonePosition(const Tolm::NameKey& name, float x, float y) {
    WithBone(name, [&](SpriteFrameBone& bone) {
        bone.SetPosition(x, y);
        // Other bones may hang from this one, so all world matrices are made again; an unknown
        // name skips the pass.
        Propagate();
    });
}

void SpriteFrame::SetBoneRotation(const Tolm::NameKey& name, float radians) {
    WithBone(name, [&](SpriteFrameBone& bone) {
        bone.SetRotation(radians);
        Propagate();
    });
}

void SpriteFrame::SetBoneScale(const Tolm::NameKey& name, float x, float y) {
    WithBone(name, [&](SpriteFrameBone& bone) {
        bone.SetScale(x, y);
        Propagate();
    });
}

Tolm::NameKey SpriteFrame::GetBoneName(int index) const {
    return bones_[index]->GetRecord().name;
}

const Tolm::Matrix& SpriteFrame::GetBoneMatrixAt(int index) const {
    return bones_[index]->GetWorldMatrix();
}

Tolm::Rect SpriteFrame::GetBoneRectAt(int index) const {
    // All four corners through the whole matrix, so turned and mirrored bones keep a
    // rectangle that holds them (left below right, top below bottom).
    Tolm::Rect b = bones_[index]->GetLocalBounds();
    const Tolm::Matrix& m = bones_[index]->GetWorldMatrix();
    Tolm::Vec2 c[4] = {m.TransformPoint({b.x0, b.y0}), m.TransformPoint({b.x1, b.y0}), m.TransformPoint({b.x0, b.y1}),
                       m.TransformPoint({b.x1, b.y1})};
    // Starts as a zero-size rectangle on the first corner, so the origin is not drawn in. Bounds
    // 10 wide and 4 high turned by a quarter come out 4 wide and 10 high.
    Tolm::Rect r{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Tolm::Vec2& p : c) {
        r = UnionRect(r, {p.x, p.y, p.x, p.y});
    }
    return r;
}

SpriteFrameCollide SpriteFrame::GetBoneCollide(int index) const {
    // An entry in the file wins over anything derived from the bone.
    if (const SpriteFrameCollide* entry = file_->FindCollide(index)) {
        return *entry;
    }
    SpriteFrameCollide c;
    Tolm::Rect b = bones_[index]->GetLocalBounds();
    float value = bones_[index]->GetValue();
    // Four zeros mean the bone has no bounds; then a value of 12, say, gives a Point with p[0] =
    // 12, and a value of 0 leaves the default kind.
    if (b.x0 != 0.0f || b.y0 != 0.0f || b.x1 != 0.0f || b.y1 != 0.0f) {
        c.kind = kSpriteFrameCollideRect;
        c.p[0] = b.x0;
        c.p[1] = b.y0;
        c.p[2] = b.x1;
        c.p[3] = b.y1;
    } else if (value != 0.0f) {
        c.kind = kSpriteFrameCollidePoint;
        c.p[0] = value;
    }
    return c;
}
