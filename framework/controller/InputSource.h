// InputSource: what the controllers read (keys, pad buttons and axes in a query mode); tests and
// replays install their own in place of the engine's input manager.
#pragma once

namespace Tolm {
class InputManager;
}

class InputSource {
public:
    virtual ~InputSource() = default;
    // Virtual key (mouse buttons are keys 1, 2 and 4) in the query mode.
    virtual bool GetKey(int key, int mode) const = 0;
    virtual bool HasPad(int pad) const = 0;
    virtual bool GetPadButton(int pad, int button, int mode) const = 0;
    virtual float GetPadAxis(int pad, int axis, int mode) const = 0;
};

// The engine's keyboard and pads; without an input manager nothing is down and there is no pad.
class EngineInputSource : public InputSource {
public:
    // Null reads the System's input manager at every query.
    explicit EngineInputSource(Tolm::InputManager* manager = nullptr) : manager_(manager) {}

    bool GetKey(int key, int mode) const override;
    bool HasPad(int pad) const override;
    bool GetPadButton(int pad, int button, int mode) const override;
    float GetPadAxis(int pad, int axis, int mode) const override;

private:
    Tolm::InputManager* Manager() const;

    Tolm::InputManager* manager_;
};

// The installed source, else the engine's.
const InputSource& GetInputSource();
// Installs a source the caller keeps alive; null restores the engine's.
void SetInputSource(const InputSource* source);
