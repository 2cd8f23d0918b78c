// The engine window inside a running engine: drops, wheel while inactive, cursor clip, Alt+Enter, quit.
#include "engine/system/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/DeviceResetListener.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/InputManager.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "platform/graphics/null.h"
#include "support/TempDir.h"

namespace {

using Tolm::System;
using Tolm::Window;

// Drives the engine's window by pushing made-up SDL events and looking at its state after Update
// has handled them. The fixture starts a full engine, because the effects reach beyond the window:
// the wheel arrives at the input manager and Alt+Enter resets the graphics device. Events pushed
// before one Update are handled in that order within the same frame, and several tests depend on
// it. Grabbed and SdlFullScreen ask SDL itself, so they show what was really applied and not just
// what the engine has noted.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousLog_ = Tolm::GetLogPath();
        Tolm::SetLogPath((dir_ / "Log.txt").c_str());
        platform::UseRecordingBackend(true);
        Tolm::WindowDesc desc;
        desc.title = "window";
        desc.width = 1024.0f;
        desc.height = 768.0f;
        ASSERT_TRUE(System::Create(&desc));
        window_ = System::GetWindow();
    }
    void TearDown() override {
        System::Destroy();
        platform::UseRecordingBackend(false);
        Tolm::SetLogPath(previousLog_.c_str());
    }

    static void Push(const SDL_Event& e) {
        // SDL_PushEvent takes a pointer to a non-const event and copies it into the queue, so a
        // local is enough.
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
    }
    static void PushWindowEvent(Uint8 event) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }
    static void PushDrop(Uint32 type, const char* file = nullptr) {
        SDL_Event e;
        SDL_zero(e);
        e.type = type;
        // The receiver of a drop event frees the name with SDL_free, so it must come from SDL's
        // allocator and not be the caller's literal. The begin and complete events carry no name.
        e.drop.file = file ? SDL_strdup(file) : nullptr;
        Push(e);
    }
    static void PushWheel(int y) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        Push(e);
    }
    static void PushAltEnter(bool repeat) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_KEYDOWN;
        // Only the scancode, the modifiers and the repeat flag are filled in; the key symbol stays
        // zero.
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        e.key.keysym.mod = KMOD_LALT;
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }
    bool Grabbed() const {
        auto* sdl = static_cast<SDL_Window*>(platform::SdlWindowOf(window_->GetHandle()));
        return (SDL_GetWindowFlags(sdl) & SDL_WINDOW_INPUT_GRABBED) != 0;
    }
    bool SdlFullScreen() const {
        auto* sdl = static_cast<SDL_Window*>(platform::SdlWindowOf(window_->GetHandle()));
        // This flag is made of more than one bit and contains the plain full-screen bit. Comparing
        // with the whole mask keeps that other mode from counting.
        return (SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    testsupport::TempDir dir_;
    std::string previousLog_;
    // Belongs to the engine and is valid only until System::Destroy.
    Window* window_ = nullptr;
};

TEST_F(WindowTest, DropKeepsOnlyItsFirstFile) {
    EXPECT_EQ(window_->GetDroppedPath(), "");
    PushDrop(SDL_DROPBEGIN);
    PushDrop(SDL_DROPFILE, "/tmp/first.ndx");
    PushDrop(SDL_DROPFILE, "/tmp/second.ndx");
    PushDrop(SDL_DROPCOMPLETE);
    // All four events are handled in this one frame, so the second file arrives after the first
    // and still must not replace it.
    ASSERT_TRUE(System::Update());
    EXPECT_EQ(window_->GetDroppedPath(), "/tmp/first.ndx");
    // The next drop replaces it.
    PushDrop(SDL_DROPBEGIN);
    PushDrop(SDL_DROPFILE, "/tmp/third.ndx");
    PushDrop(SDL_DROPCOMPLETE);
    ASSERT_TRUE(System::Update());
    EXPECT_EQ(window_->GetDroppedPath(), "/tmp/third.ndx");
}

TEST_F(WindowTest, WheelWhileInactiveIsIgnored) {
    Tolm::Mouse* mouse = System::GetInputManager()->GetMouse();
    // Queued ahead of the wheel, so the window is already inactive when the wheel step is reached.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWheel(1);
    ASSERT_TRUE(System::Update());
    EXPECT_FALSE(window_->IsActive());
    EXPECT_EQ(mouse->GetWheel(), 0);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWheel(-1);
    ASSERT_TRUE(System::Update());
    EXPECT_TRUE(window_->IsActive());
    // Exactly -1 also shows that the step made while inactive was dropped and not saved for later.
    EXPECT_EQ(mouse->GetWheel(), -1);
}

TEST_F(WindowTest, ClipFollowsTheFlagAndTheActivation) {
    // The engine's start has already placed its window, unlike the bare window in the next test.
    ASSERT_TRUE(window_->IsPlaced());
    EXPECT_FALSE(Grabbed());
    window_->SetClipCursor(true);  // placed: applied at once
    EXPECT_TRUE(Grabbed());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(System::Update());
    EXPECT_FALSE(Grabbed());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(System::Update());
    EXPECT_TRUE(Grabbed());
    window_->Close();
    EXPECT_FALSE(Grabbed());
    // Close lets the pointer go but keeps the setting: the wish to clip and the grab in force are
    // two separate states.
    EXPECT_TRUE(window_->IsClipCursor());
}

TEST_F(WindowTest, ClipSetBeforePlacementWaitsForIt) {
    // A second window beside the engine's own. It is only created, not placed, which the engine's
    // start does for its window.
    Window window;
    Tolm::WindowDesc desc;
    desc.width = 320.0f;
    desc.height = 240.0f;
    ASSERT_TRUE(window.Create(desc));
    auto* sdl = static_cast<SDL_Window*>(platform::SdlWindowOf(window.GetHandle()));
    window.SetClipCursor(true);
    // The wish is only noted for now; Place below has to carry it out.
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & SDL_WINDOW_INPUT_GRABBED, 0u);
    window.Place();
    EXPECT_NE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_INPUT_GRABBED, 0u);
    window.Close();
    // The SDL window is still queried here, so Close must release the grab without destroying that
    // window.
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & SDL_WINDOW_INPUT_GRABBED, 0u);
}

// Notes, at each reset, whether the window was shown full screen then.
struct ResetProbe : Tolm::DeviceResetListener {
    explicit ResetProbe(const Window* w) : window(w) {}
    // Called once for each device reset, while the old device is going away, so the list gets one
    // entry per reset in order.
    void OnDeviceLost() override {
        auto* sdl = static_cast<SDL_Window*>(platform::SdlWindowOf(window->GetHandle()));
        shownFullScreen.push_back((SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                                  SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    const Window* window;
    std::vector<bool> shownFullScreen;
};

TEST_F(WindowTest, AltEnterTogglesOncePerPressAroundTheDeviceReset) {
    // The toggle below needs a full-screen mode on the device, so nothing after this makes sense
    // without one.
    ASSERT_TRUE(System::GetGraphics()->HasFullScreenMode());
    ResetProbe probe(window_);
    System::GetGraphics()->AddResetListener(&probe);
    EXPECT_FALSE(window_->IsFullScreen());

    PushAltEnter(false);
    PushAltEnter(true);  // held: the key repeats, the mode stays
    // Both key events fall into this frame. If the repeat counted as a press, the second toggle
    // would put the window back and the next check would fail.
    ASSERT_TRUE(System::Update());
    EXPECT_TRUE(window_->IsFullScreen());
    EXPECT_TRUE(SdlFullScreen());
    // A frame without new key events must leave the mode alone.
    ASSERT_TRUE(System::Update());
    EXPECT_TRUE(window_->IsFullScreen());

    PushAltEnter(false);
    ASSERT_TRUE(System::Update());
    EXPECT_FALSE(window_->IsFullScreen());
    EXPECT_FALSE(SdlFullScreen());
    // Into full screen the window is placed before the device resets; out of
    // it the device resets first, so both resets see a full-screen window.
    EXPECT_EQ(probe.shownFullScreen, (std::vector<bool>{true, true}));
    // The probe is a local, so it has to leave the list before it dies; the graphics object lives
    // on until TearDown.
    System::GetGraphics()->RemoveResetListener(&probe);
}

// A closed window stays closed: whoever pumps next (the main loop after a modal dialog saw
// the close) ends too.
TEST_F(WindowTest, CloseEndsTheLoopForGood) {
    // Shows that the loop runs before the event, so the false below comes from the close.
    ASSERT_TRUE(System::Update());
    EXPECT_FALSE(window_->IsClosed());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(System::Update());
    EXPECT_TRUE(window_->IsClosed());
    // No new event is queued here: the answer comes from remembered state and not from the event
    // itself.
    EXPECT_FALSE(System::Update());
    EXPECT_FALSE(System::Update());
}

TEST_F(WindowTest, QuitEndsTheLoopForGood) {
    ASSERT_TRUE(System::Update());
    SDL_Event quit;
    SDL_zero(quit);
    // SDL's request to end the whole application, which names no window, so it takes another way
    // in than the close event above.
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(System::Update());
    // The quit event was used up by the call before, yet the answer must stay false.
    EXPECT_FALSE(System::Update());
}

}  // namespace
