// A backend made ahead on a thread of its own: the next Make takes it while its row is still the chosen one
// and nothing is lent; otherwise it is destroyed and the answer is what Make gives without it.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/backend.h"

namespace {

using platform::BackendKind;

std::atomic<int> g_made{0};
std::atomic<int> g_destroyed{0};

struct Service {
    explicit Service(int kind) : kind(kind), thread(std::this_thread::get_id()) { ++g_made; }
    ~Service() { ++g_destroyed; }
    int kind;
    std::thread::id thread;
};

std::unique_ptr<Service> MakeDevice() {
    return std::make_unique<Service>(1);
}
std::unique_ptr<Service> MakeOther() {
    return std::make_unique<Service>(2);
}

// Real and headless share their maker; null makes another; a fourth service's null row makes nothing.
constexpr platform::BackendRow<platform::BackendMaker<Service>> kRows[] = {
    {BackendKind::Real, "device", &MakeDevice},
    {BackendKind::Headless, "device", &MakeDevice},
    {BackendKind::Null, "other", &MakeOther},
};
constexpr platform::BackendRow<platform::BackendMaker<Service>> kSilentRows[] = {
    {BackendKind::Real, "device", &MakeDevice},
    {BackendKind::Null, "none", nullptr},
};

class MakeAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_made = 0;
        g_destroyed = 0;
        choice_.Choose(BackendKind::Real);
    }
    platform::ServiceChoice<Service> choice_{kRows};
};

TEST_F(MakeAheadTest, MakeTakesTheOneMadeAheadOnAnotherThread) {
    choice_.MakeAhead();
    platform::BackendRef<Service> made = choice_.Make();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->kind, 1);
    EXPECT_NE(made->thread, std::this_thread::get_id());
    EXPECT_EQ(g_made, 1);
    // Taken once: the next Make makes a new one here.
    platform::BackendRef<Service> next = choice_.Make();
    EXPECT_EQ(next->thread, std::this_thread::get_id());
    EXPECT_EQ(g_made, 2);
    EXPECT_EQ(g_destroyed, 0);
}

TEST_F(MakeAheadTest, AnotherChoiceOrALoanSinceLeavesItUnused) {
    struct Case {
        const char* what;
        BackendKind kind;
        bool lend;
        int kindMade;  // 0: the lent one
        bool aheadTaken;
    };
    const Case cases[] = {
        {"a row with the same maker", BackendKind::Headless, false, 1, true},
        {"a row with another maker", BackendKind::Null, false, 2, false},
        {"a loan", BackendKind::Real, true, 0, false},
    };
    for (const Case& c : cases) {
        g_made = 0;
        g_destroyed = 0;
        Service lent(0);
        choice_.Choose(BackendKind::Real);
        choice_.MakeAhead();
        choice_.Choose(c.kind);
        choice_.Lend(c.lend ? &lent : nullptr);
        {
            platform::BackendRef<Service> made = choice_.Make();
            ASSERT_TRUE(made) << c.what;
            EXPECT_EQ(made->kind, c.kindMade) << c.what;
            EXPECT_EQ(made->thread != std::this_thread::get_id(), c.aheadTaken) << c.what;
            EXPECT_EQ(g_destroyed, c.aheadTaken ? 0 : 1) << c.what;
        }
        choice_.Lend(nullptr);
    }
}

TEST_F(MakeAheadTest, DropDestroysItAndARowThatMakesNothingMakesNothingAhead) {
    choice_.MakeAhead();
    choice_.DropAhead();
    EXPECT_EQ(g_made, 1);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(choice_.Make()->thread, std::this_thread::get_id());

    platform::ServiceChoice<Service> silent{kSilentRows};
    silent.Choose(BackendKind::Null);
    silent.MakeAhead();
    EXPECT_FALSE(silent.Make());
    EXPECT_EQ(g_made, 2);
}

}  // namespace
