// Telops and talk through a running mission: when each kind of telop closes, and the talk window's frames.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/spriteframe/SpriteFrame.h"
#include "framework/state/StateMachine.h"
#include "tests/world/support/WorldHarness.h"
#include "world/event/EventManager.h"
#include "world/event/Talk.h"
#include "world/event/Telop.h"
#include "world/event/Texts.h"

namespace {

struct EventWorld {
    worldtest::WorldHarness harness{"events"};
    EventManager* events = nullptr;

    explicit EventWorld(const char* mission) {
        MissionSetup setup = worldtest::BasicSetup();
        setup.missionPath = mission;
        if (harness.Start(setup)) {
            events = harness.GetWorld().FindTask<EventManager>();
        }
    }
};

// Lines of the log that start as the log text does (up to its first "[%s").
int CountOf(const std::string& log, const char* text) {
    std::string prefix = "\n" + std::string(text).substr(0, std::string(text).find("[%s"));
    std::string all = "\n" + log;
    int n = 0;
    for (size_t at = all.find(prefix); at != std::string::npos; at = all.find(prefix, at + 1)) {
        ++n;
    }
    return n;
}

// The frame (0 the first) in which each telop name was last seen, stepping until `frames`;
// -1 for a name never seen, `frames` for one still there at the end.
std::map<std::string, int> LastSeen(EventWorld& w, const std::vector<std::string>& names, int frames,
                                    const std::vector<int>& okFrames) {
    std::map<std::string, int> seen;
    for (const std::string& name : names) {
        seen[name] = -1;
    }
    for (int frame = 0; frame < frames; ++frame) {
        worldtest::FrameInput input;
        input.ok = std::find(okFrames.begin(), okFrames.end(), frame) != okFrames.end();
        // A telop still standing at the start of a frame was seen in the frame before.
        for (const std::string& name : names) {
            if (w.events->FindTelop(Tolm::NameKey::FromString(name)) != nullptr) {
                seen[name] = frame - 1;
            }
        }
        w.harness.Step(input);
    }
    for (const std::string& name : names) {
        if (w.events->FindTelop(Tolm::NameKey::FromString(name)) != nullptr) {
            seen[name] = frames;
        }
    }
    return seen;
}

// The frame a telop is removed in is the frame it closed in (no close anime) or the frame its
// close anime ended. Frame n is the telop's counter n: it opens in frame 0.
TEST(Telop, EachClosesByItsOwnRule) {
    struct Case {
        std::vector<int> okFrames;
        std::map<std::string, int> closedIn;
    };
    const Case cases[] = {
        // Untouched: the timed one at 120; the one any key closes stays; the anime-end one once
        // its opening (10 frames) and its close anime (5 more) have run.
        {{}, {{"Timed", 120}, {"AnyKey", 200}, {"AnimeEnd", 14}, {"Stays", 200}, {"NoSprite", 3}, {"Ghost", -2}}},
        // A key in frame 10 is before SkipTime 30 for the timed one; in frame 40 it closes it.
        {{10, 40}, {{"Timed", 40}, {"AnyKey", 10}, {"AnimeEnd", 14}, {"Stays", 200}, {"NoSprite", 3}, {"Ghost", -2}}},
        // A key pressed in frame 29 (too early) and still held in frame 30 is no press there.
        {{29, 30}, {{"Timed", 120}, {"AnyKey", 29}, {"AnimeEnd", 14}, {"Stays", 200}, {"NoSprite", 3}, {"Ghost", -2}}},
    };
    for (const Case& c : cases) {
        EventWorld w("Data/Mission/Telops.ndx");
        ASSERT_NE(w.events, nullptr);
        std::vector<std::string> names;
        for (const auto& [name, frame] : c.closedIn) {
            names.push_back(name);
        }
        std::map<std::string, int> seen = LastSeen(w, names, 200, c.okFrames);
        for (const auto& [name, frame] : c.closedIn) {
            // Last seen one frame before the frame it went in; never seen: -1.
            EXPECT_EQ(seen[name], frame == -2 ? -1 : (frame == 200 ? 200 : frame - 1)) << name;
        }
    }
}

TEST(Telop, TheAnimeEndOneClosesThroughItsCloseAnime) {
    EventWorld w("Data/Mission/Telops.ndx");
    ASSERT_NE(w.events, nullptr);
    std::vector<int> states;
    for (int frame = 0; frame < 16; ++frame) {
        w.harness.Step();
        const Telop* t = w.events->FindTelop("AnimeEnd");
        states.push_back(t != nullptr ? t->GetState() : -1);
    }
    // Shown while "In" plays (10 frames), closing while "Out" plays, then gone.
    const std::vector<int> expected{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, -1, -1};
    EXPECT_EQ(states, expected);
}

TEST(Telop, SharedNamesFindTheFirstAndEndWithTheLast) {
    EventWorld w("Data/Mission/Telops.ndx");
    ASSERT_NE(w.events, nullptr);
    w.harness.Step();
    int twins = 0;
    for (const auto& telop : w.events->GetTelops()) {
        twins += telop->GetName() == Tolm::NameKey("Twin") ? 1 : 0;
    }
    EXPECT_EQ(twins, 2);
    Telop* first = w.events->FindTelop("Twin");
    ASSERT_NE(first, nullptr);
    first->Close();
    w.harness.Step();
    w.harness.Steps(5);  // its close anime
    Telop* second = w.events->FindTelop("Twin");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetState(), Telop::kShown);
    // A telop with no sprite of the mission shows nothing but still runs.
    EXPECT_EQ(w.events->FindTelop("Stays")->GetData().closeAnime, Tolm::NameKey("Out"));
}

// The talk window: opened in the frame of the first message, its "In" anime runs 10 frames,
// then one character a frame (interval 0), the wait of 3 from the mission, the next message
// with its own interval 1 and wait 5, the close anime of 5 frames, idle.
TEST(Talk, MessagesAreTypedIntoTheWindowFrameByFrame) {
    EventWorld w("Data/Mission/Talk.ndx");
    ASSERT_NE(w.events, nullptr);
    struct Row {
        int state;
        const char* text;
        const char* talker;
    };
    std::vector<Row> rows;
    std::vector<std::string> programStates;
    std::vector<std::string> texts;
    std::vector<std::string> talkers;
    std::vector<int> states;
    for (int frame = 0; frame < 33; ++frame) {
        w.harness.Step();
        states.push_back(w.events->GetTalk()->GetState());
        const Telop* window = w.events->FindTelop("Window");
        const SpriteFrame* sprite = window != nullptr ? window->GetSprite() : nullptr;
        texts.push_back(sprite != nullptr ? sprite->GetBoneText("Body") : "-");
        talkers.push_back(sprite != nullptr ? sprite->GetBoneText("Name") : "-");
        programStates.push_back(w.events->GetStateMachine()->GetStateName().ToString());
        if (frame == 0) {
            // The mission's colour stands in for the message's zero one.
            EXPECT_EQ(w.events->GetTalk()->GetCurrent().color, Tolm::Color::FromRGBA(10, 20, 30, 255));
        }
        if (frame == 16) {
            EXPECT_EQ(w.events->GetTalk()->GetCurrent().color, Tolm::Color::FromRGBA(200, 0, 0, 255));
        }
    }
    const std::vector<int> expectedStates{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 2,
                                          2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 0, 0, 0};
    EXPECT_EQ(states, expectedStates);
    const std::vector<std::string> expectedTexts{"",   "",   "",    "",    "",    "",   "",   "",  "",  "",   "",
                                                 "a",  "ab", "abc", "abc", "abc", "",   "",   "d", "d", "de", "de",
                                                 "de", "de", "de",  "de",  "de",  "de", "de", "-", "-", "-",  "-"};
    EXPECT_EQ(texts, expectedTexts);
    EXPECT_EQ(talkers[0], "Ann");
    EXPECT_EQ(talkers[15], "Ann");
    EXPECT_EQ(talkers[16], "Bob");
    // "TalkEnd" is still true in the frame of "Talk" (the queue starts after the program's step),
    // false from then on, and true again in the frame after the window went.
    EXPECT_EQ(programStates[0], "Same");
    EXPECT_EQ(programStates[30], "Same");
    EXPECT_EQ(programStates[31], "Done");
}

// A talk whose window telop the mission lacks is dropped with its line, not retried each frame.
TEST(Talk, AMissingWindowDropsTheTalk) {
    EventWorld none("Data/Mission/Telops.ndx");  // no "Talk" node
    ASSERT_NE(none.events, nullptr);
    TalkQueue lost(none.events);
    lost.Push("A", "x", Tolm::Color(), 0, 0);
    lost.Update();
    EXPECT_TRUE(lost.IsIdle());
    EXPECT_EQ(lost.GetQueued(), 0u);
    lost.Update();
    EXPECT_EQ(CountOf(none.harness.LogText(), eventtext::NoTalkWindow), 1);
}

}  // namespace
