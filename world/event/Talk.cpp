// TalkQueue: the talk window's states and the typing of each message.
#include "world/event/Talk.h"

#include "engine/system/Log.h"
#include "world/event/EventManager.h"
#include "world/event/Telop.h"
#include "world/event/Texts.h"
#include "world/mission/MissionData.h"

namespace {

// Shows queued messages one after another in a single telop window. Update opens the window, waits
// until it is open, types a message, holds it, then goes on to the next or closes. The event
// manager owns the window, so it is looked up by name each time rather than kept. The empty data
// here serves when there is no manager or mission.
const TalkData kNoTalk;

const TalkData& TalkOf(const EventManager* manager) {
    const MissionData* mission = manager != nullptr ? manager->GetMissionData() : nullptr;
    return mission != nullptr ? mission->GetTalk() : kNoTalk;
}

}  // namespace

void TalkQueue::Push(const std::string& talker, const std::string& text, Tolm::Color color, int32_t interval,
                     int32_t wait) {
    const TalkData& talk = TalkOf(manager_);
    TalkMessage message;
    message.talker = talker;
    message.text = text;
    // Zero means "not given" for colour, interval and wait alike: an interval of 0 with a mission
    // setting of 3 is stored as 3. The choice is made on pushing, not on showing.
    message.color = color.argb != 0 ? color : talk.talkerColor;
    message.interval = interval != 0 ? interval : talk.interval;
    message.wait = wait != 0 ? wait : talk.wait;
    queue_.push_back(std::move(message));
}

Telop* TalkQueue::FindWindow() const {
    return manager_ != nullptr ? manager_->FindTelop(TalkOf(manager_).telop) : nullptr;
}

void TalkQueue::Update() {
    if (state_ == kIdle) {
        if (queue_.empty() || manager_ == nullptr) {
            return;
        }
        const Tolm::NameKey window = TalkOf(manager_).telop;
        // The data name doubles as the telop name, which is what FindWindow searches for.
        manager_->OpenTelop(window, window);
        Telop* opened = FindWindow();
        if (opened == nullptr) {
            // Without its window the talk cannot be shown: it is dropped, not retried each frame.
            Tolm::WriteLog(eventtext::NoTalkWindow, window.ToString().c_str());
            queue_.clear();
            return;
        }
        // The queue is known to hold a message here, as ShowNext requires. The talker appears
        // while the window opens; typing starts later.
        ShowNext(*opened);
        state_ = kOpening;
        return;
    }
    Telop* window = FindWindow();
    if (window == nullptr) {
        // Lost: what is still queued opens it again.
        state_ = kIdle;
        return;
    }
    switch (state_) {
        case kOpening:
            if (window->IsOpened()) {
                state_ = kTyping;
            }
            break;
        case kTyping:
            typed_.Step();
            window->SetText(TalkOf(manager_).textBone, typed_.GetShownText());
            if (typed_.IsComplete()) {
                frame_ = 0;
                state_ = kWaiting;
            }
            break;
        case kWaiting:
            ++frame_;
            // With a wait of 2 the second waiting update moves on; with 0 the first one does.
            if (frame_ >= current_.wait) {
                if (!queue_.empty()) {
                    ShowNext(*window);
                    state_ = kTyping;
                } else {
                    window->Close();
                    // Messages pushed while closing stay queued until the window is gone, and then
                    // open a new one.
                    state_ = kClosing;
                }
            }
            break;
        default:  // closing: idle once the event task has removed the window
            break;
    }
}

void TalkQueue::ShowNext(Telop& window) {
    // The message leaves the queue as it is shown, so if the window is lost midway only those
    // behind it appear again.
    current_ = std::move(queue_.front());
    queue_.pop_front();
    const TalkData& talk = TalkOf(manager_);
    window.SetText(talk.talkerBone, current_.talker);
    window.SetColor(talk.talkerBone, current_.color);
    // Clears the previous message's text, which would otherwise stay until the first typing step.
    window.SetText(talk.textBone, "");
    typed_.Set(current_.text, current_.interval);
}
