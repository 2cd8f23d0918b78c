// Time keys: values keyed by frame on numbered channels, and the player that walks them with an age.
#pragma once

#include <cstdint>
#include <vector>

// The sixteen particle channels; 0 to 4 act on the particle, 5 to 15 on its mover.
enum EFFECT_TIME_KEY_TYPE : int {
    EFFECT_TIME_KEY_COLOR = 0,
    EFFECT_TIME_KEY_ALPHA = 1,
    EFFECT_TIME_KEY_INDEX = 2,
    EFFECT_TIME_KEY_UPDATE_ENABLE = 3,
    EFFECT_TIME_KEY_VOL = 4,
    EFFECT_TIME_KEY_ROT = 5,
    EFFECT_TIME_KEY_ROT_SPEED = 6,
    EFFECT_TIME_KEY_SCALE = 7,
    EFFECT_TIME_KEY_VELOCITY = 8,
    EFFECT_TIME_KEY_SPEED = 9,
    EFFECT_TIME_KEY_POS = 10,
    EFFECT_TIME_KEY_DIST = 11,
    EFFECT_TIME_KEY_ANGLE = 12,
    EFFECT_TIME_KEY_ANGLE_SPEED = 13,
    EFFECT_TIME_KEY_AXIS_SCALE = 14,
    EFFECT_TIME_KEY_AXIS_ANGLE = 15,
};
constexpr int kEffectTimeKeyChannels = 16;

// The five channels of a moving-line point.
enum EFFECT_MOVE_LINE_TIME_KEY_TYPE : int {
    EFFECT_MOVE_LINE_TIME_KEY_COLOR = 0,
    EFFECT_MOVE_LINE_TIME_KEY_ALPHA = 1,
    EFFECT_MOVE_LINE_TIME_KEY_INDEX = 2,
    EFFECT_MOVE_LINE_TIME_KEY_VELOCITY = 3,
    EFFECT_MOVE_LINE_TIME_KEY_SPEED = 4,
};
constexpr int kEffectMoveLineTimeKeyChannels = 5;

// The value of one key. Colour: bytes red, green, blue, alpha. Alpha and
// UpdateEnable: bytes[0]. Index: bytes[0] the ID, bytes[1] the index, both
// signed. Vol and angles: x. Pairs: x, y.
struct EFFECT_TIME_KEY_PARAM {
    uint8_t bytes[4] = {0, 0, 0, 0};
    float x = 0.0f;
    float y = 0.0f;

    int8_t SignedByte(int i) const { return static_cast<int8_t>(bytes[i]); }
};

constexpr int kTimeKeyFix = 0;
constexpr int kTimeKeyLerp = 1;

struct EffectTimeKey {
    int frame = 0;  // compared as unsigned
    int interpolation = kTimeKeyLerp;
    EFFECT_TIME_KEY_PARAM param;
};

using EffectTimeKeyList = std::vector<EffectTimeKey>;

// The key player: one current index per channel, -1 before the first key.
template <class PARAM, class TYPE, int N>
class TimeKey {
public:
    class Owner {
    public:
        virtual int KeyCount(int channel) const = 0;
        virtual const EffectTimeKey& Key(int channel, int i) const = 0;
        virtual void ApplyLerp(int channel, const PARAM& from, const PARAM& to, float t) = 0;
        virtual void ApplyFix(int channel, const PARAM& value) = 0;
        virtual ~Owner() = default;
    };

    explicit TimeKey(Owner* owner) : owner_(owner) { Reset(); }

    void Reset() {
        for (int& i : index_) {
            i = -1;
        }
    }
    int Index(int channel) const { return index_[channel]; }

    // At most one key is passed per channel and frame; the last key passed
    // holds (and is applied every frame) until the next one is reached.
    void Update(int age) {
        const uint32_t uage = static_cast<uint32_t>(age);
        for (int ch = 0; ch < N; ++ch) {
            const int n = owner_->KeyCount(ch);
            int& j = index_[ch];
            const EffectTimeKey* next = nullptr;
            if (j + 1 < n && uage >= static_cast<uint32_t>(owner_->Key(ch, j + 1).frame)) {
                const EffectTimeKey& passed = owner_->Key(ch, j + 1);
                if (passed.interpolation == kTimeKeyFix) {
                    owner_->ApplyFix(ch, passed.param);
                }
                ++j;
                if (j + 1 < n) {
                    next = &owner_->Key(ch, j + 1);
                }
            } else if (j + 1 < n) {
                next = &owner_->Key(ch, j + 1);
            }
            if (j < 0) {
                continue;
            }
            const EffectTimeKey& current = owner_->Key(ch, j);
            if (next == nullptr) {
                owner_->ApplyFix(ch, current.param);
            } else if (current.interpolation != kTimeKeyFix) {
                // Keys are never sorted: a later key may name an earlier frame.
                const int64_t span = static_cast<int64_t>(static_cast<uint32_t>(next->frame)) -
                                     static_cast<int64_t>(static_cast<uint32_t>(current.frame));
                const int64_t into =
                    static_cast<int64_t>(uage) - static_cast<int64_t>(static_cast<uint32_t>(current.frame));
                const float t = span == 0 ? 0.0f : static_cast<float>(into) / static_cast<float>(span);
                owner_->ApplyLerp(ch, current.param, next->param, t);
            }
        }
    }

private:
    Owner* owner_;
    int index_[N];
};

using EffectParticleTimeKey = TimeKey<EFFECT_TIME_KEY_PARAM, EFFECT_TIME_KEY_TYPE, kEffectTimeKeyChannels>;
using EffectMoveLineTimeKey =
    TimeKey<EFFECT_TIME_KEY_PARAM, EFFECT_MOVE_LINE_TIME_KEY_TYPE, kEffectMoveLineTimeKeyChannels>;
