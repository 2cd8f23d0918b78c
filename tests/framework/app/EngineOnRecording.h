// The engine started headless on the recording graphics device, for framework tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/WindowDesc.h"
#include "platform/graphics.h"
#include "platform/graphics/null.h"

namespace frameworktest {

// Starts the engine with its log in logPath; false when it could not start.
inline bool StartEngine(const std::string& logPath) {
    Tolm::SetLogPath(logPath.c_str());
    platform::UseRecordingBackend(true);
    Tolm::WindowDesc desc;
    desc.title = "framework test";
    desc.width = 1024.0f;
    desc.height = 768.0f;
    if (!Tolm::System::Create(&desc)) {
        return false;
    }
    platform::PinGraphicsDriver();  // the window loaded it even for the recording device
    return true;
}

inline void StopEngine() {
    Tolm::System::Destroy();
    platform::UseRecordingBackend(false);
    Tolm::SetLogPath("Log.txt");
}

}  // namespace frameworktest
