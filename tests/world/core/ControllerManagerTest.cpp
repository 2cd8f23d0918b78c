// The controller task: one controller held, polled once per update, replaced whole.
#include <gtest/gtest.h>

#include "framework/controller/Controller.h"
#include "framework/controller/ManualController.h"
#include "world/core/ControllerManager.h"
#include "world/core/World.h"

namespace {

// Reports through pointers into the test, so both targets must outlive it. The test declares them
// after the manager, which means they are destroyed first: this controller has to be replaced
// before the test ends, or its destructor would write to a dead flag.
class CountingController : public Controller {
public:
    CountingController(int* polls, bool* deleted) : polls_(polls), deleted_(deleted) {}
    ~CountingController() override { *deleted_ = true; }
    void Poll() override { ++*polls_; }

private:
    int* polls_;
    bool* deleted_;
};

TEST(ControllerManager, PollsItsControllerAndDeletesTheOneItReplaces) {
    World world{WorldContext()};
    ControllerManager manager(&world);
    EXPECT_EQ(manager.GetTaskId(), kTaskController);
    EXPECT_EQ(manager.GetController(), nullptr);
    manager.Update();  // nothing to poll

    int polls = 0;
    bool deleted = false;
    manager.SetController(std::make_unique<CountingController>(&polls, &deleted));
    manager.Update();
    manager.Update();
    EXPECT_EQ(polls, 2);
    // Replacing the controller must destroy the old one at once, since the flag is read right
    // after this call.
    manager.CreateManualController();
    EXPECT_TRUE(deleted);
    Controller* first = manager.GetController();
    EXPECT_NE(dynamic_cast<ManualController*>(first), nullptr);
    manager.CreateManualController();
    EXPECT_NE(manager.GetController(), nullptr);
    EXPECT_FALSE(manager.BlocksLaterTasks());
}

}  // namespace
