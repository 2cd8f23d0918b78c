// Pad: one game pad's joystick records, dead zone and hold counts; PadManager: the pads found at start-up.
#pragma once

#include <memory>
#include <vector>

#include "engine/input/InputMode.h"
#include "platform/input.h"

namespace Tolm {

// Axis indices of Pad::GetAxis, as the configuration names them.
enum PadAxis : int {
    kPadAxisX = 0,
    kPadAxisY = 1,
    kPadAxisZ = 2,
    kPadAxisRX = 3,
    kPadAxisRY = 4,
    kPadAxisRZ = 5,
    kPadAxisSlider1 = 6,
    kPadAxisSlider2 = 7,
    kPadAxisPov1X = 8,  // hat n at 8 + 2n (x) and 9 + 2n (y)
    kPadAxisPov1Y = 9,
    kPadAxisPov4Y = 15,
    kPadAxisCount = 16,
};

inline constexpr int kPadButtonCount = platform::kPadButtons;
inline constexpr int kPadDefaultDeadZone = 2000;
inline constexpr int kPadDeadZoneMax = 10000;  // 100 % of the range

class PadManager;

class Pad {
public:
    explicit Pad(PadManager& manager) : manager_(manager) {}

    // Opens device index of the backend's list, logging each step; n is the
    // number of pads already kept. False when a step failed.
    bool Init(int index, int n);

    // Never fails the frame: a pad that stops answering reads as centred.
    bool Update();
    // Buttons 0 to 31 in the mode; others false.
    bool GetButton(int button, int mode) const;
    // Axis 0 to 15 (PadAxis), -1 to 1: mode 0 the value; 1 the value when it was
    // 0 before; 2 the value before when it is 0 now; 3 as 0 on a repeat tick of
    // the axis's hold count, else as 1. Other axes and modes give 0.
    float GetAxis(int axis, int mode) const;
    // Dead zone in hundredths of a percent of the range (0 to 10000; others are clamped).
    void SetDeadZone(int deadZone);
    int GetDeadZone() const { return deadZone_; }
    bool NeedsPolling() const { return needsPolling_; }
    PadManager& GetManager() const { return manager_; }

private:
    PadManager& manager_;
    std::unique_ptr<platform::PadDevice> device_;
    platform::PadState current_;
    platform::PadState previous_;
    bool needsPolling_ = false;
    int deadZone_ = kPadDefaultDeadZone;
    int buttonHold_[kPadButtonCount] = {};
    int axisHold_[kPadAxisCount] = {};
};

// The pads, in the order they were listed at start-up (pad 0 first).
class PadManager {
public:
    explicit PadManager(platform::InputBackend& backend) : backend_(backend) {}
    ~PadManager();
    PadManager(const PadManager&) = delete;
    PadManager& operator=(const PadManager&) = delete;

    // Starts the pad service and opens every pad attached now; false only
    // when the service cannot start. Pads attached later are never seen.
    bool Init();
    bool Update();
    int GetPadCount() const { return static_cast<int>(pads_.size()); }
    // Null when i is not below the number of pads.
    Pad* GetPad(int i) const;
    platform::InputBackend& GetBackend() const { return backend_; }

private:
    void OnEnumDevice(int index);

    platform::InputBackend& backend_;
    std::vector<std::unique_ptr<Pad>> pads_;
    bool started_ = false;
};

// Value of axis (PadAxis) in a joystick record, -1 to 1; 0 for other axes.
float PadAxisValue(const platform::PadState& state, int axis);
// A raw axis value after a dead zone of deadZone (0 to 10000): inside it reads
// 0, and the rest of the range is stretched to reach the ends again.
int32_t ApplyDeadZone(int32_t value, int deadZone);

}  // namespace Tolm
