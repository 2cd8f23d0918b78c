// Key insertion in frame order and the anime's end.
#include "framework/spriteframe/SpriteFrameAnime.h"

#include <algorithm>

SpriteFrameAnime::SpriteFrameAnime(int boneCount, int end, bool loop, int loopFrame)
    : keys_(static_cast<size_t>(std::max(boneCount, 0))),
      masks_(static_cast<size_t>(std::max(boneCount, 0)), 0u),
      events_(static_cast<size_t>(std::max(boneCount, 0))),
      end_(end),
      loop_(loop),
      loopFrame_(loopFrame) {}

void SpriteFrameAnime::AddKey(int bone, int channel, const SpriteFrameKey& key) {
    if (bone < 0 || bone >= GetBoneCount() || channel < 0 || channel >= kSpriteFrameChannelCount) {
        return;
    }
    if (!keys_[bone]) {
        keys_[bone] = std::make_unique<Channels>();
    }
    masks_[bone] |= 1u << channel;
    std::vector<SpriteFrameKey>& list = (*keys_[bone])[channel];
    auto it = std::find_if(list.begin(), list.end(), [&](const SpriteFrameKey& k) { return k.frame >= key.frame; });
    if (it != list.end() && it->frame == key.frame) {
        *it = key;
    } else {
        list.insert(it, key);
    }
    end_ = std::max(end_, key.frame);
}

void SpriteFrameAnime::AddEvent(int bone, const SpriteFrameEvent& event) {
    if (bone < 0 || bone >= GetBoneCount()) {
        return;
    }
    events_[bone].push_back(event);
    end_ = std::max(end_, event.frame);
}

int SpriteFrameAnime::GetKeyCount(int bone, int channel) const {
    return keys_[bone] ? static_cast<int>((*keys_[bone])[channel].size()) : 0;
}
