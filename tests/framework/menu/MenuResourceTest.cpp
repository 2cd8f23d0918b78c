// A menu file through a resource manager alone: its sprite frame, its effect and music reach the manager's services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/effect/EffectResource.h"
#include "framework/menu/Menu.h"
#include "framework/menu/MenuResource.h"
#include "framework/resource/ResourceManager.h"
#include "support/TempDir.h"
#include "tests/framework/menu/MenuTestKit.h"
#include "tests/framework/spriteframe/SpriteFrameFakeHosts.h"

namespace {

using Lines = std::vector<std::string>;

// Loads a menu through a ResourceManager and follows its parts from file to services and back. The
// XML names a sprite frame, an effect and music, so getting the menu resource loads the first two
// as resources of their own, while the music reaches the environment only when the menu starts.
// Two frames pass before the Decide key is sent, which fires the effect and the notify of the
// Start object. The menu must be gone before its resource is released, after which the counts must
// be back at zero.
TEST(MenuResource, MenuRunsWithOnlyAResourceManager) {
    testsupport::TempDir dir;
    std::string spark = dir / "Spark.xml";
    std::string frame = dir / "Frame.xml";
    testsupport::WriteFileBytes(spark, "<Effect End=\"2\" />");
    testsupport::WriteFileBytes(frame,
                                "<Bone><Bone Name=\"Start\" Size=\"16,16\" Pos=\"200,100\" />"
                                "<Bone Name=\"Quit\" Size=\"16,16\" Pos=\"200,300\" />"
                                "<Bone Name=\"Cursor\" Size=\"16,16\" /></Bone>");
    testsupport::WriteFileBytes(
        dir / "Title.xml",
        "<Sprite><File Path=\"" + frame + "\" /></Sprite><Effect><File Path=\"" + spark +
            "\" /></Effect><Menu Root=\"Title\"><InitAction><PlayBGM Path=\"Title.ogg\" Param=\"0.5\" />"
            "</InitAction><CloseAction><StopBGM /></CloseAction></Menu><Layer><Layer Name=\"Title\" Sprite=\"" +
            frame +
            "\" Root=\"Start\"><Cursor Bone=\"Cursor\" /><Object Bone=\"Start\" Down=\"Quit\"><KeyEvent "
            "Type=\"Decide\"><Effect Name=\"Spark\" /><Notify Name=\"Start\" /></KeyEvent></Object><Object "
            "Bone=\"Quit\" Up=\"Start\" /></Layer></Layer>");
    ResourceManager resources;
    menutest::ScriptedEnvironment env;
    sftest::FakeEffectHost effects;
    ResourceServices services = menutest::MenuServices(env);
    services.effectHost = &effects;
    resources.SetServices(services);

    MenuResource* title = GetMenuResource(resources, (dir / "Title.xml").c_str());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(resources.Count(ResourceType::SpriteFrame), 1u);
    EXPECT_EQ(resources.Count(ResourceType::Effect), 1u);
    {
        // The inner scope ends the menu, and with it runs the close action, while title still
        // holds the data the menu points to.
        menutest::RecordingListener listener;
        Menu menu(&listener);
        menu.Start(title->Get());
        // InitAction runs inside Start, before the first Update. Param 0.5 is logged as a
        // percentage, hence 50.
        EXPECT_EQ(env.log, (Lines{"bgm:Title.ogg:50"}));
        ASSERT_NE(menu.GetTopLayer(), nullptr);
        for (int i = 0; i < 2; ++i) {
            menu.Update();
            env.Next();
        }
        // Drops what opening the layer reported, so the next Take holds only the key's result.
        listener.Take();
        env.menuKeys[0] = false;
        menu.Update();
        EXPECT_EQ(listener.Take(), (Lines{"object notify Start Start 0"}));
        ASSERT_EQ(effects.created, 1);
        // The effect is found by the file name without folder or extension, and the host must have
        // been given that same loaded file.
        EXPECT_EQ(effects.live.front()->file,
                  static_cast<EffectResource*>(resources.Find(ResourceType::Effect, "Spark"))->Get());
        EXPECT_FLOAT_EQ(effects.live.front()->matrix.GetTranslation().y, 100.0f);  // at the Start bone
    }
    EXPECT_EQ(env.log.back(), "stopbgm");
    // The menu resource holds the sprite frame and the effect, so this one Release must free all
    // three.
    title->Release();
    EXPECT_EQ(resources.Count(ResourceType::Menu), 0u);
    EXPECT_EQ(resources.Count(ResourceType::SpriteFrame), 0u);
    EXPECT_EQ(resources.Count(ResourceType::Effect), 0u);
}

}  // namespace
