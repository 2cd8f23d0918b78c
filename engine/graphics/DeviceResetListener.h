// DeviceResetListener: told before the device resets (drop video memory) and after it (make it again).
#pragma once

namespace Tolm {

class DeviceResetListener {
public:
    virtual ~DeviceResetListener() = default;
    virtual void OnDeviceLost() {}
    virtual void OnDeviceReset() {}
};

}  // namespace Tolm
