// Window creation, placement, message pump and the Alt+Enter / Print Screen keys.
#include "engine/system/Window.h"

#include "engine/core/FilePath.h"
#include "engine/core/ShiftJis.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/InputManager.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/Texts.h"

namespace Tolm {

namespace {

// Creates the native window, places it and turns its events into engine actions. Create makes the
// handle, and Place then puts the window on screen and marks it active. Update pumps the events
// first; the key handlers only set flags, which Update carries out after the pump has returned.
// The active state decides whether the pump waits and whether the cursor may be clipped.
constexpr size_t kPathLimit = 255;

// The program's icon and cursor resources, as the image files that stand for them.
const char* ArtPath(int resource) {
    switch (resource) {
        case 100:
        case 101:
            return "Data/Icon.png";
        case 102:
            return "Data/Cursor.png";
        default:
            return nullptr;
    }
}

}  // namespace

// The native window goes before the video system it was made with, and VideoQuit runs only if
// VideoInit succeeded.
Window::~Window() {
    platform::DestroyNativeWindow(handle_);
    if (videoStarted_) {
        platform::VideoQuit();
    }
}

bool Window::Create(const WindowDesc& desc) {
    WriteLog("%s", text::WindowCreateBegin);
    const char* title = desc.title ? desc.title : "";
    // Keeps at most 255 bytes without splitting a two-byte character; a null title counts as
    // empty.
    title_.assign(title, SjisSafeCut(title, std::char_traits<char>::length(title), kPathLimit));
    width_ = desc.width;
    height_ = desc.height;
    fullScreen_ = desc.fullScreen;
    videoStarted_ = platform::VideoInit();
    if (videoStarted_) {
        handle_ = platform::CreateNativeWindow(SjisToUtf8(title_), static_cast<int>(width_), static_cast<int>(height_),
                                               fullScreen_);
    }
    // Catches both failures: without video no window was asked for.
    if (handle_ == nullptr) {
        WriteLog("%s", text::WindowCreateFailed);
        return false;
    }
    // Missing art is logged only; the window is still created successfully.
    LoadArt(desc);
    WriteLog("%s", text::WindowCreateDone);
    WriteLog("%s", text::Dash40Level1);
    return true;
}

void Window::LoadArt(const WindowDesc& desc) {
    // The large and the small icon are one image here: the desktop scales it.
    const char* icon = ArtPath(desc.icon != 0 ? desc.icon : desc.smallIcon);
    if (icon != nullptr && !platform::SetWindowIcon(handle_, NativePath(icon).c_str())) {
        WriteLog(text::WindowIconFailed, icon);
    }
    const char* cursor = ArtPath(desc.cursor);
    if (cursor != nullptr && !platform::SetWindowCursor(handle_, NativePath(cursor).c_str())) {
        WriteLog(text::WindowCursorFailed, cursor);
    }
}

void Window::Place() {
    if (handle_ == nullptr) {
        return;
    }
    platform::PlaceNativeWindow(handle_, fullScreen_, static_cast<int>(width_), static_cast<int>(height_));
    // Showing the window activates it; a headless window never gets focus
    // and counts as active, or the pump would wait for ever.
    active_ = true;
    // Before this, SetClipCursor only remembers the wish; ApplyClip below carries it out.
    placed_ = true;
    ApplyClip();
}

bool Window::Update() {
    if (!PumpMessages()) {
        return false;
    }
    // Several key presses within one pump still make one toggle, as the request is a flag and not
    // a count.
    if (toggleRequested_) {
        toggleRequested_ = false;
        ToggleFullScreen();
    }
    if (snapshotRequested_) {
        snapshotRequested_ = false;
        if (Graphics* graphics = System::GetGraphics()) {
            graphics->SaveSnapshot(nullptr);
        }
    }
    return true;
}

bool Window::PumpMessages() {
    if (closed_) {
        return false;
    }
    for (;;) {
        // Worked out anew on each pass, because OnActivate can change active_. An active or
        // headless window makes one pass without waiting; an inactive one keeps waiting until it
        // is activated or the pump stops.
        bool wait = !active_ && !platform::VideoIsHeadless();
        platform::PumpResult r = platform::PumpEvents(handle_, wait, *this);
        if (r != platform::PumpResult::Continue) {
            // Only Quit marks the window closed for good, so that later calls return false at
            // once. Another stopping result fails this call alone.
            closed_ = r == platform::PumpResult::Quit;
            return false;
        }
        if (!wait) {
            return true;
        }
        // Inactive: the game stands still until the window is in front again.
        if (active_) {
            return true;
        }
    }
}

void Window::SetClipCursor(bool clip) {
    if (clip == clipCursor_) {
        return;
    }
    clipCursor_ = clip;
    if (placed_) {
        ApplyClip();
    }
}

void Window::ApplyClip() {
    // The cursor is held only while clipping is wanted and the window is active; otherwise the
    // call releases it.
    platform::ClipCursor(handle_, clipCursor_ && active_);
}

void Window::ToggleFullScreen() {
    Graphics* graphics = System::GetGraphics();
    if (graphics == nullptr || !graphics->HasFullScreenMode()) {
        return;
    }
    // The two directions mirror each other: the window is placed before the graphics reset on
    // entering full screen, and after it on leaving.
    if (!fullScreen_) {
        fullScreen_ = true;
        Place();
        graphics->Reset();
    } else {
        fullScreen_ = false;
        graphics->Reset();
        Place();
    }
}

void Window::Close() {
    // Only lets the cursor go; the native window itself lasts until the destructor.
    if (clipCursor_) {
        platform::ClipCursor(handle_, false);
    }
}

void Window::OnActivate(bool active) {
    active_ = active;
    if (clipCursor_) {
        ApplyClip();
    }
}

void Window::OnWheel(int step) {
    // Wheel steps that arrive while the window is inactive are dropped, not saved up.
    if (!active_) {
        return;
    }
    if (InputManager* input = System::GetInputManager()) {
        input->AddWheelStep(step);
    }
}

void Window::OnDropFile(const std::string& path) {
    // One path is kept: a later drop replaces the earlier one.
    droppedPath_ = path;
}

void Window::OnToggleFullScreenKey() {
    toggleRequested_ = true;
}
void Window::OnSnapshotKey() {
    snapshotRequested_ = true;
}

}  // namespace Tolm
