// SpriteFrameAnime: one named anime of a file, its keys per bone and channel and its events.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix.h"
#include "framework/spriteframe/SpriteFrameData.h"

// A bone's animated values at one time: the one shape the player works out, keeps, blends and
// hands to the bones.
struct SpriteFramePose {
    Tolm::Vec2 pos;
    float rot = 0.0f;
    Tolm::Vec2 scale{1.0f, 1.0f};
    Tolm::Vec2 center;
    Tolm::Color color = Tolm::kColorWhite;
    int alpha = 255;
};

// What the player's readers take of a kept pose, worked out once beside it: the colour with the
// alpha applied, and the cell index at the frame it was last asked for.
struct SpriteFramePoseReading {
    Tolm::Color color;
    int indexFrame = INT32_MIN;  // none asked yet
    int index = 0;
};

// A pose kept for one whole frame, with the local matrix made from it and its reading.
struct SpriteFrameKeptPose {
    // Every made local matrix has m22 = 1: an empty slot holds 0 there.
    SpriteFrameKeptPose() { local.m22 = 0.0f; }
    bool IsKnown() const { return local.m22 == 1.0f; }

    Tolm::Matrix local;  // MakeLocalMatrix of the pose's pos, rot and scale
    SpriteFramePose pose;
    SpriteFramePoseReading reading;
};

class SpriteFrameAnime {
public:
    // Most bytes of kept poses one anime holds: a longer or larger anime works its poses out every
    // frame instead. The poses go when the last player leaves the anime.
    static constexpr size_t kMaxKeptBytes = 256 * 1024;
    static constexpr int64_t kMaxKeptPoses = static_cast<int64_t>(kMaxKeptBytes / sizeof(SpriteFrameKeptPose));

    using Channels = std::array<std::vector<SpriteFrameKey>, kSpriteFrameChannelCount>;

    SpriteFrameAnime(int boneCount, int end, bool loop, int loopFrame);

    // Into the bone's channel, sorted by frame: a key of a frame already held replaces it.
    // End is raised to the key's frame. Bones outside the anime are ignored.
    void AddKey(int bone, int channel, const SpriteFrameKey& key);
    // Appended to the bone's events; End is raised to its frame.
    void AddEvent(int bone, const SpriteFrameEvent& event);

    int GetBoneCount() const { return static_cast<int>(keys_.size()); }
    // False for a bone without any key in this anime.
    bool HasKeys(int bone) const { return keys_[bone] != nullptr; }
    // Null for a bone without keys.
    const Channels* GetChannels(int bone) const { return keys_[bone].get(); }
    // Bit c set when the bone's channel c holds a key.
    unsigned GetChannelMask(int bone) const { return masks_[bone]; }
    // Every bone's mask, by bone.
    const unsigned* GetChannelMasks() const { return masks_.data(); }
    int GetKeyCount(int bone, int channel) const;
    const SpriteFrameKey& GetKey(int bone, int channel, int i) const { return (*keys_[bone])[channel][i]; }
    const std::vector<SpriteFrameEvent>& GetEvents(int bone) const { return events_[bone]; }
    // False when no bone has an event.
    bool HasEvents() const { return hasEvents_; }

    // Where the pose of the bone at whole frame f is kept, or null when it is not (f outside
    // [0, End], or too long an anime). Every instance playing the anime shares the slots: a pose
    // is a function of the keys and the frame alone. Made on first use, after loading; they stay
    // in place while any player plays the anime.
    SpriteFrameKeptPose* PoseSlot(int bone, int f) const {
        SpriteFrameKeptPose* row = PoseRow(f);
        return row != nullptr ? row + bone : nullptr;
    }
    // The slots of every bone at whole frame f, indexed by bone; null as PoseSlot is (or without bones).
    SpriteFrameKeptPose* PoseRow(int f) const {
        if (f < 0 || f > end_ || !keepsPoses_ || keys_.empty()) {
            return nullptr;
        }
        // Frame by frame, the bones of one frame side by side: an instance reads one run.
        const size_t count = keys_.size();
        if (poses_.empty()) {
            poses_.resize((static_cast<size_t>(end_) + 1) * count);
        }
        return &poses_[static_cast<size_t>(f) * count];
    }
    // A player starts or stops playing the anime; the kept poses are freed when the last one stops,
    // so whoever points at them lets go first.
    void AddPlayer() const { ++players_; }
    void RemovePlayer() const;
    int GetPlayerCount() const { return players_; }
    // Bytes held by kept poses now.
    size_t GetKeptBytes() const { return poses_.capacity() * sizeof(SpriteFrameKeptPose); }

    int GetEnd() const { return end_; }
    bool IsLoop() const { return loop_; }
    int GetLoopFrame() const { return loopFrame_; }

private:
    // After a key or event: the kept poses go, and End may have grown.
    void Changed();

    std::vector<std::unique_ptr<Channels>> keys_;
    std::vector<unsigned> masks_;
    std::vector<std::vector<SpriteFrameEvent>> events_;
    mutable std::vector<SpriteFrameKeptPose> poses_;  // [frame x bone count + bone]
    mutable int players_ = 0;
    int end_;
    bool loop_;
    int loopFrame_;
    bool hasEvents_ = false;
    bool keepsPoses_;  // within kMaxKeptPoses at the current End
};
