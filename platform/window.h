// Window and events service: the one game window, its placement and its event pump.
#pragma once

#include <string>

#include "platform/backend.h"

namespace platform {

struct NativeWindow;

// What the pump reports to the engine's window.
class WindowEventSink {
public:
    virtual ~WindowEventSink() = default;
    virtual void OnActivate(bool /*active*/) {}
    virtual void OnWheel(int /*step*/) {}  // +1 turned up (away from the player), -1 down
    // The first file of a drop, UTF-8.
    virtual void OnDropFile(const std::string& /*path*/) {}
    // Hotkeys act on the press only, never on every frame they are held.
    virtual void OnToggleFullScreenKey() {}
    virtual void OnSnapshotKey() {}
};

enum class PumpResult { Continue, Quit, Failed };

// The window's backends, as the SDL video driver they run (null: SDL's own choice):
//   real      "sdl"        the desktop's driver (x11, wayland)
//   headless  "offscreen"  no display; GL through EGL
//   null      "dummy"      no display and no GL
// SDL_VIDEODRIVER, when set, still names the driver (SDL's own rule).
BackendChoice<const char*>& WindowBackends();

// Starts the video service on the chosen driver; false when it cannot start.
bool VideoInit();
void VideoQuit();
// The name of the running video driver ("offscreen" when headless).
const char* VideoDriverName();
// Headless drivers have no focus: their window counts as active.
bool VideoIsHeadless();

// Created hidden, resizable and high-DPI aware; title in UTF-8; width and height are the picture's
// size, which the window shows letterboxed at any size. Null on failure.
NativeWindow* CreateNativeWindow(const std::string& titleUtf8, int width, int height, bool fullScreen);
void DestroyNativeWindow(NativeWindow* window);
// Applies the mode, sizes the client area, centres a windowed window, shows it.
void PlaceNativeWindow(NativeWindow* window, bool fullScreen, int width, int height);
bool HasInputFocus(NativeWindow* window);
// Where a picture lands in an area: scaled uniformly to fit and centred, in whole units; bars fill
// the rest. The picture itself when its size is unknown (0).
struct PictureArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
PictureArea Letterbox(int outerWidth, int outerHeight, int pictureWidth, int pictureHeight);
// The picture's area in the window now, in window points (the pointer's units).
PictureArea WindowPictureArea(NativeWindow* window);

// The window's icon from an image file; false when the file cannot be read as an image.
bool SetWindowIcon(NativeWindow* window, const char* nativePath);
// The pointer over the window from an image file, its hot spot at the image's centre; false when the
// file cannot be read as an image. Drivers without cursors (headless) keep theirs.
bool SetWindowCursor(NativeWindow* window, const char* nativePath);

// Confines the pointer to the picture's area, or releases it.
void ClipCursor(NativeWindow* window, bool clip);
// Takes every waiting event; with wait, blocks until one arrives first.
PumpResult PumpEvents(NativeWindow* window, bool wait, WindowEventSink& sink);
// Asks the pump to end the loop, as closing the window does.
void PostQuit();

// The SDL window behind the handle, for the graphics backend.
void* SdlWindowOf(NativeWindow* window);

}  // namespace platform
