// The anime player: cursors over sorted keys, interpolation, blending, loops and events.
#include "framework/spriteframe/SpriteFrameAnimePlayer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/math/Angle.h"
#include "engine/math/Numbers.h"
#include "framework/spriteframe/SpriteFrameAnime.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "framework/spriteframe/SpriteFrameMatrix.h"

namespace {

using Keys = std::vector<SpriteFrameKey>;

// No key after the cursor. A key may sit at this frame too, so the cursor checks the list's end.
constexpr int kNoFrame = INT32_MAX;

// The frame at which the cursor moves on from key k.
inline int NextFrame(const Keys& keys, int k) {
    return k + 1 < static_cast<int>(keys.size()) ? keys[k + 1].frame : kNoFrame;
}

// Where between key k and k+1 the time lies, and which neighbours a curve may use.
struct Span {
    const SpriteFrameKey* prev = nullptr;  // k-1
    const SpriteFrameKey* a = nullptr;     // k
    const SpriteFrameKey* b = nullptr;     // k+1; null: hold a
    const SpriteFrameKey* next = nullptr;  // k+2
    float u = 0.0f;
    bool curve = false;  // Catmull-Rom: a curve key with both neighbours
};

// False when the channel has no key reached at frame f (it then aims at the record's value).
inline bool SpanAt(const Keys& keys, int k, int f, float time, Span* s) {
    if (k < 0) {
        return false;
    }
    const SpriteFrameKey* data = keys.data();
    s->a = data + k;
    if (s->a->frame > f) {
        return false;
    }
    int count = static_cast<int>(keys.size());
    if (s->a->intp == kSpriteFrameIntpFix || k + 1 >= count) {
        s->b = nullptr;
        return true;
    }
    s->b = data + k + 1;
    s->prev = k > 0 ? data + k - 1 : nullptr;
    s->next = k + 2 < count ? data + k + 2 : nullptr;
    s->curve = s->a->intp == kSpriteFrameIntpCurve && s->prev != nullptr && s->next != nullptr;
    float span = s->a->span;
    s->u = span != 0.0f ? (time - static_cast<float>(s->a->frame)) / span : 0.0f;
    return true;
}

template <class Value>
inline float Interpolate(const Span& s, Value value) {
    if (s.b == nullptr) {
        return value(*s.a);
    }
    if (s.curve) {
        return Tolm::CatmullRom(value(*s.prev), value(*s.a), value(*s.b), value(*s.next), s.u);
    }
    float a = value(*s.a);
    return a + s.u * (value(*s.b) - a);
}

inline Tolm::Vec2 InterpolateVec(const Span& s) {
    return {Interpolate(s, [](const SpriteFrameKey& k) { return k.vec.x; }),
            Interpolate(s, [](const SpriteFrameKey& k) { return k.vec.y; })};
}

inline float InterpolateRot(const Span& s) {
    if (s.b == nullptr) {
        return s.a->rotNormal;
    }
    if (s.b->loop) {
        if (s.curve) {
            return Tolm::CurveAngle(s.prev->rotNormal, s.a->rotNormal, s.b->rotNormal, s.next->rotNormal, s.u);
        }
        return Tolm::LerpAngle(s.a->rotNormal, s.b->rotNormal, s.u);
    }
    return Tolm::NormalizeAngle(Interpolate(s, [](const SpriteFrameKey& k) { return k.rot; }));
}

// Tolm::LerpColor toward the next key for t in [0, 1], where every step t x (b - a) lies
// well inside the int range; the byte differences come with the key.
inline Tolm::Color LerpColorInside(const SpriteFrameKey& a, float t) {
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        auto step = static_cast<uint32_t>(static_cast<int>(t * a.colorStep[i]));
        out |= (((a.color.argb >> (8 * i)) + step) & 0xFFu) << (8 * i);
    }
    return Tolm::Color(out);
}

inline Tolm::Color InterpolateColor(const Span& s) {
    // A blend of one colour with itself is that colour: most keys hold a colour still.
    if (s.b == nullptr || s.a->color == s.b->color) {
        return s.a->color;
    }
    if (s.u >= 0.0f && s.u <= 1.0f) {
        return LerpColorInside(*s.a, s.u);
    }
    return Tolm::LerpColor(s.a->color, s.b->color, s.u);
}

inline int InterpolateAlpha(const Span& s) {
    if (s.b == nullptr) {
        return s.a->alpha;
    }
    if (s.curve) {
        auto f = [](const SpriteFrameKey* k) { return static_cast<float>(k->alpha); };
        return SpriteFrameToInt(Tolm::CatmullRom(f(s.prev), f(s.a), f(s.b), f(s.next), s.u));
    }
    double step = SpriteFrameToInt(s.u * static_cast<float>(static_cast<double>(s.b->alpha) - s.a->alpha));
    return SpriteFrameToInt(s.a->alpha + step);
}

inline Tolm::Vec2 BlendVec(Tolm::Vec2 v, Tolm::Vec2 target, int n) {
    float d = static_cast<float>(n);
    return {v.x + (target.x - v.x) / d, v.y + (target.y - v.y) / d};
}

}  // namespace

void SpriteFrameAnimePlayer::Init(const SpriteFrameFile* file) {
    Leave();
    file_ = file;
    anime_ = nullptr;
    name_ = Tolm::NameKey();
    SetTime(0.0f);
    speed_ = 1.0f;
    blend_ = 0;
    paused_ = false;
    size_t count = file != nullptr ? static_cast<size_t>(file->GetBoneCount()) : 0;
    states_.assign(count, SpriteFrameBoneState());
    pending_.assign(count, {});
    pendingCount_ = 0;
    for (SpriteFrameBoneState& s : states_) {
        std::fill(std::begin(s.cursor), std::end(s.cursor), -1);
        std::fill(std::begin(s.nextFrame), std::end(s.nextFrame), kNoFrame);
    }
}

void SpriteFrameAnimePlayer::SetTime(float time) {
    time_ = time;
    frame_ = SpriteFrameToInt(std::floor(time + 0.5f));
}

void SpriteFrameAnimePlayer::Play(const Tolm::NameKey& name, int blend) {
    const SpriteFrameAnime* anime = file_ != nullptr ? file_->FindAnime(name) : nullptr;
    if (anime == nullptr) {
        Forget();
        return;
    }
    bool wasPlaying = anime_ != nullptr;
    // Counted on the new anime before the old lets go: the same anime again keeps its poses.
    anime->AddPlayer();
    for (SpriteFrameBoneState& s : states_) {
        Unpose(s);
    }
    Leave();
    anime_ = anime;
    name_ = name;
    SetTime(0.0f);
    speed_ = 1.0f;
    blend_ = blend;
    paused_ = false;
    for (size_t i = 0; i < states_.size(); ++i) {
        SpriteFrameBoneState& s = states_[i];
        // A blend starts from the values as they stand (unposed above).
        if (!wasPlaying) {
            const SpriteFrameBoneData& bone = file_->GetBone(static_cast<int>(i));
            s.values = SpriteFramePose{bone.pos, bone.rot, bone.scale, bone.center, bone.color, 255};
        }
        Seek(static_cast<int>(i));
    }
}

void SpriteFrameAnimePlayer::Seek(int bone) {
    SpriteFrameBoneState& s = states_[bone];
    // Cursors may land anywhere, in another anime: the held cell index is worked out again.
    s.indexKey = nullptr;
    int f = GetFrame();
    const std::vector<SpriteFrameEvent>& events = anime_->GetEvents(bone);
    s.eventCursor = 0;
    while (s.eventCursor < static_cast<int>(events.size()) && events[s.eventCursor].frame < f) {
        ++s.eventCursor;
    }
    const SpriteFrameAnime::Channels* channels = anime_->GetChannels(bone);
    s.soonest = kNoFrame;
    for (int c = 0; c < kSpriteFrameChannelCount; ++c) {
        s.nextFrame[c] = kNoFrame;
        if (channels == nullptr || (*channels)[c].empty()) {
            s.cursor[c] = -1;
            continue;
        }
        const Keys& keys = (*channels)[c];
        int k = 0;
        while (k + 1 < static_cast<int>(keys.size()) && keys[k + 1].frame <= f) {
            ++k;
        }
        s.cursor[c] = k;
        s.nextFrame[c] = NextFrame(keys, k);
        s.soonest = std::min(s.soonest, s.nextFrame[c]);
    }
}

void SpriteFrameAnimePlayer::Fire(int bone, int f) {
    SpriteFrameBoneState& s = states_[bone];
    const std::vector<SpriteFrameEvent>& events = anime_->GetEvents(bone);
    // An event that fires passes for good every earlier-listed one that has not.
    for (int e = s.eventCursor; e < static_cast<int>(events.size()); ++e) {
        if (events[e].frame == f) {
            pending_[bone].push_back(&events[e]);
            ++pendingCount_;
            s.eventCursor = e + 1;
        }
    }
}

void SpriteFrameAnimePlayer::Update() {
    if (paused_ || anime_ == nullptr) {
        return;
    }
    if (anime_->GetEnd() > 0 && anime_->IsLoop() && IsFinished()) {
        SetTime(static_cast<float>(anime_->GetLoopFrame()));
        for (size_t i = 0; i < states_.size(); ++i) {
            Seek(static_cast<int>(i));
        }
    }
    const int f = GetFrame();
    const bool events = anime_->HasEvents();
    const bool whole = time_ == static_cast<float>(f);
    const int count = static_cast<int>(states_.size());
    // The kept poses of this frame, side by side; null when they are not kept.
    SpriteFrameKeptPose* row = whole ? anime_->PoseRow(f) : nullptr;
    if (events) {
        // Each bone's events touch nothing the channels read.
        for (int i = 0; i < count; ++i) {
            Fire(i, f);
        }
    }
    // A bone holds keys when any channel of it does.
    const unsigned* masks = anime_->GetChannelMasks();
    SpriteFrameBoneState* states = states_.data();
    for (int i = 0; i < count; ++i) {
        if (masks[i] == 0) {
            continue;
        }
        // The common case inline: no cursor moves and the pose is kept already.
        SpriteFrameBoneState& s = states[i];
        if (row != nullptr && s.soonest > f && row[i].IsKnown()) {
            Take(s, row[i]);
            continue;
        }
        Evaluate(i, whole);
    }
    SetTime(std::min(static_cast<float>(anime_->GetEnd()), time_ + speed_));
    if (blend_ > 0) {
        --blend_;
    }
}

SpriteFramePose SpriteFrameAnimePlayer::Pose(int bone, const SpriteFrameBoneState& s) const {
    const SpriteFrameAnime::Channels& channels = *anime_->GetChannels(bone);
    const SpriteFrameBoneData& record = file_->GetBone(bone);
    const unsigned mask = anime_->GetChannelMask(bone);
    const int f = frame_;
    Span sp;
    auto at = [&](int c) { return (mask & (1u << c)) != 0 && SpanAt(channels[c], s.cursor[c], f, time_, &sp); };
    SpriteFramePose pose;
    pose.pos = at(kSpriteFrameChannelPos) ? InterpolateVec(sp) : record.pos;
    pose.rot = at(kSpriteFrameChannelRot) ? InterpolateRot(sp) : record.rot;
    pose.scale = at(kSpriteFrameChannelScale) ? InterpolateVec(sp) : record.scale;
    pose.center = at(kSpriteFrameChannelCenter) ? InterpolateVec(sp) : record.center;
    pose.color = at(kSpriteFrameChannelColor) ? InterpolateColor(sp) : record.color;
    pose.alpha = at(kSpriteFrameChannelAlpha) ? InterpolateAlpha(sp) : 255;
    return pose;
}

void SpriteFrameAnimePlayer::Evaluate(int bone, bool whole) {
    SpriteFrameBoneState& s = states_[bone];
    const int f = frame_;
    // Most frames no cursor moves and the pose is kept already: that way stays short.
    bool settled = s.soonest > f || Advance(bone, s);
    // At a whole frame with settled cursors the pose depends on the frame alone: work it out
    // once for every instance playing the anime.
    SpriteFrameKeptPose* slot = settled && whole ? anime_->PoseSlot(bone, f) : nullptr;
    if (slot != nullptr && slot->IsKnown()) {
        Take(s, *slot);
        return;
    }
    EvaluateAfresh(bone, s, slot);
}

bool SpriteFrameAnimePlayer::Advance(int bone, SpriteFrameBoneState& s) {
    const SpriteFrameAnime::Channels& channels = *anime_->GetChannels(bone);
    const int f = frame_;
    // Only the channels that hold keys: the others keep cursor -1 and the record's values.
    const unsigned mask = anime_->GetChannelMask(bone);
    // Cursors only move forward from a seek, one key a frame; a cursor whose next key lies
    // ahead is then the last key reached, the one a seek to this frame would find.
    bool settled = true;
    int soonest = kNoFrame;
    for (unsigned m = mask; m != 0; m &= m - 1) {
        int c = std::countr_zero(m);
        if (s.nextFrame[c] <= f && s.cursor[c] + 1 < static_cast<int>(channels[c].size())) {
            s.nextFrame[c] = NextFrame(channels[c], ++s.cursor[c]);
            settled = settled && s.nextFrame[c] > f;
        }
        soonest = std::min(soonest, s.nextFrame[c]);
    }
    s.soonest = soonest;
    return settled;
}

void SpriteFrameAnimePlayer::EvaluateAfresh(int bone, SpriteFrameBoneState& s, SpriteFrameKeptPose* slot) {
    const SpriteFramePose fresh = Pose(bone, s);
    if (slot == nullptr) {
        Take(s, fresh);
        return;
    }
    MakeLocalMatrix(fresh.pos, fresh.rot, fresh.scale, &slot->local);
    slot->pose = fresh;
    slot->reading.color = ColorOf(bone, s, fresh.color, fresh.alpha);
    Take(s, *slot);
}

void SpriteFrameAnimePlayer::Take(SpriteFrameBoneState& s, const SpriteFramePose& pose) {
    int n = blend_;
    SpriteFramePose& v = s.values;
    if (n > 0) {
        v.pos = BlendVec(v.pos, pose.pos, n);
        v.rot = Tolm::LerpAngle(Tolm::NormalizeAngle(v.rot), pose.rot, 1.0f / static_cast<float>(n));
        v.scale = BlendVec(v.scale, pose.scale, n);
        v.center = BlendVec(v.center, pose.center, n);
        v.color = Tolm::LerpColor(v.color, pose.color, 1.0f / static_cast<float>(n));
        v.alpha = SpriteFrameToInt(v.alpha + (static_cast<int64_t>(pose.alpha) - v.alpha) / n);
    } else {
        v = pose;
    }
    s.kept = nullptr;
}

bool SpriteFrameAnimePlayer::IsFinished() const {
    return anime_ != nullptr && GetFrame() >= anime_->GetEnd();
}

void SpriteFrameAnimePlayer::Forget() {
    for (SpriteFrameBoneState& s : states_) {
        Unpose(s);
    }
    Leave();
    anime_ = nullptr;
}

void SpriteFrameAnimePlayer::Reset() {
    Forget();
    name_ = Tolm::NameKey();
    speed_ = 1.0f;
    paused_ = false;
}

int SpriteFrameAnimePlayer::FreshIndex(int bone) const {
    const SpriteFrameBoneState& s = states_[bone];
    int index = ReadIndex(bone, s);
    if (s.kept != nullptr) {
        s.kept->reading.index = index;
        s.kept->reading.indexFrame = frame_;
    }
    return index;
}

int SpriteFrameAnimePlayer::ComputeIndex(const SpriteFrameBoneState& s, const SpriteFrameKey& k) const {
    int64_t gone = static_cast<int64_t>(GetFrame()) - k.frame;
    // The narrower division where it fits: the wide one costs several times as long.
    int64_t steps = gone <= INT32_MAX ? static_cast<int>(gone) / k.interval : gone / k.interval;
    int value = SpriteFrameToInt(static_cast<double>(k.index) + static_cast<double>(steps) * k.step);
    // The same steps hold until the next whole interval: later frames there skip the division.
    int64_t from = k.frame + steps * k.interval;
    s.indexKey = &k;
    s.indexCursor = s.cursor[kSpriteFrameChannelIndex];
    s.indexFrom = static_cast<int>(from);
    s.indexTo = static_cast<int>(std::min<int64_t>(from + k.interval, INT32_MAX));
    s.indexValue = value;
    return value;
}
