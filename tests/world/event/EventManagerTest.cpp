// The mission program's own rules: exits in one step, "Enemy" priorities, and telop texts that stay bounded.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ShiftJis.h"
#include "engine/data/ParamSet.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "tests/world/support/WorldHarness.h"
#include "world/event/EventManager.h"
#include "world/event/Telop.h"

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

// Whether text ends on a whole character.
bool IsWhole(const std::string& text) {
    return Tolm::SjisSafeCut(text.data(), text.size(), text.size()) == text.size();
}

TEST(EventManager, TheLaterExitOfOneStepWins) {
    EventWorld w("Data/Mission/Exits.ndx");
    ASSERT_NE(w.events, nullptr);
    w.harness.Step();
    EXPECT_EQ(w.harness.GetWorld().GetExitCode(), Tolm::NameKey("Clear"));
    w.harness.Steps(30);
    EXPECT_TRUE(w.harness.GetWorld().IsFinished());
    EXPECT_EQ(w.harness.GetWorld().GetExitCode(), Tolm::NameKey("Clear"));
}

// A mission that spawned no enemy has not defeated them all.
TEST(EventManager, AllDefeatWithNoEnemyEverSpawnedIsNoClear) {
    EventWorld w("Data/Mission/NoEnemy.ndx");
    ASSERT_NE(w.events, nullptr);
    w.harness.Steps(120);
    EXPECT_TRUE(w.harness.GetWorld().GetExitCode().IsZero());
    EXPECT_TRUE(w.events->OnCondition("AllDelete", Tolm::ParamSet()));
    EXPECT_FALSE(w.events->OnCondition("AllDefeat", Tolm::ParamSet()));
    // Enemies never spawned count as defeated and deleted one by one, and none is alive.
    Tolm::ParamSet never;
    never.Add("Name", "Nobody");
    EXPECT_TRUE(w.events->OnCondition("DefeatEnemy", never));
    EXPECT_TRUE(w.events->OnCondition("DeleteEnemy", never));
    Tolm::ParamSet zero;
    zero.Add("Num", "0");
    EXPECT_TRUE(w.events->OnCondition("EnemyNum", zero));
}

TEST(EventManager, PriorityIsTheFirstWordOfItsName) {
    struct Case {
        const char* value;  // null: absent
        int32_t priority;
    };
    const Case cases[] = {
        {nullptr, 0},
        {"B", 66},  // the code of B
        {"2", 0},   // a number is no name
        {"AB", 'A' | ('B' << 8)},
        {"Boss1234", 'B' | ('o' << 8) | ('s' << 16) | ('s' << 24)},
    };
    for (const Case& c : cases) {
        Tolm::ParamSet params;
        if (c.value != nullptr) {
            params.Add("Priority", c.value);
        }
        EXPECT_EQ(EventManager::PriorityOf(params), c.priority) << (c.value != nullptr ? c.value : "(none)");
    }
}

TEST(EventManager, ConditionsOfTelopsTalkAndFade) {
    EventWorld w("Data/Mission/Telops.ndx");
    ASSERT_NE(w.events, nullptr);
    Tolm::ParamSet none;
    EXPECT_TRUE(w.events->OnCondition("TalkEnd", none));
    EXPECT_TRUE(w.events->OnCondition("Fade", none));  // the fade-in
    w.harness.Step();
    Tolm::ParamSet stays;
    stays.Add("Name", "Stays");
    EXPECT_FALSE(w.events->OnCondition("TelopEnd", stays));
    Tolm::ParamSet ghost;
    ghost.Add("Name", "Ghost");
    EXPECT_TRUE(w.events->OnCondition("TelopEnd", ghost));
    EXPECT_FALSE(w.events->OnCondition("Unknown", none));
    w.harness.Steps(30);
    EXPECT_FALSE(w.events->OnCondition("Fade", none));
}

// Far more text than the 1023 characters a bone is given, before or after its key
// placeholders are filled in: cut to 1023, never inside a two-byte character.
TEST(Telop, TextsStayBoundedHoweverFarPlaceholdersExpand) {
    EventWorld w("Data/Mission/LongText.ndx");  // the harness's settings fill the placeholders
    ASSERT_NE(w.events, nullptr);
    const std::string ok = Telop::ExpandText("[[Ok]]");
    ASSERT_GT(ok.size(), 6u);  // it expands
    struct Case {
        std::string text;
        size_t length;
    };
    const Case cases[] = {
        {std::string(2000, 'x'), 1023},
        {std::string(1023, 'x'), 1023},
        {std::string(1022, 'x') + "\x82\xa0", 1022},  // the two-byte character would end past 1023
        {"[[Ok]]" + std::string(1017, 'x'), 1023},
        {[] {
             std::string s;
             for (int i = 0; i < 150; ++i) {
                 s += "[[Ok]]";
             }
             return s;
         }(),
         0},  // 900 characters that grow far past the end
    };
    for (const Case& c : cases) {
        const std::string out = Telop::ExpandText(c.text);
        EXPECT_LE(out.size(), Telop::kMaxText);
        EXPECT_TRUE(IsWhole(out));
        if (c.length != 0) {
            EXPECT_EQ(out.size(), c.length) << c.text.substr(0, 12);
        }
    }

    // Through the program's "TelopText": 1800 characters of placeholders on the bone.
    w.harness.Step();
    const Telop* telop = w.events->FindTelop("Caption");
    ASSERT_NE(telop, nullptr);
    ASSERT_NE(telop->GetSprite(), nullptr);
    const std::string shown = telop->GetSprite()->GetBoneText("Body");
    EXPECT_LE(shown.size(), Telop::kMaxText);
    EXPECT_GT(shown.size(), 900u);
    EXPECT_TRUE(IsWhole(shown));
    EXPECT_EQ(shown.compare(0, ok.size(), ok), 0);
}

}  // namespace
