// Evaluation: shots and hits, defeats, achievement stages, the replay, and grading a mission.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/resource/ResourceManager.h"
#include "world/core/World.h"
#include "world/core/WorldPause.h"
#include "world/evaluation/EvaluatedPlayer.h"
#include "world/evaluation/EvaluationManager.h"
#include "world/mission/MissionData.h"
#include "world/support/WorldHarness.h"

namespace {

// Full is tested before Half and both limits are inclusive: a rate of 0.9 against Full 0.9 earns
// 2, and 0.89999 drops to 1. Since Full goes first, a Half above it has no effect: 0.3 against
// Full 0.2 and Half 0.6 still earns 2. With equal limits grade 1 cannot occur, and with limits of
// zero a rate of zero earns 2.
TEST(GradeRate, TwoAtFullOneAtHalfElseZero) {
    struct Case {
        float rate, full, half;
        int32_t grade;
    };
    const Case cases[] = {
        {1.0f, 0.9f, 0.5f, 2},    {0.9f, 0.9f, 0.5f, 2}, {0.89999f, 0.9f, 0.5f, 1}, {0.5f, 0.9f, 0.5f, 1},
        {0.4999f, 0.9f, 0.5f, 0}, {0.0f, 0.9f, 0.5f, 0}, {0.0f, 0.0f, 0.0f, 2},     {0.3f, 0.2f, 0.6f, 2},
        {0.5f, 0.6f, 0.6f, 0},    {1.0f, 1.0f, 1.0f, 2},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(GradeRate(k.rate, k.full, k.half), k.grade) << k.rate << " " << k.full << " " << k.half;
    }
}

// The player task's craft, as the grading sees it.
class FakePlayer : public WorldTask, public EvaluatedPlayer {
public:
    explicit FakePlayer(World* world) : WorldTask(world, kTaskPlayer) {}
    void Update() override {}
    void Draw() override {}
    bool HasPlayerUnit() const override { return hasUnit; }
    float GetPlayerLifeRatio() const override { return life; }
    float GetPlayerFuelRatio() const override { return fuel; }

    // An intact craft by default. Tests change these fields through player_ and the next grading
    // reads the new values.
    bool hasUnit = true;
    float life = 1.0f;
    float fuel = 1.0f;
};

// A world holding a fake player and the evaluation task, graded against the fixture mission
// (life 0.9 / 0.5, fuel 0.8 / 0.4, hit 0.75 / 0.25).
class EvaluationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is switched before loading because the mission path is relative to the
        // fixture, and the old one is kept for TearDown.
        oldFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(worldtest::FixtureFolder("basic"));
        mission_ = GetMissionResource(resources_, "Data/Mission/Tutorial.ndx");
        ASSERT_NE(mission_, nullptr);
        auto player = std::make_unique<FakePlayer>(&world_);
        // The world takes ownership of both tasks below, so plain pointers are kept for the tests
        // to reach them. They are valid as long as world_ lives.
        player_ = player.get();
        auto evaluation = std::make_unique<EvaluationManager>(&world_);
        eval_ = evaluation.get();
        world_.AddTask(std::move(evaluation));
        world_.AddTask(std::move(player));
        eval_->Start(mission_->Get());
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when an ASSERT in SetUp failed, so the mission may be null
        // here.
        if (mission_ != nullptr) {
            mission_->Release();
        }
        // The working folder belongs to the whole process; leaving it changed would affect the
        // tests that run afterwards.
        std::filesystem::current_path(oldFolder_);
    }
    MissionEvaluation Grade(bool cleared = true) {
        MissionEvaluation e;
        // Goes through the world and not straight to the task, so the way a finished mission
        // collects its evaluation is covered too.
        world_.FillEvaluation(&e, cleared);
        return e;
    }

    std::string oldFolder_;
    // Declared before world_ and therefore destroyed after it, so the tasks are gone before the
    // manager is.
    ResourceManager resources_;
    MissionResource* mission_ = nullptr;
    World world_{WorldContext()};
    FakePlayer* player_ = nullptr;
    EvaluationManager* eval_ = nullptr;
};

TEST_F(EvaluationTest, GradesLifeFuelAndHitsAgainstTheMissionsThresholds) {
    struct Case {
        float life, fuel;
        float registered, hit;  // weights
        int32_t lifeGrade, fuelGrade, hitGrade;
        bool perfect;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 4.0f, 4.0f, 2, 2, 2, true},
        {0.9f, 0.8f, 4.0f, 3.0f, 2, 2, 2, true},  // every rate on its Full
        {0.89f, 0.79f, 4.0f, 2.9f, 1, 1, 1, false},
        {0.5f, 0.4f, 4.0f, 1.0f, 1, 1, 1, false},  // every rate on its Half
        {0.49f, 0.39f, 4.0f, 0.9f, 0, 0, 0, false},
        {0.0f, 1.0f, 0.0f, 0.0f, 0, 2, 2, false},  // never fired: hit rate 1
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(HasFatalFailure() == false);
        // Starting again clears the weights of the previous row. Otherwise the shots would add up,
        // and the repeated keys would be ignored as already known.
        eval_->Start(mission_->Get());
        player_->life = k.life;
        player_->fuel = k.fuel;
        // The last row registers nothing, which leaves no total to divide by; the hit rate then
        // counts as 1 and earns grade 2.
        if (k.registered > 0.0f) {
            eval_->Register({Tolm::NameKey("Hit"), 1}, k.hit);
            // The missed shot takes the rest of the weight. In the second row 3 hits and 1 misses,
            // so the rate is 3 / 4 = 0.75, exactly the mission's Full; in the third 2.9 / 4 =
            // 0.725 falls just below it.
            eval_->Register({Tolm::NameKey("Miss"), 1}, k.registered - k.hit);
            eval_->Hit({Tolm::NameKey("Hit"), 1});
        }
        MissionEvaluation e = Grade();
        EXPECT_FLOAT_EQ(e.lifeRate, k.life);
        EXPECT_FLOAT_EQ(e.fuelRate, k.fuel);
        EXPECT_FLOAT_EQ(e.hitRate, k.registered > 0.0f ? k.hit / k.registered : 1.0f);
        EXPECT_EQ(e.lifeGrade, k.lifeGrade) << "life " << k.life;
        EXPECT_EQ(e.fuelGrade, k.fuelGrade) << "fuel " << k.fuel;
        EXPECT_EQ(e.hitGrade, k.hitGrade) << "hit " << k.hit;
        // Perfect needs grade 2 in all three. The last row has it for fuel and hits, but a life of
        // 0 is enough to lose it.
        EXPECT_EQ(e.perfect, k.perfect) << "life " << k.life;
    }
}

TEST_F(EvaluationTest, AGameOverFillsTheCountsButNoRatesOrGrades) {
    eval_->RaiseAchievement();
    eval_->CountDefeat();
    eval_->CountDefeat();
    for (int frame = 0; frame < 3; ++frame) {
        // Update opens the frame's list and Record writes into the newest one, so this order puts
        // each position into its own frame.
        eval_->Update();
        eval_->Record(ReplayEvent::PlayerPosition, static_cast<float>(frame), 0.0f);
    }
    for (bool hasUnit : {true, false}) {
        // A clear with a craft would be graded, so the inner loop sets cleared to true only once
        // the craft is gone.
        player_->hasUnit = hasUnit;
        // A game over, and a clear without a player craft.
        for (bool cleared : {false, hasUnit ? false : true}) {
            MissionEvaluation e = Grade(cleared);
            EXPECT_EQ(e.lifeRate, 0.0f);
            EXPECT_EQ(e.hitRate, 0.0f);
            // The sum stands for all three, as a grade is never negative.
            EXPECT_EQ(e.lifeGrade + e.fuelGrade + e.hitGrade, 0);
            EXPECT_FALSE(e.perfect);
            EXPECT_EQ(e.achievement, 1);
            EXPECT_EQ(e.defeats, 2);
            EXPECT_EQ(e.frames, 3);
            ASSERT_EQ(e.replay.size(), 3u);
            EXPECT_EQ(e.replay[2][0].x, 2.0f);
        }
    }
}

TEST_F(EvaluationTest, FillingClearsWhatTheEvaluationHeldAndLeavesTheTaskAsItWas) {
    MissionEvaluation e;
    // Leftovers of an earlier mission: the fill must replace them and not add to them.
    e.replay.resize(50);
    e.perfect = true;
    e.defeats = 9;
    world_.FillEvaluation(&e, false);
    EXPECT_TRUE(e.replay.empty());
    EXPECT_FALSE(e.perfect);
    EXPECT_EQ(e.defeats, 0);
    eval_->Update();
    MissionEvaluation again = Grade();
    // Filling only reads the task, so a second call gives the same frames and grades.
    MissionEvaluation twice = Grade();
    EXPECT_EQ(again.frames, 1);
    EXPECT_EQ(twice.frames, 1);
    EXPECT_EQ(twice.hitGrade, again.hitGrade);
}

TEST_F(EvaluationTest, TheAchievementStageClimbsToFourAndStays) {
    // The fifth and sixth raise leave the stage at 4.
    const int32_t trace[] = {1, 2, 3, 4, 4, 4};
    for (int32_t expected : trace) {
        eval_->RaiseAchievement();
        EXPECT_EQ(eval_->GetAchievement(), expected);
        EXPECT_EQ(Grade().achievement, expected);
    }
    eval_->Start(mission_->Get());
    EXPECT_EQ(eval_->GetAchievement(), 0);
}

TEST_F(EvaluationTest, AShotCountsOnceHowEverOftenItHits) {
    const ShotKey shot{Tolm::NameKey("Main"), 7};
    eval_->Register(shot, 2.0f);
    eval_->Register(shot, 5.0f);  // known: nothing changes
    EXPECT_FLOAT_EQ(eval_->GetRegisteredWeight(), 2.0f);
    for (int target = 0; target < 3; ++target) {
        // Three hits with one key, as from a shot that pierces several targets, add its weight
        // once: 2, not 6.
        eval_->Hit(shot);
    }
    EXPECT_FLOAT_EQ(eval_->GetHitWeight(), 2.0f);
    // Another shot of the same mount, a shot of another mount, and one never registered.
    eval_->Register({Tolm::NameKey("Main"), 8}, 1.0f);
    eval_->Register({Tolm::NameKey("Side"), 7}, 1.0f);
    // The number 7 is in use by other mounts, but a key is mount and number together. This one was
    // never registered, so its hit adds nothing.
    eval_->Hit({Tolm::NameKey("Enemy"), 7});
    // 2 + 1 + 1 = 4: the repeated registration with weight 5 is not in the total.
    EXPECT_FLOAT_EQ(eval_->GetRegisteredWeight(), 4.0f);
    EXPECT_FLOAT_EQ(eval_->GetHitWeight(), 2.0f);
    eval_->Hit({Tolm::NameKey("Side"), 7});
    EXPECT_FLOAT_EQ(eval_->GetHitWeight(), 3.0f);
    // Weights 2 and 1 have hit out of 4, so the rate is 3 / 4.
    EXPECT_FLOAT_EQ(Grade().hitRate, 0.75f);
}

TEST_F(EvaluationTest, TheReplayKeepsOneListPerFrameInRecordingOrder) {
    // Before the first Update there is no list to write into, so the event is dropped and does not
    // turn up in the first frame.
    eval_->Record(ReplayEvent::Shot, 9.0f, 9.0f);  // no frame played yet
    EXPECT_TRUE(eval_->GetReplay().empty());
    eval_->Update();
    eval_->Record(ReplayEvent::PlayerPosition, 1.0f, 2.0f);
    eval_->Record(ReplayEvent::Shot, 3.0f, 4.0f);
    eval_->Update();
    // Two updates in a row leave the second frame without events. It still keeps its empty list,
    // so the index in the replay remains the frame number.
    eval_->Update();
    eval_->Record(ReplayEvent::UnitDestroyed, 5.0f, 6.0f);
    const auto& replay = eval_->GetReplay();
    ASSERT_EQ(replay.size(), 3u);
    ASSERT_EQ(replay[0].size(), 2u);
    EXPECT_EQ(replay[0][1].type, ReplayEvent::Shot);
    EXPECT_EQ(replay[0][1].y, 4.0f);
    EXPECT_TRUE(replay[1].empty());
    EXPECT_EQ(replay[2][0].type, ReplayEvent::UnitDestroyed);
    // Start with no mission changes nothing; with one it forgets everything.
    eval_->Start(nullptr);
    EXPECT_EQ(eval_->GetReplay().size(), 3u);
    // Gives the restart below a weight and a defeat to clear, besides the replay.
    eval_->Register({Tolm::NameKey("Main"), 1}, 1.0f);
    eval_->CountDefeat();
    eval_->Start(mission_->Get());
    EXPECT_TRUE(eval_->GetReplay().empty());
    EXPECT_EQ(eval_->GetRegisteredWeight(), 0.0f);
    EXPECT_EQ(eval_->GetDefeats(), 0);
}

// Frames in which the world was paused, or after its exit, are not played frames.
TEST(EvaluationInAWorld, PausedAndExitingFramesAreNotCounted) {
    worldtest::WorldHarness h("basic");
    ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
    h.Steps(30);
    EXPECT_EQ(h.Evaluation()->GetReplay().size(), 30u);
    // The frame of the key press already counts as paused: this one and the next 99 add nothing to
    // the replay.
    h.Step({.pause = true});
    h.Steps(99);
    EXPECT_EQ(h.Evaluation()->GetReplay().size(), 30u);  // 100 paused frames
    // The menu's Pause closes its layer; the pause ends once the layer has gone.
    h.Step({.pause = true});
    // How many frames the layer takes to close is not fixed here. The loop counts the frames seen
    // running, and the replay must have grown by exactly that many.
    size_t unpaused = 0;
    for (int frame = 0; frame < 10; ++frame) {
        h.Step();
        unpaused += h.Pause()->IsPaused() ? 0 : 1;
    }
    // Keeps the comparison below from passing with a pause that never ended; of the ten frames at
    // most one may still be paused.
    EXPECT_GE(unpaused, 9u);
    EXPECT_EQ(h.Evaluation()->GetReplay().size(), 30u + unpaused);
    // The world is still stepped after its exit, but those 30 frames must not reach the
    // evaluation.
    h.GetWorld().Exit(Tolm::NameKey("Clear"));
    h.Steps(30);
    MissionEvaluation e;
    h.GetWorld().FillEvaluation(&e, true);
    EXPECT_EQ(e.frames, static_cast<int32_t>(30u + unpaused));
    // The player's craft flew it: the clear is graded, a full life and no shot missed.
    EXPECT_FLOAT_EQ(e.lifeRate, 1.0f);
    EXPECT_EQ(e.hitGrade, 2);
}

}  // namespace
