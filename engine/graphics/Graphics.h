// Graphics: the device, views and draw lists behind one engine frame.
#pragma once

namespace Tolm {

class Window;

// Placeholder until the device lands: paces frames at 60 Hz, draws nothing.
class Graphics {
public:
    bool Init(Window* window);
    // Draws the queued views, presents and paces the frame.
    void Frame();
    // Resets the device for the window's current mode.
    void Reset();
    bool HasFullScreenMode() const { return false; }
    // A time-stamped BMP under "Snapshot/" when path is null.
    bool SaveSnapshot(const char* path);

private:
    Window* window_ = nullptr;
    unsigned lastFrameMs_ = 0;
};

}  // namespace Tolm
