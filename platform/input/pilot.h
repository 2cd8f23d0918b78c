// Input pilot: a stand-in player for end-to-end runs that presses keys and moves the cursor of the
// scripted input each frame, after the script's own changes, so the game reads it as it reads a player.
#pragma once

namespace platform {

class ScriptedInput;

// Names whether the game starts its test pilot ("1"); the game decides what the pilot is.
inline constexpr char kInputPilotVariable[] = "VESKARO_INPUT_PILOT";

class InputPilot {
public:
    virtual ~InputPilot() = default;
    // Once at the start of every input frame of the scripted backend.
    virtual void Steer(ScriptedInput& input) = 0;
};

// The pilot the scripted backend asks each frame; null (the default) for none. The caller keeps it
// alive until it sets null again.
void SetInputPilot(InputPilot* pilot);
InputPilot* GetInputPilot();

}  // namespace platform
