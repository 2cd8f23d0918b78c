// Scripted input: key, cursor and pad states per frame, read exactly as the real devices are.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"

namespace platform {

// Names the script file of the headless input backend.
inline constexpr char kInputScriptVariable[] = "VESKARO_INPUT_SCRIPT";

// A test sets the current state (read by the next input update) or schedules
// changes for a frame; frame 1 is the first update. Lend it through InputBackends()
// before the input manager starts, and keep it alive as long as the manager.
class ScriptedInput : public InputBackend {
public:
    struct Pad {
        PadState state;                           // raw device values, before the dead zone
        bool answering = true;                    // false: reads fail
        PadOpenStep openFails = PadOpenStep::Ok;  // the set-up step that fails, if any
        bool polled = false;                      // reports that it needs polling
        int polls = 0;                            // polls seen
    };
    using Change = std::function<void(ScriptedInput&)>;

    void SetKey(int key, bool down);
    bool IsKeyDown(int key) const;
    void ReleaseAllKeys();
    void SetCursor(float x, float y);
    void SetSwapButtons(bool swap) { swap_ = swap; }
    // Whether text input is on, as the manager last set it.
    bool IsTextInput() const { return textInput_; }
    // Ends the program as closing its window does (the script's "quit").
    void RequestQuit();
    bool IsQuitRequested() const { return quitRequested_; }

    // Pads attached at start-up, in list order; returns the new pad's index.
    int AddPad();
    Pad& GetPad(int index) { return pads_.at(index); }
    int GetPadCount() const { return static_cast<int>(pads_.size()); }
    void SetStartFails(bool fails) { startFails_ = fails; }
    void SetEnumerationFails(bool fails) { enumerationFails_ = fails; }

    // Runs change at the start of frame (before its reads); changes of one frame run in order.
    void At(int frame, Change change);
    // The frame being read: 0 before the first update.
    int GetFrame() const { return frame_; }
    // Cursor areas the reads were given, for checking the window the manager passes.
    const CursorArea& GetLastCursorArea() const { return lastArea_; }

    // The script file this was read from (or failed to be read from), for the log.
    void SetScriptSource(const ScriptSource& source) { source_ = source; }
    const ScriptSource* GetScriptSource() const override { return source_.path.empty() ? nullptr : &source_; }

    void BeginFrame() override;
    bool SwapsMouseButtons() override { return swap_; }
    void SetTextInput(bool on) override { textInput_ = on; }
    void ReadKeys(uint8_t keys[Tolm::kKeyCount]) override;
    void ReadCursor(const CursorArea& area, float& x, float& y) override;
    bool StartPads() override { return !startFails_; }
    bool CountPads(int& count) override;
    std::unique_ptr<PadDevice> OpenPad(int index, PadOpenStep& failed) override;

private:
    uint8_t keys_[Tolm::kKeyCount] = {};
    float cursorX_ = 0.0f;
    float cursorY_ = 0.0f;
    bool swap_ = false;
    bool textInput_ = true;  // as the system starts
    bool quitRequested_ = false;
    std::vector<Pad> pads_;
    bool startFails_ = false;
    bool enumerationFails_ = false;
    std::multimap<int, Change> changes_;
    int frame_ = 0;
    CursorArea lastArea_;
    ScriptSource source_;
};

// Reads an input script file; null on failure with the line at fault in errorLine
// (0 when the file cannot be read). The format is described in scripted.cpp.
std::unique_ptr<ScriptedInput> LoadInputScript(const std::string& path, int& errorLine);
// The same from text.
std::unique_ptr<ScriptedInput> ParseInputScript(const std::string& text, int& errorLine);

}  // namespace platform
