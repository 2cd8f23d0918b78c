// SpriteFrameAnimePlayer: plays one anime of a file, frame by frame, for every bone of an instance.
//
// What the quick paths rely on, and what holds it:
// - Cursors only move forward from a seek, one key a frame; a settled cursor is the key a fresh
//   seek to that frame would find (SpriteFrameAnimePlayer.LoopingAnimeNeverEvaluatesItsEnd,
//   InterpolationKinds, LoopFrameBeyondEveryKeyHoldsTheLastKey).
// - At a whole frame with settled cursors a pose depends on the keys and the frame alone, so every
//   instance shares the anime's kept pose for it; a kept pose gives the very matrices and colours a
//   fresh one would (SpriteFrameTrace.KeptPosesMatchFreshOnes, ManyFramesGiveTheRecordedOutput).
// - A pose has one shape, SpriteFramePose: worked out, kept, blended and read alike.
// - Kept poses are bounded per anime (SpriteFrameAnime::kMaxKeptBytes) and freed when the last
//   player leaves the anime; a player and the bones let go of them first
//   (SpriteFrameAnimePlayer.KeptPosesAreBoundedAndGoWithTheLastPlayer,
//   SpriteFrame.BonesKeepTheirPoseWhenTheAnimeIsLeft).
// - A cell index held for [indexFrom, indexTo) is what the division would give
//   (SpriteFrameAnimePlayer.IndexStepsEveryInterval, HeldIndexFollowsAnotherAnimeAndTheLoopJump).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "framework/spriteframe/SpriteFrameData.h"
#include "framework/spriteframe/SpriteFrameFile.h"

// What the player keeps per bone, read every frame: small, so the states of an instance
// stream through the cache together. What most frames read (kept, soonest) comes first.
struct SpriteFrameBoneState {
    // The kept pose the values are, unblended; null when they are `values`. Most frames only the
    // pointer moves: `values` is filled from it when a blend is to start.
    SpriteFrameKeptPose* kept = nullptr;
    int soonest = INT32_MAX;               // the least nextFrame: before it no cursor moves
    int cursor[kSpriteFrameChannelCount];  // current key per channel; -1 none
    // Frame of the key after it; INT32_MAX with none (the cursor then checks the list's end).
    int nextFrame[kSpriteFrameChannelCount];
    SpriteFramePose values;
    int eventCursor = 0;  // next event that may fire
    // The last cell index worked out: its key (null: none since the last seek), the cursor
    // that reached it and the frames [indexFrom, indexTo) it holds for.
    mutable const SpriteFrameKey* indexKey = nullptr;
    mutable int indexCursor = -1;
    mutable int indexFrom = 0;
    mutable int indexTo = 0;
    mutable int indexValue = 0;

    // The bone's current values, wherever they are.
    const SpriteFramePose& Values() const { return kept != nullptr ? kept->pose : values; }
};

class SpriteFrameAnimePlayer {
public:
    SpriteFrameAnimePlayer() = default;
    ~SpriteFrameAnimePlayer() { Leave(); }
    SpriteFrameAnimePlayer(const SpriteFrameAnimePlayer&) = delete;
    SpriteFrameAnimePlayer& operator=(const SpriteFrameAnimePlayer&) = delete;

    // No anime, time 0, speed 1, one state per bone of the file.
    void Init(const SpriteFrameFile* file);

    // Selects the anime; a name the file lacks leaves none selected. blend: frames over
    // which the bones move from their current values to the anime's.
    void Play(const Tolm::NameKey& name, int blend);
    // One frame: loop jump, events, channels, time.
    void Update();
    // False with no anime; else the current frame has reached End.
    bool IsFinished() const;
    // No anime, speed 1, not paused; time and blend are left.
    void Reset();

    void SetPause(bool pause) { paused_ = pause; }
    bool IsPaused() const { return paused_; }
    const SpriteFrameAnime* GetAnime() const { return anime_; }
    const Tolm::NameKey& GetAnimeName() const { return name_; }
    float GetTime() const { return time_; }
    // floor(time + 0.5): the frame every key and event test uses.
    int GetFrame() const { return frame_; }

    // The bone's current animated values.
    void GetValues(int bone, Tolm::Vec2* pos, float* rot, Tolm::Vec2* scale) const {
        const SpriteFramePose& v = states_[bone].Values();
        *pos = v.pos;
        *rot = v.rot;
        *scale = v.scale;
    }
    // The kept pose the bone's values are (its matrix made from them), or null while they are not
    // one. It stays in place while this player plays the anime: a holder lets go before Play or Reset.
    const SpriteFrameKeptPose* GetPose(int bone) const { return states_[bone].kept; }
    // The local matrix of those values when they came unblended from a kept pose, else null.
    const Tolm::Matrix* GetPoseMatrix(int bone) const {
        const SpriteFrameKeptPose* kept = states_[bone].kept;
        return kept != nullptr ? &kept->local : nullptr;
    }
    Tolm::Vec2 GetCenter(int bone) const { return states_[bone].Values().center; }
    // The Color channel (or the record's colour) with the Alpha channel applied.
    Tolm::Color GetColor(int bone) const {
        const SpriteFrameBoneState& s = states_[bone];
        if (s.kept != nullptr) {
            return s.kept->reading.color;
        }
        return ColorOf(bone, s, s.values.color, s.values.alpha);
    }
    // Read from the current key on use: cell index (0 without one), piece (zero: no
    // change) and text (null: no change).
    int GetIndex(int bone) const {
        const SpriteFrameBoneState& s = states_[bone];
        // The settled cursors of a kept pose are every instance's at that frame: one works the
        // index out for all.
        if (s.kept != nullptr && s.kept->reading.indexFrame == frame_) {
            return s.kept->reading.index;
        }
        return FreshIndex(bone);
    }
    Tolm::NameKey GetPiece(int bone) const {
        const SpriteFrameKey* k = ReachedKey(bone, kSpriteFrameChannelPiece);
        return k != nullptr ? k->piece : Tolm::NameKey();
    }
    const std::string* GetText(int bone) const {
        const SpriteFrameKey* k = ReachedKey(bone, kSpriteFrameChannelText);
        return k != nullptr ? &k->text : nullptr;
    }

    // Fired this update, in order.
    const std::vector<const SpriteFrameEvent*>& GetPendingEvents(int bone) const { return pending_[bone]; }
    void ClearPendingEvents(int bone) {
        pendingCount_ -= static_cast<int>(pending_[bone].size());
        pending_[bone].clear();
    }
    // False when no bone has a pending event: the per-bone lists need no visit.
    bool HasPendingEvents() const { return pendingCount_ > 0; }
    // Cursors and the rest; `values` stands only while kept is null.
    const SpriteFrameBoneState& GetState(int bone) const { return states_[bone]; }
    // Whether the anime holds keys of the channel for the bone (its cursor is then set).
    bool HasChannel(int bone, int channel) const {
        return anime_ != nullptr && (anime_->GetChannelMask(bone) & (1u << channel)) != 0;
    }

private:
    void SetTime(float time);
    void Seek(int bone);
    // The bone's events of frame f into its pending list.
    void Fire(int bone, int f);
    // whole: the time is the frame itself, so kept poses may serve.
    void Evaluate(int bone, bool whole);
    // Moves the bone's cursors whose next key has come; false when one still lags behind.
    bool Advance(int bone, SpriteFrameBoneState& s);
    // The pose worked out from the keys, kept in the slot when there is one, then taken.
    void EvaluateAfresh(int bone, SpriteFrameBoneState& s, SpriteFrameKeptPose* slot);
    // A pose into the state's values, blended while a blend runs.
    void Take(SpriteFrameBoneState& s, const SpriteFramePose& pose);
    // A kept pose into the state: the pointer alone without a blend.
    void Take(SpriteFrameBoneState& s, SpriteFrameKeptPose& kept) {
        if (blend_ > 0) {
            Take(s, kept.pose);
            return;
        }
        s.kept = &kept;
    }
    // No anime: every state's values become its own (a reading needs the anime).
    void Forget();
    // Stops counting as a player of the current anime (its kept poses may go).
    void Leave() {
        if (anime_ != nullptr) {
            anime_->RemovePlayer();
        }
    }
    // The kept pose's values into the state, which then stand for themselves.
    static void Unpose(SpriteFrameBoneState& s) {
        if (s.kept != nullptr) {
            s.values = s.kept->pose;
            s.kept = nullptr;
        }
    }
    // The bone's unblended values at the current time and cursors.
    SpriteFramePose Pose(int bone, const SpriteFrameBoneState& s) const;
    // The current key of a channel when it has been reached, else null.
    const SpriteFrameKey* ReachedKey(int bone, int channel) const {
        int k = states_[bone].cursor[channel];
        if (anime_ == nullptr || k < 0) {
            return nullptr;
        }
        const SpriteFrameKey& key = anime_->GetKey(bone, channel, k);
        return frame_ >= key.frame ? &key : nullptr;
    }
    // GetIndex past a reading that holds it: read from the cursor, kept in the reading if there is one.
    int FreshIndex(int bone) const;
    // GetIndex from the cursor.
    int ReadIndex(int bone, const SpriteFrameBoneState& s) const {
        // The same cursor since the last seek, inside the held frames: the key is reached
        // (the frames start at it) and the value stands, without a walk to the key.
        if (s.indexKey != nullptr && anime_ != nullptr && s.cursor[kSpriteFrameChannelIndex] == s.indexCursor &&
            frame_ >= s.indexFrom && frame_ < s.indexTo) {
            return s.indexValue;
        }
        const SpriteFrameKey* k = ReachedKey(bone, kSpriteFrameChannelIndex);
        if (k == nullptr) {
            return 0;
        }
        return ComputeIndex(s, *k);
    }
    // GetColor of the values own and ownAlpha under the bone's cursors.
    Tolm::Color ColorOf(int bone, const SpriteFrameBoneState& s, Tolm::Color own, int ownAlpha) const {
        Tolm::Color c = s.cursor[kSpriteFrameChannelColor] >= 0 ? own : file_->GetBone(bone).color;
        int alpha = s.cursor[kSpriteFrameChannelAlpha] >= 0 ? ownAlpha : 255;
        if (alpha != 255) {  // full alpha leaves the colour's own
            c.SetAlpha(c.Alpha() * alpha / 255);
        }
        return c;
    }
    // GetIndex worked out afresh, kept in the state for the frames it holds.
    int ComputeIndex(const SpriteFrameBoneState& s, const SpriteFrameKey& k) const;

    const SpriteFrameFile* file_ = nullptr;
    const SpriteFrameAnime* anime_ = nullptr;
    Tolm::NameKey name_;
    std::vector<SpriteFrameBoneState> states_;
    std::vector<std::vector<const SpriteFrameEvent*>> pending_;
    int pendingCount_ = 0;  // events pushed since the lists were last all cleared
    float time_ = 0.0f;
    int frame_ = 0;  // floor(time + 0.5)
    float speed_ = 1.0f;
    int blend_ = 0;
    bool paused_ = false;
};
