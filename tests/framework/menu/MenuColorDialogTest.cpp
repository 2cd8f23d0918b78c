// The colour dialog: starts on the given colour, keys and the mouse change it, custom colours stay for the run.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <SDL.h>

#include "engine/system/System.h"
#include "framework/app/EngineOnRecording.h"
#include "framework/menu/MenuColorDialog.h"
#include "support/TempDir.h"
#include "tests/framework/menu/MenuTestKit.h"

namespace {

using Tolm::Color;

// Runs the steps one per dialog frame; past the last one the window closes.
class DialogScript {
public:
    explicit DialogScript(menutest::ScriptedEnvironment& env) : env_(env) {}
    std::vector<std::function<void(menutest::ScriptedEnvironment&)>> steps;
    bool Pump() {
        env_.Next();
        if (frame_ >= steps.size()) {
            return false;
        }
        steps[frame_++](env_);
        return true;
    }

private:
    menutest::ScriptedEnvironment& env_;
    size_t frame_ = 0;
};

TEST(MenuColorDialog, KeysChangeTheChannelsFromTheStartColour) {
    menutest::ScriptedEnvironment env;
    DialogScript script(env);
    auto right = [](menutest::ScriptedEnvironment& e) { e.Press(2); };
    auto down = [](menutest::ScriptedEnvironment& e) { e.Press(3); };
    auto left = [](menutest::ScriptedEnvironment& e) { e.Press(0); };
    auto ok = [](menutest::ScriptedEnvironment& e) { e.menuKeys[0] = false; };
    script.steps = {right, right, down, left, down, down, right, ok};
    MenuColorDialog dialog(env, [&script] { return script.Pump(); });
    Color chosen;
    ASSERT_TRUE(dialog.Pick(Color::FromRGBA(254, 0, 9, 40), &chosen));
    EXPECT_EQ(chosen, Color::FromRGBA(255, 0, 9, 255));  // red held at 255, green at 0, then red again
}

TEST(MenuColorDialog, CancelAndClosedWindowChangeNothing) {
    menutest::ScriptedEnvironment env;
    DialogScript script(env);
    script.steps = {[](menutest::ScriptedEnvironment& e) { e.Press(2); },
                    [](menutest::ScriptedEnvironment& e) { e.menuKeys[1] = false; }};
    MenuColorDialog dialog(env, [&script] { return script.Pump(); });
    Color chosen = Color::FromRGBA(1, 2, 3, 4);
    EXPECT_FALSE(dialog.Pick(Color::FromRGBA(10, 20, 30), &chosen));
    EXPECT_EQ(chosen, Color::FromRGBA(1, 2, 3, 4));
    EXPECT_FALSE(dialog.Pick(Color::FromRGBA(10, 20, 30), &chosen));  // no steps left: closed
}

TEST(MenuColorDialog, MouseSetsBarsAndCustomColoursStay) {
    menutest::ScriptedEnvironment env;
    auto at = [](float x, float y, int button, bool down) {
        return [=](menutest::ScriptedEnvironment& e) {
            e.mouseX = x;
            e.mouseY = y;
            e.buttons[button] = down;
        };
    };
    DialogScript first(env);
    // The green bar (the second, y 308..324) at its right end, kept in custom slot 2 by a
    // right click on that swatch.
    first.steps = {at(672, 310, 0, true), at(672, 310, 0, false), at(395, 380, 1, true),
                   [](menutest::ScriptedEnvironment& e) {
                       e.buttons[1] = false;
                       e.menuKeys[1] = false;
                   }};
    DialogScript* current = &first;
    MenuColorDialog dialog(env, [&current] { return current->Pump(); });
    Color chosen;
    EXPECT_FALSE(dialog.Pick(Color::FromRGBA(0, 0, 0), &chosen));
    EXPECT_EQ(dialog.GetChannel(), 1);
    EXPECT_EQ(dialog.GetCustomColor(2), Color::FromRGBA(0, 255, 0));
    EXPECT_EQ(dialog.GetCustomColor(0), Tolm::kColorBlack);

    // Opened again, a left click on that swatch takes its colour.
    DialogScript second(env);
    second.steps = {at(395, 380, 0, true), [](menutest::ScriptedEnvironment& e) { e.menuKeys[0] = false; }};
    current = &second;
    ASSERT_TRUE(dialog.Pick(Color::FromRGBA(9, 9, 9), &chosen));
    EXPECT_EQ(chosen, Color::FromRGBA(0, 255, 0));
}

// The dialog runs the engine's own frames: a window closed while it is open cancels it, and
// the game's loop still sees the close and ends.
TEST(MenuColorDialog, ClosingTheWindowWhileOpenStillQuitsTheGame) {
    testsupport::TempDir dir;
    ASSERT_TRUE(frameworktest::StartEngine(dir / "Log.txt"));
    ASSERT_TRUE(Tolm::System::Update());
    menutest::ScriptedEnvironment env;
    MenuColorDialog dialog(env);
    SDL_Event close;
    SDL_zero(close);
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    Color chosen = Color::FromRGBA(1, 2, 3, 4);
    EXPECT_FALSE(dialog.Pick(Color::FromRGBA(10, 20, 30), &chosen));
    EXPECT_EQ(chosen, Color::FromRGBA(1, 2, 3, 4));
    EXPECT_FALSE(Tolm::System::Update());  // the main loop's next frame
    frameworktest::StopEngine();
}

}  // namespace
