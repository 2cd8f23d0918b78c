// Window: the engine's one top-level window, its pump, hotkeys and cursor clip.
#pragma once

#include <string>

#include "engine/system/WindowDesc.h"
#include "platform/window.h"

namespace Tolm {

class Window : private platform::WindowEventSink {
public:
    Window() = default;
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Create(const WindowDesc& desc);
    void Place();
    // Pump and hotkeys; false once the window was closed (from then on: a modal loop that
    // sees the close must not swallow it from the main loop) or when the pump failed.
    bool Update();
    bool IsClosed() const { return closed_; }
    void SetClipCursor(bool clip);
    void ToggleFullScreen();
    // The device found no full-screen mode: start and stay windowed.
    void ForceWindowed() { fullScreen_ = false; }
    // Releases the cursor clip; the window itself goes with the video service.
    void Close();

    const std::string& GetTitle() const { return title_; }
    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }
    bool IsFullScreen() const { return fullScreen_; }
    bool IsActive() const { return active_; }
    bool IsPlaced() const { return placed_; }
    bool IsClipCursor() const { return clipCursor_; }
    const std::string& GetDroppedPath() const { return droppedPath_; }
    platform::NativeWindow* GetHandle() const { return handle_; }

private:
    // The icon and cursor the start-up record names; a missing file leaves the system's own.
    void LoadArt(const WindowDesc& desc);
    bool PumpMessages();
    void ApplyClip();

    void OnActivate(bool active) override;
    void OnWheel(int step) override;
    void OnDropFile(const std::string& path) override;
    void OnToggleFullScreenKey() override;
    void OnSnapshotKey() override;

    platform::NativeWindow* handle_ = nullptr;
    std::string title_;  // Shift-JIS, at most 255 bytes
    float width_ = 0.0f;
    float height_ = 0.0f;
    bool fullScreen_ = false;
    bool active_ = false;
    bool placed_ = false;
    std::string droppedPath_;  // UTF-8 path of the first file of the last drop
    bool clipCursor_ = false;
    bool videoStarted_ = false;
    bool toggleRequested_ = false;
    bool snapshotRequested_ = false;
    bool closed_ = false;
};

}  // namespace Tolm
