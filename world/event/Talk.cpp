// TalkQueue: the talk window's states and the typing of each message.
#include "world/event/Talk.h"

#include "world/event/EventManager.h"
#include "world/event/Telop.h"

void TalkQueue::Push(const std::string& talker, const std::string& text, Tolm::Color color, int32_t interval,
                     int32_t wait) {
    queue_.push_back({talker, text, color, interval, wait});
}

void TalkQueue::Update() {}

Telop* TalkQueue::FindWindow() const {
    return nullptr;
}

void TalkQueue::ShowNext(Telop& /*window*/) {}
