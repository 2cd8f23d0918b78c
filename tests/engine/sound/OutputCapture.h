// Runs a real sound output into a file (OpenAL Soft's wave writer, SDL's disk
// driver) and reads back what it mixed.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <thread>

#include "engine/sound/SoundDevice.h"
#include "engine/sound/SoundDeviceDSound.h"
#include "engine/sound/SoundDeviceXAudio.h"
#include "engine/sound/SoundTestSupport.h"
#include "engine/sound/WaveReader.h"

namespace soundtest {

enum class Output { Buffer, Voice };

inline const char* OutputName(const ::testing::TestParamInfo<Output>& info) {
    return info.param == Output::Buffer ? "Buffer" : "Voice";
}

// OpenAL reads its configuration once per process, so every buffer output of
// the process writes to the same file; each open truncates it.
inline const std::string& AlWaveFile() {
    static testsupport::TempDir dir;
    static const std::string path = [] {
        std::string wave = dir / "mix.wav";
        std::string conf = dir / "alsoft.conf";
        testsupport::WriteFileBytes(conf,
                                    "[general]\ndrivers=wave\nchannels=stereo\nfrequency=44100\nsample-type=int16\n"
                                    "dither=false\noutput-limiter=false\nhrtf=false\n[wave]\nfile=" +
                                        wave + "\n");
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        return wave;
    }();
    return path;
}

class OutputCapture {
public:
    explicit OutputCapture(Output kind) : kind_(kind) {
        if (kind == Output::Buffer) {
            file_ = AlWaveFile();
            device_ = std::make_unique<Tolm::SoundDeviceDSound>();
        } else {
            file_ = dir_ / "mix.raw";
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
            device_ = std::make_unique<Tolm::SoundDeviceXAudio>();
        }
        if (!device_->Init()) {
            device_.reset();
        }
    }

    Tolm::SoundDevice* Device() { return device_.get(); }

    // Real time passes; the objects get their per-frame update meanwhile.
    static void Run(int ms, std::initializer_list<Tolm::SoundObject*> objects = {}) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            for (Tolm::SoundObject* object : objects) {
                object->Update();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
        }
    }

    // Runs until the object stops playing, or maxMs at most: a loaded machine
    // may run the mixer late, so tests wait for the end instead of a time.
    static void RunUntilStopped(Tolm::SoundObject* object, int maxMs, bool update) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (object->IsPlaying() && std::chrono::steady_clock::now() < until) {
            if (update) {
                object->Update();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
        }
    }

    // Closes the output (delete its objects first) and reads what it wrote.
    Capture Finish() {
        // What is still queued in the output plays out first.
        Run(250);
        device_.reset();
        std::string bytes = testsupport::ReadFileBytes(file_);
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        if (kind_ == Output::Voice) {
            return SplitStereo(data, bytes.size());
        }
        Tolm::WaveLayout layout;
        if (!Tolm::ParseWave(data, bytes.size(), &layout) || layout.format.channels != 2 ||
            layout.format.bitsPerSample != 16) {
            ADD_FAILURE() << "unreadable mix file " << file_;
            return {};
        }
        return SplitStereo(data + layout.dataOffset, layout.dataSize);
    }

private:
    Output kind_;
    testsupport::TempDir dir_;
    std::string file_;
    std::unique_ptr<Tolm::SoundDevice> device_;
};

}  // namespace soundtest
