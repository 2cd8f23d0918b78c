// Key insertion in frame order and the anime's end.
#include "framework/spriteframe/SpriteFrameAnime.h"

#include <algorithm>

namespace {

// What the player reads of the span from key a to the next key b.
void Link(SpriteFrameKey* a, const SpriteFrameKey* b) {
    // Subtracted as double, since the distance between two far-apart int frames may not fit an
    // int.
    a->span = static_cast<float>(static_cast<double>(b->frame) - a->frame);
    for (int i = 0; i < 4; ++i) {
        int ca = static_cast<int>((a->color.argb >> (8 * i)) & 0xFF);
        int cb = static_cast<int>((b->color.argb >> (8 * i)) & 0xFF);
        // Signed, so a byte going from 200 to 50 stores -150 and the player can step down.
        a->colorStep[i] = static_cast<float>(cb - ca);
    }
}

}  // namespace

// GetBoneCount reads keys_, which is therefore declared before keepsPoses_. The product is 64-bit:
// End 59 with 20 bones needs 60 x 20 = 1200 slots.
SpriteFrameAnime::SpriteFrameAnime(int boneCount, int end, bool loop, int loopFrame)
    : keys_(static_cast<size_t>(std::max(boneCount, 0))),
      masks_(static_cast<size_t>(std::max(boneCount, 0)), 0u),
      events_(static_cast<size_t>(std::max(boneCount, 0))),
      end_(end),
      loop_(loop),
      loopFrame_(loopFrame),
      keepsPoses_((static_cast<int64_t>(end) + 1) * GetBoneCount() <= kMaxKeptPoses) {}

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
    size_t at = static_cast<size_t>(it - list.begin());
    if (it != list.end() && it->frame == key.frame) {
        *it = key;
    } else {
        list.insert(it, key);
    }
    // Only the spans touching the new key change: putting 10 between keys 0 and 20 links 0 to 10
    // and 10 to 20.
    if (at > 0) {
        Link(&list[at - 1], &list[at]);
    }
    if (at + 1 < list.size()) {
        Link(&list[at], &list[at + 1]);
    }
    // Raised before Changed, which judges the pose limit by the new End.
    end_ = std::max(end_, key.frame);
    Changed();
}

void SpriteFrameAnime::AddEvent(int bone, const SpriteFrameEvent& event) {
    if (bone < 0 || bone >= GetBoneCount()) {
        return;
    }
    // Events stay in the order added, not sorted by frame.
    events_[bone].push_back(event);
    hasEvents_ = true;
    end_ = std::max(end_, event.frame);
    Changed();
}

void SpriteFrameAnime::RemovePlayer() const {
    if (players_ > 0 && --players_ == 0) {
        // Swapping with an empty vector gives the memory back, where clear would keep the
        // capacity.
        std::vector<SpriteFrameKeptPose>().swap(poses_);
    }
}

void SpriteFrameAnime::Changed() {
    // Kept poses were worked out from the old keys and laid out for the old End.
    poses_.clear();
    keepsPoses_ = (static_cast<int64_t>(end_) + 1) * GetBoneCount() <= kMaxKeptPoses;
}

int SpriteFrameAnime::GetKeyCount(int bone, int channel) const {
    return keys_[bone] ? static_cast<int>((*keys_[bone])[channel].size()) : 0;
}
