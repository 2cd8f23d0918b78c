// The bone base: transform, colour, and the effects and sounds a bone starts and steers.
#include "framework/spriteframe/SpriteFrameBone.h"

#include "engine/math/Angle.h"
#include "engine/math/Random.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "framework/spriteframe/SpriteFrameAnime.h"
#include "framework/spriteframe/SpriteFrameAnimePlayer.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "framework/spriteframe/SpriteFrameHosts.h"
#include "framework/spriteframe/SpriteFrameMatrix.h"

// Holds a bone's transform and colour, and steers the effects and sounds it has started through
// hosts found by way of the owner's file. Bind comes first, since most methods use owner_ and
// record_ unchecked. Values come from the record, the setters or a player; while pose_ is set it
// holds the current ones, and pos_, rot_ and scale_ may be stale. Attachments follow world_, so
// they are moved and panned after it is worked out. Destruction kills held effects and stops held
// sounds, so an owner and its file must still exist then.
SpriteFrameBone::~SpriteFrameBone() {
    ForEachLive([](SpriteFrameEffectHost& host, EffectEntry& e) { host.Kill(e.handle.Get()); },
                [](SpriteFrameSoundHost& host, SoundEntry& s) { host.Stop(s.handle.Get()); });
}

SpriteFrameEffectHost* SpriteFrameBone::EffectHost() const {
    const SpriteFrameFile* file = owner_ != nullptr ? owner_->GetFile() : nullptr;
    return file != nullptr ? file->GetEffectHost() : nullptr;
}

// Without an owner or file the engine's sounds serve, whereas EffectHost gives null. Callers check
// both for null all the same.
SpriteFrameSoundHost* SpriteFrameBone::SoundHost() const {
    const SpriteFrameFile* file = owner_ != nullptr ? owner_->GetFile() : nullptr;
    return file != nullptr ? file->GetSoundHost() : &EngineSpriteFrameSounds();
}

// Visits resident entries, then event ones, pruning each list first so the callbacks get handles
// that still have a target. A kind without a host is skipped, unpruned. A callback must not remove
// entries, as the loop is standing on one.
template <class OnEffect, class OnSound>
void SpriteFrameBone::ForEachLive(OnEffect onEffect, OnSound onSound) {
    if (!attach_) {
        return;
    }
    if (SpriteFrameEffectHost* effects = EffectHost()) {
        for (EffectList* list : {&attach_->residentEffects, &attach_->eventEffects}) {
            Prune(*list);
            for (EffectEntry& e : *list) {
                onEffect(*effects, e);
            }
        }
    }
    if (SpriteFrameSoundHost* sounds = SoundHost()) {
        for (SoundList* list : {&attach_->residentSounds, &attach_->eventSounds}) {
            Prune(*list);
            for (SoundEntry& s : *list) {
                onSound(*sounds, s);
            }
        }
    }
}

// The lists are made on first use, so a bone that never starts anything carries only a null
// pointer; code that merely reads them tests attach_ instead of calling this.
SpriteFrameBone::Attachments& SpriteFrameBone::Lists() {
    if (!attach_) {
        attach_ = std::make_unique<Attachments>();
    }
    return *attach_;
}

// Counts entries, not running effects: one that has finished still counts until the next Prune.
size_t SpriteFrameBone::GetEffectCount() const {
    return attach_ ? attach_->residentEffects.size() + attach_->eventEffects.size() : 0;
}

size_t SpriteFrameBone::GetSoundCount() const {
    return attach_ ? attach_->residentSounds.size() + attach_->eventSounds.size() : 0;
}

void SpriteFrameBone::Bind(SpriteFrame* owner, const SpriteFrameBoneData* record) {
    owner_ = owner;
    record_ = record;
    pos_ = record->pos;
    rot_ = record->rot;
    scale_ = record->scale;
    tint_ = SpriteFrameTint(factor_, owner->GetColor());
    // Build runs with owner, record, values and tint already in place; the matrix is made after
    // it, from the values as Build leaves them.
    Build();
    RebuildLocal();
}

// Copies the values out before dropping the pointer. localOf_ is not touched, so the caller must
// point it at local_ afterwards, as RebuildLocal and LetGoOfPose do.
void SpriteFrameBone::Unpose() {
    if (pose_ != nullptr) {
        pos_ = pose_->pose.pos;
        rot_ = pose_->pose.rot;
        scale_ = pose_->pose.scale;
        pose_ = nullptr;
    }
}

void SpriteFrameBone::LetGoOfPose() {
    if (pose_ == nullptr) {
        return;
    }
    // The kept matrix was made from these very values, so copying it saves working it out again.
    // It must be read before Unpose clears pose_; after this nothing here refers to the pose,
    // which may be freed.
    local_ = pose_->local;
    Unpose();
    localOf_ = &local_;
}

void SpriteFrameBone::RebuildLocal() {
    Unpose();
    MakeLocalMatrix(pos_, rot_, scale_, &local_);
    localOf_ = &local_;
}

void SpriteFrameBone::SetPosition(float x, float y) {
    // Must come before the assignment: with pose (3, 4) still set, SetPosition(10, 0) would have
    // its new value overwritten by the Unpose inside RebuildLocal. It also brings over the pose's
    // rotation and scale, which the new matrix needs. The other setters follow the same order.
    Unpose();
    pos_ = {x, y};
    RebuildLocal();
}

void SpriteFrameBone::SetRotation(float radians) {
    Unpose();
    rot_ = radians;
    RebuildLocal();
}

void SpriteFrameBone::SetScale(float x, float y) {
    Unpose();
    scale_ = {x, y};
    RebuildLocal();
}

void SpriteFrameBone::TakeValues(const SpriteFrameAnimePlayer& player) {
    // Dropped without copying, since all three values are replaced next; left set, it would make
    // RebuildLocal put the old pose's values back.
    pose_ = nullptr;
    player.GetValues(record_->index, &pos_, &rot_, &scale_);
    RebuildLocal();
}

void SpriteFrameBone::ApplyAnime(const SpriteFrameAnimePlayer& player) {
    ApplyAnimeValues(player);
    TakeTransform(player);
}

void SpriteFrameBone::Animate(const SpriteFrameAnimePlayer& player) {
    ApplyAnime(player);
    ComputeWorld();
}

void SpriteFrameBone::MoveEffects() {
    // attach_ is read unchecked, so the caller makes sure it exists. The placement was fixed when
    // the effect started, so its random scatter stays the same while the bone moves.
    if (attach_->residentEffects.empty() && attach_->eventEffects.empty()) {
        return;
    }
    ForEachLive(
        [&](SpriteFrameEffectHost& host, EffectEntry& e) { host.SetMatrix(e.handle.Get(), e.placement * world_); },
        [](SpriteFrameSoundHost&, SoundEntry&) {});
}

Tolm::HandleTarget* SpriteFrameBone::StartEffect(const SpriteFrameBoneEffect& effect, Tolm::Matrix* placement) {
    SpriteFrameEffectHost* effects = EffectHost();
    const EffectFile* file = owner_->GetFile()->FindEffect(effect.effect);
    if (effects == nullptr || file == nullptr) {
        return nullptr;
    }
    // The draws come from the host's shared generator, so their number and order decide what later
    // effects get; adding or swapping one changes them too.
    Tolm::Rand& rand = effects->GetRand();
    float rot = rand.RangeAround(effect.rot, effect.rotRange);
    float x = rand.RangeAround(effect.pos.x, effect.posRange.x);
    float y = rand.RangeAround(effect.pos.y, effect.posRange.y);
    float sx = rand.RangeAround(effect.scale.x, effect.scaleRange.x);
    float sy = rand.RangeAround(effect.scale.y, effect.scaleRange.y);
    // Scale applies first, then the turn, then the offset, so the offset is not scaled: with scale
    // 2, no turn and offset (10, 0), the point (1, 0) lands at (12, 0), not (22, 0). The bone's
    // world matrix follows.
    Tolm::Matrix turn = Tolm::Matrix::Rotation(rot);
    turn.SetTranslation(x, y);
    *placement = Tolm::Matrix::Scaling(sx, sy) * turn;
    Tolm::HandleTarget* started = effects->Create(file, *placement * world_);
    if (started != nullptr) {
        effects->SetColor(started, effect.color);
    }
    return started;
}

Tolm::HandleTarget* SpriteFrameBone::PlaySound(const SpriteFrameBoneSound& sound, bool loop) {
    SpriteFrameSoundHost* sounds = SoundHost();
    const Tolm::SoundFile* file = owner_->GetFile()->FindSound(sound.sound);
    if (sounds == nullptr || file == nullptr) {
        return nullptr;
    }
    return sounds->Play(file, loop, sound.vol);
}

void SpriteFrameBone::StartResident() {
    for (const SpriteFrameBoneEffect& effect : record_->effects) {
        EffectEntry& e = Lists().residentEffects.emplace_back();
        // Entries point into the bone's record instead of copying it, so the file's data must
        // outlive them.
        e.record = &effect;
        // The entry is added before the start is known to succeed; if StartEffect gives null,
        // there is no target to link and the next Prune drops the entry.
        e.handle.Link(StartEffect(effect, &e.placement));
    }
    for (const SpriteFrameBoneSound& sound : record_->sounds) {
        // Resident sounds loop whatever their flag says.
        SoundEntry& s = Lists().residentSounds.emplace_back();
        s.record = &sound;
        s.handle.Link(PlaySound(sound, true));
    }
    if (!record_->anime.IsZero()) {
        PlayNested(record_->anime);
    }
}

void SpriteFrameBone::Prune(EffectList& list) {
    list.remove_if([](const EffectEntry& e) { return !e.handle; });
}

void SpriteFrameBone::Prune(SoundList& list) {
    list.remove_if([](const SoundEntry& s) { return !s.handle; });
}

bool SpriteFrameBone::HoldsEffect(const Tolm::NameKey& key) {
    if (!attach_) {
        return false;
    }
    // Pruned first, so a resident effect that has finished no longer blocks a new start.
    Prune(attach_->residentEffects);
    for (const EffectEntry& e : attach_->residentEffects) {
        if (e.record->effect == key) {
            return true;
        }
    }
    return false;
}

bool SpriteFrameBone::HoldsSound(const Tolm::NameKey& key) {
    if (!attach_) {
        return false;
    }
    Prune(attach_->residentSounds);
    for (const SoundEntry& s : attach_->residentSounds) {
        if (s.record->sound == key) {
            return true;
        }
    }
    return false;
}

void SpriteFrameBone::OnEvent(const SpriteFrameEvent& event) {
    switch (event.kind) {
        case kSpriteFrameEventEffect: {
            const SpriteFrameBoneEffect& effect = event.effect;
            // A resident effect runs once at a time: a repeated event does nothing while its key
            // is held, whether the record or an earlier event started it.
            if (effect.resident && HoldsEffect(effect.effect)) {
                return;
            }
            Tolm::Matrix placement;
            Tolm::HandleTarget* started = StartEffect(effect, &placement);
            // An effect that is not attached stays where it started, and the bone no longer moves,
            // hides, pauses or ends it. Not being held, it does not stop a repeat either, even
            // when marked resident.
            if (started == nullptr || !effect.attach) {
                return;
            }
            Attachments& lists = Lists();
            EffectEntry& e = (effect.resident ? lists.residentEffects : lists.eventEffects).emplace_back();
            e.record = &effect;
            e.placement = placement;
            e.handle.Link(started);
            return;
        }
        case kSpriteFrameEventSound: {
            const SpriteFrameBoneSound& sound = event.sound;
            if (sound.resident && HoldsSound(sound.sound)) {
                return;
            }
            Tolm::HandleTarget* played = PlaySound(sound, sound.loop);
            // A sound played once is left to run out by itself; only loops are kept, as they need
            // something to stop them.
            if (played == nullptr || !sound.loop) {
                return;
            }
            Attachments& lists = Lists();
            SoundEntry& s = (sound.resident ? lists.residentSounds : lists.eventSounds).emplace_back();
            s.record = &sound;
            s.handle.Link(played);
            return;
        }
        case kSpriteFrameEventErase: {
            if (!attach_) {
                return;
            }
            SpriteFrameEffectHost* effects = EffectHost();
            for (EffectList* list : {&attach_->residentEffects, &attach_->eventEffects}) {
                // Drops every entry of that name from both lists, however it was started. The
                // lists are not pruned here, so a handle may be empty and is checked before End.
                list->remove_if([&](EffectEntry& e) {
                    if (e.record->effect != event.name) {
                        return false;
                    }
                    if (e.handle && effects != nullptr) {
                        effects->End(e.handle.Get());
                    }
                    return true;
                });
            }
            SpriteFrameSoundHost* sounds = SoundHost();
            for (SoundList* list : {&attach_->residentSounds, &attach_->eventSounds}) {
                list->remove_if([&](SoundEntry& s) {
                    if (s.record->sound != event.name) {
                        return false;
                    }
                    if (s.handle && sounds != nullptr) {
                        sounds->Stop(s.handle.Get());
                    }
                    return true;
                });
            }
            return;
        }
        case kSpriteFrameEventNotify:
            // A name starts that anime on the nested instance; a zero name resets the nested one.
            if (!event.name.IsZero()) {
                PlayNested(event.name);
            } else {
                ResetNested();
            }
            return;
        default:
            return;
    }
}

void SpriteFrameBone::EndEventAttachments() {
    if (!attach_) {
        return;
    }
    if (SpriteFrameEffectHost* effects = EffectHost()) {
        for (EffectEntry& e : attach_->eventEffects) {
            if (e.handle) {
                effects->End(e.handle.Get());
            }
        }
    }
    // Cleared even without a host, when there is nothing to send End to. Resident entries are
    // kept.
    attach_->eventEffects.clear();
    // Looping event sounds are let go, not stopped.
    attach_->eventSounds.clear();
}

void SpriteFrameBone::Reset() {
    ApplyDefaults();
    RebuildLocal();
    // Resident effects and sounds run on through a reset; what events started is let go.
    EndEventAttachments();
}

bool SpriteFrameBone::IsShown() const {
    return visible_ && owner_->IsVisible();
}

void SpriteFrameBone::PanSounds() {
    // Like MoveEffects, this expects attach_ to exist. The pan is worked out from world_, so the
    // call belongs after ComputeWorld.
    if (attach_->residentSounds.empty() && attach_->eventSounds.empty()) {
        return;
    }
    ForEachLive([](SpriteFrameEffectHost&, EffectEntry&) {},
                [&](SpriteFrameSoundHost& host, SoundEntry& s) {
                    if (s.record->pan) {
                        host.SetPan(s.handle.Get(), host.PanOf(world_, owner_->GetMatrixModifier()));
                    }
                });
}

void SpriteFrameBone::SetVisible(bool visible) {
    visible_ = visible;
    RefreshAttachmentVisibility();
}

void SpriteFrameBone::RefreshAttachmentVisibility() {
    // The owner's visibility counts as well as the bone's, so this has to run when either changes.
    // Sounds are muted, not stopped, and so keep their place.
    bool shown = IsShown();
    ForEachLive([&](SpriteFrameEffectHost& host, EffectEntry& e) { host.SetVisible(e.handle.Get(), shown); },
                [&](SpriteFrameSoundHost& host, SoundEntry& s) { host.SetMute(s.handle.Get(), !shown); });
}

void SpriteFrameBone::Pause(bool pause) {
    ForEachLive([&](SpriteFrameEffectHost& host, EffectEntry& e) { host.SetPause(e.handle.Get(), pause); },
                [&](SpriteFrameSoundHost& host, SoundEntry& s) { host.Pause(s.handle.Get(), pause); });
    PauseNested(pause);
}

const SpriteFrameAnimePlayer* SpriteFrameBone::ActivePlayer() const {
    return owner_->GetActivePlayer();
}

void SpriteFrameBone::SetColorFactor(Tolm::Color factor) {
    factor_ = factor;
    ApplyColor(ActivePlayer());
}

void SpriteFrameBone::ApplyColor(const SpriteFrameAnimePlayer* player) {
    // Worked out again here because the owner's colour may have changed as well as the factor; it
    // must precede GetColor, which reads tint_.
    tint_ = SpriteFrameTint(factor_, owner_->GetColor());
    SetDrawColor(GetColor(player));
}

Tolm::Color SpriteFrameBone::GetColor(const SpriteFrameAnimePlayer* player) const {
    // The player already falls back to the record's colour without a Color channel and applies the
    // Alpha channel, so only the tint is left to add.
    Tolm::Color base = player != nullptr ? player->GetColor(record_->index) : record_->color;
    return SpriteFrameTint(tint_, base);
}
