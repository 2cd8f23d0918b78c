// Telop: one animated caption in screen space, opened by the mission's events and closed by time, key or anime.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/NameKey.h"
#include "engine/math/Color.h"
#include "world/mission/MissionData.h"

class EventManager;
class SpriteFrame;

namespace Tolm {
class DrawMatrixModifier;
}

class Telop {
public:
    static constexpr int32_t kShown = 0;
    static constexpr int32_t kClosing = 1;
    static constexpr int32_t kClosed = 2;
    // The longest text a bone is given, after its key placeholders are filled in.
    static constexpr size_t kMaxText = 1023;

    explicit Telop(EventManager* manager);
    ~Telop();
    Telop(const Telop&) = delete;
    Telop& operator=(const Telop&) = delete;

    // Keeps a copy of the data; the sprite of its "Sprite" plays "Anime" at the window's
    // centre plus "Pos", ignoring the camera. Without that sprite it shows nothing.
    void Setup(const TelopData& data, const Tolm::NameKey& name);
    // One frame: the sprite, then a close by anime end, key or time; the counter grows.
    void Update();
    void Draw();
    // Only from shown: plays "CloseAnime" when the sprite has it, else closed at once.
    void Close();
    // Shown and its opening anime has finished.
    bool IsOpened() const;

    // The text with its key placeholders filled in, at most kMaxText characters.
    void SetText(const Tolm::NameKey& bone, const std::string& text);
    void SetColor(const Tolm::NameKey& bone, Tolm::Color color);

    const Tolm::NameKey& GetName() const { return name_; }
    const TelopData& GetData() const { return data_; }
    int32_t GetState() const { return state_; }
    bool IsClosed() const { return state_ == kClosed; }
    int32_t GetFrame() const { return frame_; }
    // Null when the data names no sprite of the mission.
    SpriteFrame* GetSprite() const { return sprite_.get(); }

    // The working text SetText hands the bone: cut to kMaxText characters (never inside a
    // two-byte character), placeholders filled, the result again within kMaxText.
    static std::string ExpandText(const std::string& text);

private:
    EventManager* manager_;
    TelopData data_;
    std::unique_ptr<SpriteFrame> sprite_;
    Tolm::NameKey name_;
    int32_t state_ = kShown;
    int32_t frame_ = 0;
};
