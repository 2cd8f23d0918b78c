// MenuEnvironment: what menus read and start outside their own data: input, music, key names, the clear colour.
#pragma once

#include "engine/math/Color.h"

class MenuEnvironment {
public:
    virtual ~MenuEnvironment() = default;

    // Menu key 0 Ok, 1 Cancel, 2 Pause in the query mode over every controller; any other key
    // is false. While typing, keyboard keys a text widget types with do not count.
    virtual bool IsMenuKey(int key, int mode, bool typing) const = 0;
    // Direction bits 3 left, 4 up, 5 right, 6 down.
    virtual bool IsDirection(int bit, int mode) const = 0;

    // The pointer in logical client pixels, the buttons 0 left, 1 right, 2 middle, the wheel
    // notches of the frame (positive turned up).
    virtual float GetMouseX() const = 0;
    virtual float GetMouseY() const = 0;
    virtual bool GetMouseButton(int button, int mode) const = 0;
    virtual int GetWheel() const = 0;

    // The keyboard by virtual key, for text widgets.
    virtual bool GetKey(int key, int mode) const = 0;
    // The first key in [from, to] in the mode; 0 when none.
    virtual int FindKey(int mode, int from, int to) const = 0;
    // A text widget starts or stops typing (each start is matched by a stop).
    virtual void SetTextInput(bool /*typing*/) {}

    virtual void PlayBgm(const char* path, float volume) = 0;
    virtual void StopBgm() = 0;
    virtual void FadeBgm(int frames) = 0;

    // Rewrites the action labels in a 1024-byte text into the keys bound to them.
    virtual void ReplacePlaceholders(char* text) const = 0;
    virtual void SetClearColor(Tolm::Color color) = 0;
};

// Nothing held, nothing pressed, nothing played.
class NullMenuEnvironment : public MenuEnvironment {
public:
    bool IsMenuKey(int, int, bool) const override { return false; }
    bool IsDirection(int, int) const override { return false; }
    float GetMouseX() const override { return -1.0f; }
    float GetMouseY() const override { return -1.0f; }
    bool GetMouseButton(int, int) const override { return false; }
    int GetWheel() const override { return 0; }
    bool GetKey(int, int) const override { return false; }
    int FindKey(int, int, int) const override { return 0; }
    void PlayBgm(const char*, float) override {}
    void StopBgm() override {}
    void FadeBgm(int) override {}
    void ReplacePlaceholders(char*) const override {}
    void SetClearColor(Tolm::Color) override {}
};

// The environment of menus whose data reaches none.
MenuEnvironment& NoMenuEnvironment();

// The colour picker the colour widget opens (a small modal one in the game, a fake in tests).
class MenuColorPicker {
public:
    virtual ~MenuColorPicker() = default;
    // Starts on initial; true with the chosen colour when the player confirms.
    virtual bool Pick(Tolm::Color initial, Tolm::Color* chosen) = 0;
};
