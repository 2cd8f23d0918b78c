// How long a sound waits between Play and the first of its samples in OpenAL's output (the wave writer).
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/sound/OutputCapture.h"
#include "engine/sound/SoundFile.h"

namespace {

using namespace soundtest;

// The frames OpenAL has mixed into its output so far: the file's length when it is the wave writer.
int64_t MixedFrames() {
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    ALCint64SOFT clock = 0;
    alcGetInteger64vSOFT(device, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
    return clock * 44100 / 1000000000;
}

TEST(SoundDelayTest, PlayReachesOpenAlsOutputWithin50ms) {
    OutputCapture capture(Output::Buffer);
    if (capture.Device() == nullptr) {
        if (AlDeviceDisabled()) {
            GTEST_SKIP() << "OpenAL was configured without a device earlier in this process";
        }
        FAIL() << "output did not start";
    }
    ASSERT_TRUE(alcIsExtensionPresent(alcGetContextsDevice(alcGetCurrentContext()), "ALC_SOFT_device_clock"));
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "shot.wav", WaveFile(1, 44100, Sine(2205, 1, 441.0, 20000.0)));
    Tolm::SoundFileWave file;
    ASSERT_TRUE(file.Open((dir / "shot.wav").c_str()));
    std::unique_ptr<Tolm::SoundObject> shot(capture.Device()->CreateObject(&file, false));
    ASSERT_NE(shot, nullptr);
    OutputCapture::Run(200);
    // Shots at different points of OpenAL's own update, as a game's frames fall.
    std::vector<int64_t> played;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(shot->Rewind());
        played.push_back(MixedFrames());
        ASSERT_TRUE(shot->Play());
        OutputCapture::Run(230 + 7 * i);
    }
    shot.reset();
    Capture c = capture.Finish();
    for (size_t i = 0; i < played.size(); ++i) {
        size_t onset = static_cast<size_t>(played[i]);
        while (onset < c.Frames() && std::abs(c.left[onset]) <= 64) {
            ++onset;
        }
        ASSERT_LT(onset, c.Frames()) << "shot " << i;
        double ms = static_cast<double>(onset - static_cast<size_t>(played[i])) * 1000.0 / 44100.0;
        EXPECT_LT(ms, 50.0) << "shot " << i;
    }
}

}  // namespace
