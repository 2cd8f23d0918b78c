// Config: the player's settings from "Config.xml" (volumes, full screen, controller bindings, debug switches).
#pragma once

#include <string>
#include <vector>

#include "framework/config/ControllerConfig.h"

namespace Tolm {
class InputManager;
class Node;
class SoundManager;
}  // namespace Tolm

// Read and stored; nothing in the game acts on them.
enum DebugSwitch : int {
    kDebugDrawDummyBone,
    kDebugDrawCollideShape,
    kDebugOverdriveInfinite,
    kDebugShieldInfinite,
    kDebugBladeInfinite,
    kDebugPlayerInvincible,
    kDebugPlayerNodamage,
    kDebugPlayerHyperAttack,
    kDebugEnemyHyperAttack,
    kDebugSwitchCount,
};

inline constexpr const char* kConfigFile = "Config.xml";

class Config {
public:
    Config() { SetDefaults(); }

    // Volumes 0.6 and 0.15, windowed, one default controller record, switches off.
    void SetDefaults();
    // Reads the settings file over the current settings; false (with a "×" line, nothing
    // changed) when it is missing, cut short or broken, or holds no element.
    bool Load(const char* path);
    // Category volumes to the sound manager, and record i's dead zone to pad i; the System's
    // managers, or the ones given (either may be null).
    void Apply() const;
    void Apply(Tolm::SoundManager* sound, Tolm::InputManager* input) const;

    // Record i; record 0 when there is no record i. There is always a record 0.
    const ControllerConfig& GetController(int i) const;
    int GetControllerCount() const { return static_cast<int>(controllers_.size()); }

    // Rewrites the action labels ("[[Blade]]", "[[Ok]]", ...) in a 1024-character buffer into the
    // button and key that record 0 binds to them; "[[Exit]]" stays.
    void ReplacePlaceholders(char* text) const;

    const std::string& GetPath() const { return path_; }
    float GetMusicVolume() const { return musicVolume_; }
    float GetSoundVolume() const { return soundVolume_; }
    bool IsFullScreen() const { return fullScreen_; }
    bool GetDebugSwitch(int which) const { return which >= 0 && which < kDebugSwitchCount && debug_[which]; }
    bool WasDebugRead() const { return debugRead_; }

private:
    void ReadInput(const Tolm::Node& input);
    static void ReadKeyboard(ControllerConfig& record, const Tolm::Node& keyboard);
    static void ReadPad(ControllerConfig& record, const Tolm::Node& pad);
    static ConcurrentKey ReadConcurrent(uint8_t key, const Tolm::Node& node);

    std::string path_;
    float musicVolume_ = 0.6f;
    float soundVolume_ = 0.15f;
    bool fullScreen_ = false;
    std::vector<ControllerConfig> controllers_;
    bool debug_[kDebugSwitchCount] = {};
    bool debugRead_ = false;
};

// Creates the settings with the defaults and reads "Config.xml" (once: later calls do nothing).
void CreateConfig();
// Null before CreateConfig and after DestroyConfig.
Config* GetConfig();
// Frees the settings; nothing is written.
void DestroyConfig();
