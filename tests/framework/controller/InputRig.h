// A scripted keyboard and pads behind a real input manager, installed as the controllers' input,
// and settings read from a fixture text.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/InputManager.h"
#include "engine/system/Log.h"
#include "framework/config/Config.h"
#include "framework/controller/InputSource.h"
#include "platform/input/scripted.h"
#include "support/TempDir.h"

namespace controllertest {

inline constexpr int32_t kFull = platform::kPadAxisRange;

class InputRig {
public:
    explicit InputRig(int pads = 0) : oldLog_(Tolm::GetLogPath()) {
        Tolm::SetLogPath((dir_ / "Log.txt").c_str());
        for (int i = 0; i < pads; ++i) {
            script_.AddPad();
        }
        platform::InputBackends().Lend(&script_);
        manager_ = std::make_unique<Tolm::InputManager>();
        manager_->Init();
        source_ = std::make_unique<EngineInputSource>(manager_.get());
        SetInputSource(source_.get());
    }
    ~InputRig() {
        SetInputSource(nullptr);
        DestroyConfig();
        manager_.reset();
        platform::InputBackends().Lend(nullptr);
        Tolm::SetLogPath(oldLog_.c_str());
    }

    // The global settings: the defaults, or the defaults read over by an XML text.
    void UseConfig(const char* xml = nullptr) {
        DestroyConfig();
        const std::string path = dir_ / "Config.xml";
        if (xml != nullptr) {
            testsupport::WriteFileBytes(path, xml);
        }
        const std::string old = std::filesystem::current_path();
        std::filesystem::current_path(dir_.Path());
        CreateConfig();
        std::filesystem::current_path(old);
    }

    void Key(int key, bool down) { script_.SetKey(key, down); }
    void Button(int pad, int button, bool down) { script_.GetPad(pad).state.buttons[button] = down ? 1 : 0; }
    void Axis(int pad, int axis, int32_t value) { script_.GetPad(pad).state.axes[axis] = value; }
    // One input sample.
    void Frame() { manager_->Update(); }

    Tolm::InputManager& Manager() { return *manager_; }

private:
    testsupport::TempDir dir_;
    std::string oldLog_;
    platform::ScriptedInput script_;
    std::unique_ptr<Tolm::InputManager> manager_;
    std::unique_ptr<EngineInputSource> source_;
};

}  // namespace controllertest
