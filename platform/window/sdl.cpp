// Window and events on SDL2 video (the offscreen driver when headless).
#include <SDL.h>

#include <cstring>

#include "platform/graphics.h"
#include "platform/graphics/image.h"
#include "platform/window.h"

namespace platform {

// Ties an SDL window to its picture size, cursor and pointer clipping, and turns SDL's events into
// calls on a sink. VideoInit comes first, because window creation reads the running driver's name
// to decide on OpenGL. The picture size fixed at creation goes through Letterbox to give the area
// that bounds a clipped pointer, worked out again when the window changes size. PumpEvents passes
// what it takes to Dispatch, whose false result ends the pump with Quit; PostQuit uses the same
// path by queueing a quit event.
struct NativeWindow {
    SDL_Window* window = nullptr;
    // Owned; null until SetWindowCursor first succeeds in making one.
    SDL_Cursor* cursor = nullptr;
    // Set at creation and left alone by PlaceNativeWindow, so the letterbox keeps these
    // proportions whatever size the window takes.
    int pictureWidth = 0;
    int pictureHeight = 0;
    bool clipped = false;
    bool inDrop = false;  // a drop is under way and its first file was taken
};

namespace {
constexpr BackendRow<const char*> kRows[] = {
    {BackendKind::Real, "sdl", nullptr},
    {BackendKind::Headless, "offscreen", "offscreen"},
    {BackendKind::Null, "dummy", "dummy"},
};
}  // namespace

BackendChoice<const char*>& WindowBackends() {
    static BackendChoice<const char*> choice{kRows};
    return choice;
}

bool VideoInit() {
    // Otherwise SDL may minimise a full-screen window when it loses focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Has to precede the init call, which reads the hint to pick its driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, WindowBackends().GetRow().entry);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // SDL starts with text input on, and an input method would take key presses: only a text
    // widget that types turns it on (the input manager's SetTextInput).
    SDL_StopTextInput();
    return true;
}

void VideoQuit() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* VideoDriverName() {
    const char* name = SDL_GetCurrentVideoDriver();
    // SDL gives null while no video driver runs; the empty string keeps the strcmp calls on this
    // result valid.
    return name ? name : "";
}

bool VideoIsHeadless() {
    const char* name = VideoDriverName();
    return std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0;
}

NativeWindow* CreateNativeWindow(const std::string& titleUtf8, int width, int height, bool fullScreen) {
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The dummy driver has no GL: its window carries the null graphics device only.
    if (std::strcmp(VideoDriverName(), "dummy") != 0) {
        flags |= SDL_WINDOW_OPENGL;
    }
    if (fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* sdl =
        SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (sdl == nullptr) {
        return nullptr;
    }
    // An OpenGL window has loaded the GL driver; keep it for the process.
    PinGraphicsDriver();
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    auto* window = new NativeWindow;
    window->window = sdl;
    window->pictureWidth = width;
    window->pictureHeight = height;
    return window;
}

void DestroyNativeWindow(NativeWindow* window) {
    if (window == nullptr) {
        return;
    }
    if (window->cursor != nullptr) {
        // The default cursor takes over first, so the one being freed is no longer showing.
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(window->cursor);
    }
    SDL_DestroyWindow(window->window);
    delete window;
}

void PlaceNativeWindow(NativeWindow* window, bool fullScreen, int width, int height) {
    SDL_Window* sdl = window->window;
    if (fullScreen) {
        SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Full screen is left first so that size and position act on the ordinary window. The size
        // precedes the position because centring depends on it.
        SDL_SetWindowFullscreen(sdl, 0);
        SDL_SetWindowSize(sdl, width, height);
        SDL_SetWindowPosition(sdl, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // The window was created hidden, so it first appears with its mode and size already applied.
    SDL_ShowWindow(sdl);
    SDL_RaiseWindow(sdl);
}

bool HasInputFocus(NativeWindow* window) {
    return window != nullptr && (SDL_GetWindowFlags(window->window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

namespace {

// An image file as a surface of its own pixels; null when unreadable.
SDL_Surface* LoadSurface(const char* nativePath, ArgbImage* image) {
    if (!LoadArgbImage(nativePath, 0, image) || image->width <= 0 || image->height <= 0) {
        return nullptr;
    }
    // The surface borrows the image's pixels, so the image must outlive it; both callers free the
    // surface before their local image goes. A row is 4 bytes per pixel: 100 pixels make a pitch
    // of 400.
    return SDL_CreateRGBSurfaceWithFormatFrom(image->pixels.data(), image->width, image->height, 32, image->width * 4,
                                              SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

bool SetWindowIcon(NativeWindow* window, const char* nativePath) {
    ArgbImage image;
    SDL_Surface* surface = LoadSurface(nativePath, &image);
    if (surface == nullptr) {
        return false;
    }
    // Without a window the result still tells whether the file could be read.
    if (window != nullptr) {
        SDL_SetWindowIcon(window->window, surface);
    }
    // SDL has made its own copy of the icon by now, so the surface can go.
    SDL_FreeSurface(surface);
    return true;
}

bool SetWindowCursor(NativeWindow* window, const char* nativePath) {
    ArgbImage image;
    SDL_Surface* surface = LoadSurface(nativePath, &image);
    if (surface == nullptr) {
        return false;
    }
    if (window != nullptr) {
        // When the driver makes no cursor, the previous one stays in place and the call still
        // returns true, since the image was readable.
        if (SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.width / 2, image.height / 2)) {
            SDL_SetCursor(cursor);
            // The old cursor is freed only after the new one has replaced it on screen.
            if (window->cursor != nullptr) {
                SDL_FreeCursor(window->cursor);
            }
            window->cursor = cursor;
        }
    }
    SDL_FreeSurface(surface);
    return true;
}

PictureArea WindowPictureArea(NativeWindow* window) {
    if (window == nullptr) {
        return PictureArea{};
    }
    int width = 0;
    int height = 0;
    // The size in window points, which on a high-DPI display can differ from the drawable's
    // pixels.
    SDL_GetWindowSize(window->window, &width, &height);
    return Letterbox(width, height, window->pictureWidth, window->pictureHeight);
}

namespace {

// The pointer stays over the picture, never over the bars.
void ApplyMouseRect(NativeWindow* window) {
    if (!window->clipped) {
        // A null rectangle lifts the limit set earlier.
        SDL_SetWindowMouseRect(window->window, nullptr);
        return;
    }
    PictureArea area = WindowPictureArea(window);
    SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_SetWindowMouseRect(window->window, &rect);
}

}  // namespace

void ClipCursor(NativeWindow* window, bool clip) {
    if (window == nullptr) {
        return;
    }
    // Stored before ApplyMouseRect, which reads it, and kept so that Dispatch knows whether a
    // resize matters.
    window->clipped = clip;
    SDL_SetWindowGrab(window->window, clip ? SDL_TRUE : SDL_FALSE);
    ApplyMouseRect(window);
}

namespace {

// Returns false when the event ends the loop.
bool Dispatch(NativeWindow* window, const SDL_Event& e, WindowEventSink& sink) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                sink.OnActivate(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                sink.OnActivate(false);
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                return false;
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window->clipped) {
                // The bars have moved with the new size, so the old rectangle no longer matches
                // the picture.
                ApplyMouseRect(window);
            }
            break;
        case SDL_MOUSEWHEEL: {
            // SDL negates the values of a flipped wheel; negating again restores the usual sign,
            // so a flipped -2 counts as 2.
            int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (y != 0) {
                // Only the direction is passed on: a y of 3 in one event is still a single step of
                // 1.
                sink.OnWheel(y > 0 ? 1 : -1);
            }
            break;
        }
        case SDL_DROPBEGIN:
            window->inDrop = false;
            break;
        case SDL_DROPFILE:
            // The flag is set after the first file, so a drop of three files reports one. It is
            // cleared at both the start and the end of a drop.
            if (!window->inDrop && e.drop.file != nullptr) {
                sink.OnDropFile(e.drop.file);
                window->inDrop = true;
            }
            // SDL hands the string over to the receiver, so it is freed even for files that are
            // skipped. The sink was given a std::string copy.
            SDL_free(e.drop.file);
            break;
        case SDL_DROPCOMPLETE:
            window->inDrop = false;
            break;
        case SDL_KEYDOWN:
            // SDL marks the repeats of a held key with a nonzero value here.
            if (e.key.repeat != 0) {
                break;
            }
            // KMOD_ALT matches either Alt key. Enter without Alt does nothing here.
            if ((e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
                (e.key.keysym.mod & KMOD_ALT) != 0) {
                sink.OnToggleFullScreenKey();
            } else if (e.key.keysym.scancode == SDL_SCANCODE_PRINTSCREEN) {
                sink.OnSnapshotKey();
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace

PumpResult PumpEvents(NativeWindow* window, bool wait, WindowEventSink& sink) {
    SDL_Event e;
    if (wait) {
        if (SDL_WaitEvent(&e) == 0) {
            return PumpResult::Failed;
        }
        // SDL_WaitEvent has already removed this event from the queue, so the polling loop below
        // would not see it.
        if (!Dispatch(window, e, sink)) {
            return PumpResult::Quit;
        }
    }
    while (SDL_PollEvent(&e) != 0) {
        if (!Dispatch(window, e, sink)) {
            // Events behind the quit stay queued for a later call.
            return PumpResult::Quit;
        }
    }
    return PumpResult::Continue;
}

void PostQuit() {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    // Only queued: events already waiting are dispatched before it.
    SDL_PushEvent(&e);
}

void* SdlWindowOf(NativeWindow* window) {
    // The handle still owns the window, so the pointer must not be destroyed by the caller or used
    // after DestroyNativeWindow.
    return window ? window->window : nullptr;
}

}  // namespace platform
