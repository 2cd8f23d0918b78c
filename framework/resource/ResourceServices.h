// ResourceServices: what loaded data reaches besides other files, carried by the resource manager.
#pragma once

class EffectManager;
class InterfereManager;
class MenuColorPicker;
class MenuEnvironment;
class SpriteFrameEffectHost;
class SpriteFrameSoundHost;

// Whoever owns the manager plugs these in once, at start-up; data loaded through the
// manager reads them while it runs, so an entry taken away is seen at once (what was
// started through it is then left to it). A null entry is a service that is not there (a
// data test with only a resource manager). Swap a host only while nothing it started runs.
struct ResourceServices {
    EffectManager* effects = nullptr;
    // Sprite-frame bones and menus start effects here; none without it.
    SpriteFrameEffectHost* effectHost = nullptr;
    // Sprite-frame bones play sounds here; none without it.
    SpriteFrameSoundHost* soundHost = nullptr;
    InterfereManager* interfere = nullptr;
    // Menus read input and start music here; none without it: nothing pressed, nothing played.
    MenuEnvironment* menuEnvironment = nullptr;
    // The colour widget opens it; without one a pick is cancelled.
    MenuColorPicker* colorPicker = nullptr;
};
