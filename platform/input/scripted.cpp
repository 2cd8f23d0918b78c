// Scripted input backend and its script file, for tests and end-to-end runs of the game.
#include "platform/input/scripted.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/input/pilot.h"
#include "platform/window.h"

namespace platform {

namespace {

InputPilot* g_pilot = nullptr;

class ScriptedPad : public PadDevice {
public:
    ScriptedPad(ScriptedInput& input, int index) : input_(input), index_(index) {}
    bool NeedsPolling() const override { return input_.GetPad(index_).polled; }
    void Poll() override { ++input_.GetPad(index_).polls; }
    bool Read(PadState& state) override {
        const ScriptedInput::Pad& pad = input_.GetPad(index_);
        if (!pad.answering) {
            return false;
        }
        state = pad.state;
        return true;
    }

private:
    ScriptedInput& input_;
    int index_;
};

}  // namespace

void ScriptedInput::SetKey(int key, bool down) {
    if (key >= 0 && key < Tolm::kKeyCount) {
        keys_[key] = down ? 1 : 0;
    }
}

bool ScriptedInput::IsKeyDown(int key) const {
    return key >= 0 && key < Tolm::kKeyCount && keys_[key] != 0;
}

void ScriptedInput::ReleaseAllKeys() {
    for (uint8_t& key : keys_) {
        key = 0;
    }
}

void ScriptedInput::RequestQuit() {
    quitRequested_ = true;
    PostQuit();
}

void ScriptedInput::SetCursor(float x, float y) {
    cursorX_ = x;
    cursorY_ = y;
}

int ScriptedInput::AddPad() {
    pads_.emplace_back();
    return static_cast<int>(pads_.size()) - 1;
}

void ScriptedInput::At(int frame, Change change) {
    changes_.emplace(frame, std::move(change));
}

void ScriptedInput::BeginFrame() {
    ++frame_;
    auto range = changes_.equal_range(frame_);
    for (auto it = range.first; it != range.second; ++it) {
        it->second(*this);
    }
    changes_.erase(range.first, range.second);
    if (g_pilot != nullptr) {
        g_pilot->Steer(*this);
    }
}

void SetInputPilot(InputPilot* pilot) {
    g_pilot = pilot;
}

InputPilot* GetInputPilot() {
    return g_pilot;
}

void ScriptedInput::ReadKeys(uint8_t keys[Tolm::kKeyCount]) {
    for (int i = 0; i < Tolm::kKeyCount; ++i) {
        keys[i] = keys_[i];
    }
}

void ScriptedInput::ReadCursor(const CursorArea& area, float& x, float& y) {
    lastArea_ = area;
    x = cursorX_;
    y = cursorY_;
}

bool ScriptedInput::CountPads(int& count) {
    if (enumerationFails_) {
        return false;
    }
    count = GetPadCount();
    return true;
}

std::unique_ptr<PadDevice> ScriptedInput::OpenPad(int index, PadOpenStep& failed) {
    if (index < 0 || index >= GetPadCount()) {
        failed = PadOpenStep::Create;
        return nullptr;
    }
    failed = pads_[index].openFails;
    if (failed != PadOpenStep::Ok) {
        return nullptr;
    }
    return std::make_unique<ScriptedPad>(*this, index);
}

// Script files: one command per line, '#' starts a comment, words are separated by blanks.
//
//   pads N               N pads are attached at start-up (before any pad command)
//   swap                 the system swaps the left and right mouse buttons
//   at F down K...       the keys are down from frame F on (frame 1 is the first update)
//   at F up K...         the keys are up from frame F on
//   at F tap K...        the keys are down in frame F only
//   at F move X Y        the cursor is at X, Y (logical client pixels, 1024x768)
//   at F axis P S V      pad P's axis S (0-5 lX, lY, lZ, lRx, lRy, lRz; 6-7 sliders) is at V (-32768..32768)
//   at F button P B down|up
//   at F pov P H V       pad P's hat H (0-3) is at V (0-35999 hundredths of a degree, 65535 centred)
//   at F quit            the program is asked to end, as when its window is closed
//
// A key K is a virtual-key code (0-254: the mouse buttons are 1 left, 2 right, 4 middle, the
// digit keys 48-57) or one letter A-Z for that key. Lines of one frame apply in file order.
namespace {

bool ToInt(const std::string& word, long low, long high, long& value) {
    if (word.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtol(word.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

bool ToKey(const std::string& word, int& key) {
    if (word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z') {
        key = word[0];
        return true;
    }
    long value = 0;
    if (!ToInt(word, 0, Tolm::kKeyCount - 1, value)) {
        return false;
    }
    key = static_cast<int>(value);
    return true;
}

// One "at" command after its frame number; false when malformed.
bool ParseChange(ScriptedInput& input, int frame, const std::vector<std::string>& w) {
    const std::string& verb = w[2];
    long pad = 0;
    long a = 0;
    long b = 0;
    if (verb == "down" || verb == "up" || verb == "tap") {
        if (w.size() < 4) {
            return false;
        }
        for (size_t i = 3; i < w.size(); ++i) {
            int key = 0;
            if (!ToKey(w[i], key)) {
                return false;
            }
            bool down = verb != "up";
            input.At(frame, [key, down](ScriptedInput& s) { s.SetKey(key, down); });
            if (verb == "tap") {
                input.At(frame + 1, [key](ScriptedInput& s) { s.SetKey(key, false); });
            }
        }
        return true;
    }
    if (verb == "quit") {
        if (w.size() != 3) {
            return false;
        }
        input.At(frame, [](ScriptedInput& s) { s.RequestQuit(); });
        return true;
    }
    if (verb == "move") {
        if (w.size() != 5 || !ToInt(w[3], -100000, 100000, a) || !ToInt(w[4], -100000, 100000, b)) {
            return false;
        }
        input.At(frame, [a, b](ScriptedInput& s) { s.SetCursor(static_cast<float>(a), static_cast<float>(b)); });
        return true;
    }
    if (w.size() < 6 || !ToInt(w[3], 0, input.GetPadCount() - 1, pad)) {
        return false;
    }
    int p = static_cast<int>(pad);
    if (verb == "axis") {
        if (w.size() != 6 || !ToInt(w[4], 0, kPadAxisSlots + kPadSliders - 1, a) ||
            !ToInt(w[5], -kPadAxisRange, kPadAxisRange, b)) {
            return false;
        }
        input.At(frame, [p, a, b](ScriptedInput& s) {
            PadState& state = s.GetPad(p).state;
            int32_t& slot = a < kPadAxisSlots ? state.axes[a] : state.sliders[a - kPadAxisSlots];
            slot = static_cast<int32_t>(b);
        });
        return true;
    }
    if (verb == "button") {
        if (w.size() != 6 || !ToInt(w[4], 0, kPadButtons - 1, a) || (w[5] != "down" && w[5] != "up")) {
            return false;
        }
        uint8_t down = w[5] == "down" ? 1 : 0;
        input.At(frame, [p, a, down](ScriptedInput& s) { s.GetPad(p).state.buttons[a] = down; });
        return true;
    }
    if (verb == "pov") {
        if (w.size() != 6 || !ToInt(w[4], 0, kPadPovs - 1, a) || !ToInt(w[5], 0, 65535, b) ||
            (b >= 36000 && b != static_cast<long>(kPovCentred))) {
            return false;
        }
        input.At(frame, [p, a, b](ScriptedInput& s) { s.GetPad(p).state.povs[a] = static_cast<uint32_t>(b); });
        return true;
    }
    return false;
}

bool ParseLine(ScriptedInput& input, const std::vector<std::string>& w) {
    if (w[0] == "pads") {
        long count = 0;
        if (w.size() != 2 || input.GetPadCount() != 0 || !ToInt(w[1], 0, 16, count)) {
            return false;
        }
        for (long i = 0; i < count; ++i) {
            input.AddPad();
        }
        return true;
    }
    if (w[0] == "swap") {
        input.SetSwapButtons(true);
        return w.size() == 1;
    }
    long frame = 0;
    if (w[0] != "at" || w.size() < 3 || !ToInt(w[1], 1, 100000000, frame)) {
        return false;
    }
    return ParseChange(input, static_cast<int>(frame), w);
}

}  // namespace

std::unique_ptr<ScriptedInput> ParseInputScript(const std::string& text, int& errorLine) {
    auto input = std::make_unique<ScriptedInput>();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        if (!w.empty() && !ParseLine(*input, w)) {
            errorLine = number;
            return nullptr;
        }
    }
    errorLine = 0;
    return input;
}

std::unique_ptr<ScriptedInput> LoadInputScript(const std::string& path, int& errorLine) {
    errorLine = 0;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
    }
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return nullptr;
    }
    return ParseInputScript(text, errorLine);
}

std::unique_ptr<InputBackend> CreateScriptInputBackend() {
    const char* path = std::getenv(kInputScriptVariable);
    if (path == nullptr || *path == '\0') {
        return std::make_unique<ScriptedInput>();
    }
    ScriptSource source;
    source.path = path;
    std::unique_ptr<ScriptedInput> input = LoadInputScript(path, source.errorLine);
    if (input == nullptr) {
        // A broken script presses nothing rather than let stray devices in.
        source.failed = true;
        input = std::make_unique<ScriptedInput>();
    }
    input->SetScriptSource(source);
    return input;
}

std::unique_ptr<InputBackend> CreateQuietInputBackend() {
    return std::make_unique<ScriptedInput>();
}

}  // namespace platform
