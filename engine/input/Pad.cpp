// Pad set-up, sampling, dead zone and queries; the pad list found at start-up.
#include "engine/input/Pad.h"

#include <algorithm>
#include <cstdlib>

#include "engine/input/Texts.h"
#include "engine/system/Log.h"

namespace Tolm {

namespace {

// Sine and cosine of 45 degrees, so a diagonal hat has length 1 like a straight one.
constexpr float kDiagonal = 0.70710677f;
// Hat directions in 45-degree steps clockwise from up; up is negative y.
constexpr float kPovX[8] = {0.0f, kDiagonal, 1.0f, kDiagonal, 0.0f, -kDiagonal, -1.0f, -kDiagonal};
constexpr float kPovY[8] = {-1.0f, -kDiagonal, 0.0f, kDiagonal, 1.0f, kDiagonal, 0.0f, -kDiagonal};
// Hat axes follow the stick axes and sliders; this must stay equal to kPadAxisPov1X.
constexpr int kFirstPovAxis = platform::kPadAxisSlots + platform::kPadSliders;

const char* OpenFailureText(platform::PadOpenStep step) {
    switch (step) {
        case platform::PadOpenStep::Format:
            return inputtext::PadFormatFailed;
        case platform::PadOpenStep::Cooperation:
            return inputtext::PadCooperationFailed;
        case platform::PadOpenStep::Axes:
            return inputtext::PadAxesFailed;
        default:
            return inputtext::PadCreateFailed;
    }
}

}  // namespace

// With a range of 1000 and deadZone 2000, zone is 200: 150 gives 0, 600 gives 400 * 1000 / 800 =
// 500, and 1000 stays 1000. The sign is put back last, so both directions behave alike.
int32_t ApplyDeadZone(int32_t value, int deadZone) {
    const int64_t range = platform::kPadAxisRange;
    deadZone = std::clamp(deadZone, 0, kPadDeadZoneMax);
    int64_t zone = range * deadZone / kPadDeadZoneMax;
    // Taken in 64 bits, since the lowest int32_t has no positive counterpart in 32; capping at
    // range keeps the result within range.
    int64_t magnitude = std::min<int64_t>(std::llabs(value), range);
    // At deadZone 10000 the zone equals the range, and the divisor below would be 0.
    if (magnitude <= zone || zone >= range) {
        return 0;
    }
    int64_t scaled = (magnitude - zone) * range / (range - zone);
    return static_cast<int32_t>(value < 0 ? -scaled : scaled);
}

float PadAxisValue(const platform::PadState& state, int axis) {
    if (axis < 0 || axis >= kPadAxisCount) {
        return 0.0f;
    }
    const float range = static_cast<float>(platform::kPadAxisRange);
    if (axis < platform::kPadAxisSlots) {
        return static_cast<float>(state.axes[axis]) / range;
    }
    if (axis < kFirstPovAxis) {
        return static_cast<float>(state.sliders[axis - platform::kPadAxisSlots]) / range;
    }
    // Two axes share a hat: 8 and 9 read hat 0, 14 and 15 read hat 3.
    uint32_t pov = state.povs[(axis - kFirstPovAxis) / 2];
    uint32_t direction = pov / 4500;  // snaps down to the 45-degree step below
    // Low 16 bits all set mean a centred hat. The second test keeps the table index in 0 to 7:
    // 31500 gives 7, up and left, while 36000 gives 8 and reads as 0.
    if ((pov & 0xFFFF) == 0xFFFF || direction >= 8) {
        return 0.0f;
    }
    return (axis - kFirstPovAxis) % 2 == 0 ? kPovX[direction] : kPovY[direction];
}

bool Pad::Init(int index, int n) {
    WriteLog(inputtext::PadInitBegin, n);
    platform::PadOpenStep failed = platform::PadOpenStep::Ok;
    // index selects the device, while n only appears in the log. If no device comes back and
    // failed is still Ok, OpenFailureText falls to its default text.
    device_ = manager_.GetBackend().OpenPad(index, failed);
    if (device_ == nullptr) {
        WriteLog("%s", OpenFailureText(failed));
        return false;
    }
    needsPolling_ = device_->NeedsPolling();
    WriteLog(inputtext::PadPolling, needsPolling_ ? inputtext::PadPollingNeeded : inputtext::PadPollingNotNeeded);
    WriteLog(inputtext::PadInitDone, n);
    WriteLog("%s", inputtext::Dash40Level3);
    return true;
}

bool Pad::Update() {
    if (device_ == nullptr) {
        return true;
    }
    if (needsPolling_) {
        device_->Poll();
    }
    // Saved before the new sample replaces it. Both records have been through the dead zone, so
    // GetAxis compares like with like.
    previous_ = current_;
    platform::PadState state;
    if (!device_->Read(state)) {
        // A pad that stops answering reads as centred: buttons up, axes 0, hats at rest.
        device_->Reacquire();
        // Clears anything a failed read left in the record. The hold counts below drop to 0 too,
        // so a button still down when the pad answers again counts from 1.
        state = platform::PadState{};
    }
    for (int32_t& axis : state.axes) {
        axis = ApplyDeadZone(axis, deadZone_);
    }
    for (int32_t& slider : state.sliders) {
        slider = ApplyDeadZone(slider, deadZone_);
    }
    current_ = state;
    for (int i = 0; i < kPadButtonCount; ++i) {
        // Counts updates in a row with the button down: 1 on the first, 0 once it is up.
        buttonHold_[i] = current_.buttons[i] != 0 ? buttonHold_[i] + 1 : 0;
    }
    for (int i = 0; i < kPadAxisCount; ++i) {
        // Tests the filtered value, so drifting inside the dead zone resets the count. A jump from
        // -1 straight to 1 keeps counting, as it never reads 0.
        axisHold_[i] = PadAxisValue(current_, i) != 0.0f ? axisHold_[i] + 1 : 0;
    }
    return true;
}

bool Pad::GetButton(int button, int mode) const {
    if (button < 0 || button >= kPadButtonCount) {
        return false;
    }
    return CheckInputMode(current_.buttons[button] != 0, previous_.buttons[button] != 0, buttonHold_[button], mode);
}

float Pad::GetAxis(int axis, int mode) const {
    if (axis < 0 || axis >= kPadAxisCount) {
        return 0.0f;
    }
    float now = PadAxisValue(current_, axis);
    float before = PadAxisValue(previous_, axis);
    switch (mode) {
        case kInputHeld:
            return now;
        case kInputPressed:
            // Only leaving 0 counts as a press: a flip from -1 to 1 between two updates gives 0
            // here.
            return before == 0.0f ? now : 0.0f;
        case kInputReleased:
            return now == 0.0f ? before : 0.0f;
        case kInputRepeat:
            if (IsRepeatTick(axisHold_[axis])) {
                return now;
            }
            return before == 0.0f ? now : 0.0f;
        default:
            return 0.0f;
    }
}

void Pad::SetDeadZone(int deadZone) {
    deadZone_ = std::clamp(deadZone, 0, kPadDeadZoneMax);
}

PadManager::~PadManager() {
    // Devices must be released before the service stops; left to the member's own destruction,
    // they would go after StopPads.
    pads_.clear();
    if (started_) {
        backend_.StopPads();
    }
}

bool PadManager::Init() {
    WriteLog("%s", inputtext::PadsInitBegin);
    if (!backend_.StartPads()) {
        WriteLog("%s", inputtext::PadsServiceFailed);
        return false;
    }
    // Set before listing, so the destructor stops the service even when the listing fails.
    started_ = true;
    int count = 0;
    if (backend_.CountPads(count)) {
        for (int i = 0; i < count; ++i) {
            OnEnumDevice(i);
        }
    } else {
        // The game runs on without pads.
        WriteLog("%s", inputtext::PadsEnumFailed);
    }
    WriteLog("%s", inputtext::PadsInitDone);
    WriteLog("%s", inputtext::Dash40Level2);
    return true;
}

void PadManager::OnEnumDevice(int index) {
    auto pad = std::make_unique<Pad>(*this);
    // The count is read before the pad is added, so it is the pad's own future number. A device
    // that fails to open is dropped and leaves no gap: if the second of three fails, the third
    // becomes pad 1.
    if (pad->Init(index, GetPadCount())) {
        pads_.push_back(std::move(pad));
    }
}

bool PadManager::Update() {
    for (auto& pad : pads_) {
        pad->Update();
    }
    return true;
}

Pad* PadManager::GetPad(int i) const {
    // The manager keeps ownership; callers must not delete the pad or use it after the manager is
    // gone.
    return i >= 0 && i < GetPadCount() ? pads_[i].get() : nullptr;
}

}  // namespace Tolm
