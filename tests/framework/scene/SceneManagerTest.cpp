// The scene switch order with spy scenes: clears, enter, delete, update, quit.
#include "framework/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/scene/Scene.h"

namespace {

using Events = std::vector<std::string>;

// Drives SceneManager with scenes and a switch listener that append a line of text per call to one
// event list, which is then compared whole, so a missing, extra or misplaced call fails the test.
// SetNext and Change only queue a scene; the next manager update runs the clears, enters the new
// scene, deletes the old one and updates the new one. Scenes are made with new and handed over,
// and the manager deletes them. The fixture's list outlives the manager local to a test, which
// matters because scene destructors still write to it.
class SpyScene : public Scene {
public:
    SpyScene(const char* name, Events* events) : Scene(name), events_(events) {}
    // The base part is destroyed after this body, so the name can still be read here.
    ~SpyScene() override { events_->push_back("destroy " + GetName().ToString()); }
    void Enter(Scene* previous) override {
        // The previous scene is still whole here.
        events_->push_back("enter " + GetName().ToString() + " from " +
                           (previous ? previous->GetName().ToString() : "-"));
        if (onEnter) {
            onEnter();
        }
    }
    void Update() override {
        // Recorded before the callback runs, so whatever the callback records comes after it in
        // the list.
        events_->push_back("update " + GetName().ToString());
        if (onUpdate) {
            auto run = std::move(onUpdate);  // once
            run();
        }
    }
    void DumpCrash(const char* folder) override { events_->push_back("dump " + GetName().ToString() + " " + folder); }

    // Run from Enter after the event is recorded. Unlike the update callback it stays set, so it
    // would run again if the scene were entered again.
    std::function<void()> onEnter;
    std::function<void()> onUpdate;

private:
    Events* events_;
};

class SpyClears : public SceneSwitchListener {
public:
    explicit SpyClears(Events* events) : events_(events) {}
    void DeleteSoundEffects() override { events_->push_back("delete sound effects"); }
    void ClearEffects() override { events_->push_back("clear effects"); }

private:
    Events* events_;
};

class SceneManagerTest : public ::testing::Test {
protected:
    SpyScene* Make(const char* name) { return new SpyScene(name, &events_); }

    Events events_;
    SpyClears clears_{&events_};
};

}  // namespace

TEST_F(SceneManagerTest, FirstSceneEntersAtTheFirstUpdate) {
    SceneManager manager(&clears_);
    SpyScene* first = Make("Opening");
    manager.SetNext(first);
    // The scene learns its manager when it is queued, before it is entered. Its Change and Quit
    // need that link.
    EXPECT_EQ(first->GetManager(), &manager);
    EXPECT_TRUE(events_.empty());  // queued only
    manager.Update();
    EXPECT_EQ(events_, (Events{"delete sound effects", "clear effects", "enter Opening from -", "update Opening"}));
    EXPECT_EQ(manager.GetCurrent(), first);
    EXPECT_EQ(manager.GetPending(), nullptr);
    events_.clear();
    manager.Update();  // nothing pending: no clears
    EXPECT_EQ(events_, (Events{"update Opening"}));
}

TEST_F(SceneManagerTest, ChangeFinishesTheFrameThenSwitchesInOrder) {
    SceneManager manager(&clears_);
    SpyScene* title = Make("Title");
    manager.SetNext(title);
    manager.Update();
    events_.clear();

    title->onUpdate = [&] {
        // Change returns with Title still current, so the rest of its update runs. Title is
        // destroyed only in the next manager update, after Select has entered, which lets Enter
        // read the previous scene.
        title->Change(Make("Select"));
        events_.push_back("title update goes on");
    };
    manager.Update();
    EXPECT_EQ(events_, (Events{"update Title", "title update goes on"}));
    events_.clear();
    manager.Update();
    EXPECT_EQ(events_, (Events{"delete sound effects", "clear effects", "enter Select from Title", "destroy Title",
                               "update Select"}));
}

TEST_F(SceneManagerTest, AReplacedPendingSceneIsDeletedWithoutEntering) {
    SceneManager manager(&clears_);
    manager.SetNext(Make("First"));
    manager.SetNext(Make("Second"));
    // The second SetNext deletes First on the spot. No switch has happened yet, so neither clear
    // is recorded.
    EXPECT_EQ(events_, (Events{"destroy First"}));
    events_.clear();
    manager.Update();
    EXPECT_EQ(events_, (Events{"delete sound effects", "clear effects", "enter Second from -", "update Second"}));
}

TEST_F(SceneManagerTest, ChangeDuringEnterWaitsForTheNextFrame) {
    SceneManager manager(&clears_);
    SpyScene* a = Make("A");
    // B is queued while the switch to A is still under way. A manager that emptied its pending
    // slot only after Enter would lose B here.
    a->onEnter = [&] { a->Change(Make("B")); };
    manager.SetNext(a);
    manager.Update();
    // A still gets its update in the frame in which it entered, although B is already waiting.
    EXPECT_EQ(events_, (Events{"delete sound effects", "clear effects", "enter A from -", "update A"}));
    ASSERT_NE(manager.GetPending(), nullptr);
    events_.clear();
    manager.Update();
    EXPECT_EQ(events_, (Events{"delete sound effects", "clear effects", "enter B from A", "destroy A", "update B"}));
}

TEST_F(SceneManagerTest, QuitWithoutPendingLeavesNoScene) {
    SceneManager manager(&clears_);
    SpyScene* title = Make("Title");
    manager.SetNext(title);
    manager.Update();
    // Quit only sets the request during this update. The next one switches to no scene: the clears
    // run and Title is destroyed, with nothing to enter or update.
    title->onUpdate = [&] { title->Quit(); };
    manager.Update();
    EXPECT_TRUE(manager.IsQuitRequested());
    events_.clear();
    manager.Update();
    EXPECT_EQ(events_, (Events{"delete sound effects", "clear effects", "destroy Title"}));
    EXPECT_EQ(manager.GetCurrent(), nullptr);
}

TEST_F(SceneManagerTest, DestructionDeletesCurrentThenPending) {
    {
        // The inner block ends the manager's life before the check, and the list is cleared inside
        // it, so only the destructor's events remain.
        SceneManager manager(&clears_);
        manager.SetNext(Make("Current"));
        manager.Update();
        manager.SetNext(Make("Pending"));
        events_.clear();
    }
    // The manager itself clears nothing: the game root does that first.
    EXPECT_EQ(events_, (Events{"destroy Current", "destroy Pending"}));
}

TEST_F(SceneManagerTest, CrashFolderGoesToTheCurrentSceneOnly) {
    SceneManager manager(&clears_);
    manager.DumpCrash("Crash/x");  // nothing current yet
    manager.SetNext(Make("World"));
    manager.DumpCrash("Crash/x");  // pending is not offered
    // One check covers both earlier calls: with no current scene, a crash dump reaches nobody.
    EXPECT_TRUE(events_.empty());
    manager.Update();
    events_.clear();
    manager.DumpCrash("Crash/2026_01_01_00_00_00");
    EXPECT_EQ(events_, (Events{"dump World Crash/2026_01_01_00_00_00"}));
}

TEST_F(SceneManagerTest, SceneWithoutManagerFreesWhatItWouldQueue) {
    // Declared outside the block because both scenes write to it while they are destroyed.
    Events events;
    {
        SpyScene loose("Loose", &events);
        // No manager can take the new scene over, so Change deletes it at once and it does not
        // leak. That is why Next is destroyed before Loose.
        loose.Change(new SpyScene("Next", &events));
        loose.Quit();
    }
    EXPECT_EQ(events, (Events{"destroy Next", "destroy Loose"}));
}

TEST_F(SceneManagerTest, ChangingToTheRunningSceneEntersItAgainAndKeepsIt) {
    SceneManager manager(&clears_);
    SpyScene* title = Make("Title");
    manager.SetNext(title);
    manager.Update();
    events_.clear();

    // The callback runs once, so the second update below performs the switch without queuing Title
    // again.
    title->onUpdate = [&] { title->Change(title); };
    manager.Update();
    manager.Update();
    // Title is entered with no previous scene and no destroy event follows. Deleting the old scene
    // as in a normal switch would destroy the one just entered.
    EXPECT_EQ(events_,
              (Events{"update Title", "delete sound effects", "clear effects", "enter Title from -", "update Title"}));
    EXPECT_EQ(manager.GetCurrent(), title);
    events_.clear();
    // Still whole: a later switch deletes it once.
    title->Change(Make("Select"));
    manager.Update();
    EXPECT_EQ(events_, (Events{"delete sound effects", "clear effects", "enter Select from Title", "destroy Title",
                               "update Select"}));
}
