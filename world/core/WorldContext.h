// WorldContext: the framework's and the engine's managers a world reaches, handed in by its owner.
#pragma once

class BgmPlayer;
class CollideManager;
class EffectManager;
class InterfereManager;
class ResourceManager;
class SpriteFrameEffectHost;
class SpriteFrameSoundHost;

namespace Tolm {
class SoundManager;
class ViewManager;
class Window;
}  // namespace Tolm

// Not owned; every entry outlives the world. A null entry is a service that is not there
// (a headless test without an engine): the world then does without it.
struct WorldContext {
    ResourceManager* resources = nullptr;
    EffectManager* effects = nullptr;
    InterfereManager* interfere = nullptr;
    BgmPlayer* music = nullptr;
    Tolm::SoundManager* sound = nullptr;
    CollideManager* collide = nullptr;
    SpriteFrameEffectHost* effectHost = nullptr;
    SpriteFrameSoundHost* soundHost = nullptr;
    // The cursor clip and the window size.
    Tolm::Window* window = nullptr;
    // The main view and the named sub views the cameras drive.
    Tolm::ViewManager* views = nullptr;

    // The window's size, or the game's 1024 by 768 without a window.
    float GetWindowWidth() const;
    float GetWindowHeight() const;
    // Window::SetClipCursor when there is a window.
    void SetClipCursor(bool clip) const;
};
