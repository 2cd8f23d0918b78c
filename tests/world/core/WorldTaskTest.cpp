// World task list: update order and blocking, drawing, lookup, teardown order, the exit fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scene/ScreenFade.h"
#include "world/core/World.h"
#include "world/core/WorldContext.h"
#include "world/mission/MissionRecords.h"

namespace {

// Writes "u<id>", "d<id>" and "~<id>" into a shared trace.
class ProbeTask : public WorldTask {
public:
    // The trace is borrowed, not owned, and several probes write to the same one; that is what
    // makes the order between tasks visible.
    ProbeTask(World* world, int32_t id, std::vector<std::string>* trace, bool blocks = false)
        : WorldTask(world, id), blocks_(blocks), trace_(trace) {}
    // Writes during destruction, so the trace must outlive each probe, including those still held
    // by a world.
    ~ProbeTask() override { trace_->push_back("~" + std::to_string(GetTaskId())); }
    void Update() override { trace_->push_back("u" + std::to_string(GetTaskId())); }
    void Draw() override { trace_->push_back("d" + std::to_string(GetTaskId())); }
    bool BlocksLaterTasks() const override { return blocks_; }

    // Public so that a test can turn blocking on after the task has been handed to the world.
    bool blocks_;

private:
    std::vector<std::string>* trace_;
};

class WorldTaskTest : public ::testing::Test {
protected:
    // Ownership moves to the world. The returned pointer is only for looking at the task and is
    // good as long as the world keeps it.
    ProbeTask* Add(int32_t id, bool blocks = false) {
        auto task = std::make_unique<ProbeTask>(&world, id, &trace, blocks);
        ProbeTask* raw = task.get();
        world.AddTask(std::move(task));
        return raw;
    }
    // Empties the trace as well, so each call shows only what happened since the last one. Every
    // entry is followed by a space, the last one too, hence the trailing space in the expected
    // texts.
    std::string Take() {
        std::string text;
        for (const std::string& t : trace) {
            text += t + " ";
        }
        trace.clear();
        return text;
    }

    // Must stay declared before the world. Members are destroyed in reverse order, so the world's
    // tasks go first and can still write their "~" entries here.
    std::vector<std::string> trace;
    World world{WorldContext()};
};

TEST_F(WorldTaskTest, UpdatesInOrderAndStopsAfterTheTaskThatBlocks) {
    for (int32_t id = 0; id < 4; ++id) {
        Add(id);
    }
    world.Update();
    EXPECT_EQ(Take(), "u0 u1 u2 u3 ");
    // The cast holds because the fixture adds nothing but ProbeTask objects.
    ProbeTask* second = static_cast<ProbeTask*>(world.FindTask(1));
    second->blocks_ = true;
    world.Update();
    EXPECT_EQ(Take(), "u0 u1 ");
    // Blocked tasks are drawn all the same.
    world.Draw();
    EXPECT_EQ(Take(), "d0 d1 d2 d3 ");
}

TEST_F(WorldTaskTest, TasksGoInReverseIdOrder) {
    {
        // The inner block ends this world's life before the trace is read; the trace belongs to
        // the fixture and survives it.
        World doomed{WorldContext()};
        for (int32_t id = 0; id < kWorldTaskCount; ++id) {
            doomed.AddTask(std::make_unique<ProbeTask>(&doomed, id, &trace));
        }
    }
    EXPECT_EQ(Take(), "~9 ~8 ~7 ~6 ~5 ~4 ~3 ~2 ~1 ~0 ");
}

TEST_F(WorldTaskTest, FindTaskAnswersTheFirstOfTheIdOrNull) {
    ProbeTask* first = Add(3);
    Add(3);
    EXPECT_EQ(world.FindTask(3), first);
    EXPECT_EQ(world.FindTask(4), nullptr);
    EXPECT_EQ(world.FindTask(-1), nullptr);
}

TEST_F(WorldTaskTest, AWorldWithoutTasksAnswersNothing) {
    EXPECT_EQ(world.GetPlayerCamera(), nullptr);
    EXPECT_EQ(world.GetFieldRect(), Tolm::Rect());
    MissionEvaluation evaluation;
    // An arbitrary mark that differs from the default, so that any write by FillEvaluation would
    // show.
    evaluation.defeats = 7;
    world.FillEvaluation(&evaluation, true);
    EXPECT_EQ(evaluation.defeats, 7);  // untouched without an evaluation task
    EXPECT_FALSE(world.IsFinished());
    EXPECT_FALSE(world.IsFading());
}

// Exit in frame n: no task updates from frame n + 1 on; finished once the fade-out has passed
// its 25 frames, and the world is still drawn meanwhile.
TEST_F(WorldTaskTest, ExitStopsTheTasksAndFinishesAfterTheFadeOut) {
    Add(0);
    Add(1);
    world.Update();
    Take();
    world.Exit(Tolm::NameKey("Clear"));
    EXPECT_TRUE(world.IsFading());
    // The counter equals the number of updates since Exit. At 25 the world is not finished yet;
    // update 26 finishes it.
    for (int frame = 1; frame <= 26; ++frame) {
        world.Update();
        EXPECT_EQ(Take(), "") << "frame " << frame;
        EXPECT_EQ(world.IsFinished(), frame == 26) << "frame " << frame;
        EXPECT_EQ(world.GetFade()->GetCounter(), frame) << "frame " << frame;
    }
    world.Draw();
    EXPECT_EQ(Take(), "d0 d1 ");
    EXPECT_TRUE(world.IsFinished());
    EXPECT_EQ(world.GetExitCode(), Tolm::NameKey("Clear"));
}

TEST_F(WorldTaskTest, ALaterExitReplacesTheCodeAndRestartsTheFade) {
    Add(0);
    world.Exit(Tolm::NameKey("Exit"));
    // Twenty updates leave the first fade unfinished. Had the second Exit kept its counter, the
    // world would finish at the sixth update of the next loop instead of the twenty-sixth.
    for (int frame = 0; frame < 20; ++frame) {
        world.Update();
    }
    world.Exit(Tolm::NameKey("GameOver"));
    EXPECT_EQ(world.GetExitCode(), Tolm::NameKey("GameOver"));
    for (int frame = 1; frame <= 25; ++frame) {
        world.Update();
        EXPECT_FALSE(world.IsFinished()) << "frame " << frame;
    }
    world.Update();
    EXPECT_TRUE(world.IsFinished());
}

}  // namespace
