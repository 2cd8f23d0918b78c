// SpriteFrameAnime: one named anime of a file, its keys per bone and channel and its events.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/spriteframe/SpriteFrameData.h"

class SpriteFrameAnime {
public:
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
    int GetKeyCount(int bone, int channel) const;
    const SpriteFrameKey& GetKey(int bone, int channel, int i) const { return (*keys_[bone])[channel][i]; }
    const std::vector<SpriteFrameEvent>& GetEvents(int bone) const { return events_[bone]; }

    int GetEnd() const { return end_; }
    bool IsLoop() const { return loop_; }
    int GetLoopFrame() const { return loopFrame_; }

private:
    std::vector<std::unique_ptr<Channels>> keys_;
    std::vector<unsigned> masks_;
    std::vector<std::vector<SpriteFrameEvent>> events_;
    int end_;
    bool loop_;
    int loopFrame_;
};
