// The game root without the engine: first scene, frames, quit, crash folder, teardown order.
#include "framework/app/GameRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/resource/ResourceManager.h"
#include "framework/scene/Scene.h"

namespace {

// The callbacks, scene and payload append here in call order, and the tests compare the whole
// vector, so an extra, missing or swapped event fails. It outlives each root, which is why SetUp
// clears it.
std::vector<std::string> g_events;

struct Payload {
    ~Payload() { g_events.push_back("payload freed"); }
    bool Load(const char*) { return true; }
};
using HeldRes = ResourceTemplate<Payload, ResourceType::Map>;

// Holds a resource it releases when deleted, and quits when told.
class HoldingScene : public Scene {
public:
    HoldingScene() : Scene("Holding") {
        // Dereferences the root unchecked, so a scene can be built only while a root is reachable
        // through GetGameRoot().
        resource_ = GetGameRoot()->GetResourceManager()->GetResource<HeldRes>("Data/Map/Map01.ndx");
    }
    ~HoldingScene() override {
        // Logged before the release below, so a payload freed by that release shows up after the
        // scene in the log.
        g_events.push_back("scene deleted");
        // The resource manager is still there at shutdown.
        resource_->Release();
    }
    void Enter(Scene*) override { g_events.push_back("enter"); }
    void Update() override {
        g_events.push_back("update");
        if (quitNow) {
            Quit();
        }
    }
    void DumpCrash(const char* folder) override { g_events.push_back(std::string("dump ") + folder); }

    // Static, because the tests never hold the scene the factory makes. It would carry over to the
    // next test if SetUp did not reset it.
    static inline bool quitNow = false;

private:
    HeldRes* resource_ = nullptr;
};

Scene* MakeHolding() {
    return new HoldingScene;
}

// The save data's type lives above the framework; the root only passes it on.
char g_saveSlot;
SaveData* LoadSave() {
    g_events.push_back("save loaded");
    // The address serves only as an identity to compare; nothing here reads through it.
    return reinterpret_cast<SaveData*>(&g_saveSlot);
}
void DeleteSave(SaveData* data) {
    g_events.push_back(data == reinterpret_cast<SaveData*>(&g_saveSlot) ? "save deleted" : "wrong save");
}

class GameRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        HoldingScene::quitNow = false;
    }
    // Also runs after tests that destroyed the root themselves, so it relies on a repeated destroy
    // being harmless.
    void TearDown() override { DestroyGameRoot(); }
};

}  // namespace

TEST_F(GameRootTest, FirstSceneWaitsForTheFirstFrameAndQuitEndsCleanly) {
    EXPECT_EQ(GetGameRoot(), nullptr);
    CreateGameRoot({MakeHolding});
    GameRoot* root = GetGameRoot();
    ASSERT_NE(root, nullptr);
    CreateGameRoot({MakeHolding});  // a second call does nothing
    EXPECT_EQ(GetGameRoot(), root);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(root->GetSceneManager()->GetCurrent(), nullptr);

    root->Frame();
    root->Frame();
    // Two frames give one "enter" and two "update": the scene is entered in the first frame and
    // updated in that same frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter", "update", "update"}));
    EXPECT_FALSE(root->IsQuitRequested());

    root->DumpCrash("Crash/2026_12_19_00_00_00");
    HoldingScene::quitNow = true;
    // The quitting frame still finishes its update, which is the third "update" in the log below.
    root->Frame();
    EXPECT_TRUE(root->IsQuitRequested());

    DestroyGameRoot();
    EXPECT_EQ(GetGameRoot(), nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter", "update", "update", "dump Crash/2026_12_19_00_00_00",
                                                  "update", "scene deleted", "payload freed"}));
    DestroyGameRoot();  // harmless twice
}

TEST_F(GameRootTest, SaveDataLivesFromBeforeTheFirstSceneToAfterTheLast) {
    CreateGameRoot({MakeHolding, LoadSave, DeleteSave});
    EXPECT_EQ(GetGameRoot()->GetSaveData(), reinterpret_cast<SaveData*>(&g_saveSlot));
    GetGameRoot()->Frame();
    DestroyGameRoot();
    // The save goes last, so a scene's destructor could still use it.
    EXPECT_EQ(g_events, (std::vector<std::string>{"save loaded", "enter", "update", "scene deleted", "payload freed",
                                                  "save deleted"}));
}

TEST_F(GameRootTest, WithoutAFactoryAnEmptySceneRuns) {
    CreateGameRoot();
    GetGameRoot()->Frame();
    Scene* current = GetGameRoot()->GetSceneManager()->GetCurrent();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetName(), Tolm::NameKey("Empty"));
}
