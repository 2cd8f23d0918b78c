// TalkQueue: the mission's messages typed one character at a time into the talk window telop.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/math/Color.h"
#include "framework/menu/TypedText.h"

class EventManager;
class Telop;

struct TalkMessage {
    std::string talker;
    std::string text;
    Tolm::Color color;
    int32_t interval = 0;  // frames per typed character
    int32_t wait = 0;      // frames the finished text stays
};

class TalkQueue {
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kOpening = 1;
    static constexpr int32_t kTyping = 2;
    static constexpr int32_t kWaiting = 3;
    static constexpr int32_t kClosing = 4;

    explicit TalkQueue(EventManager* manager) : manager_(manager) {}

    // Queues a message; a zero colour, interval or wait takes the mission's talk setting.
    void Push(const std::string& talker, const std::string& text, Tolm::Color color, int32_t interval, int32_t wait);
    // One frame of the window: open, type, wait, next or close. Losing the window goes idle.
    void Update();
    bool IsIdle() const { return state_ == kIdle; }

    int32_t GetState() const { return state_; }
    size_t GetQueued() const { return queue_.size(); }
    const TalkMessage& GetCurrent() const { return current_; }
    const TypedText& GetTyped() const { return typed_; }

private:
    // The talk window: the telop named by the mission's talk "Telop", or null.
    Telop* FindWindow() const;
    void ShowNext(Telop& window);

    EventManager* manager_;
    std::deque<TalkMessage> queue_;
    TalkMessage current_;
    int32_t state_ = kIdle;
    int32_t frame_ = 0;
    TypedText typed_;
};
