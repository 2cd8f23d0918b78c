// Sounds played through both real outputs into files and measured: levels,
// pan, seamless stream loops, clean stops and ends, replays.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sound/OutputCapture.h"
#include "engine/sound/SoundFile.h"

namespace {

using namespace soundtest;

// Below the 16-bit limit of 32767, so a tone at full volume does not clip. Its RMS is 20000 /
// sqrt(2), about 14142, the base of the levels expected below.
constexpr double kAmplitude = 20000.0;
constexpr double kHz = 441.0;  // 100 samples a period at 44100 Hz

// Each TEST_P here runs once per output, with the parameter choosing which one is captured. A test
// makes files, starts objects on the captured device, lets time pass, releases the objects and
// then measures what Finish returns.
class SoundOutputTest : public ::testing::TestWithParam<Output> {
protected:
    void SetUp() override {
        capture_ = std::make_unique<OutputCapture>(GetParam());
        if (capture_->Device() == nullptr) {
            // A missing device is excused for the buffer output alone, and only if an earlier test
            // has switched OpenAL's device off for the whole process. In every other case it is a
            // failure.
            if (GetParam() == Output::Buffer && AlDeviceDisabled()) {
                GTEST_SKIP() << "OpenAL was configured without a device earlier in this process";
            }
            FAIL() << "output did not start";
        }
    }

    // The returned pointer is borrowed: files_ owns the file until the fixture goes.
    const Tolm::SoundFile* Wave(const char* name, int channels, int frames) {
        testsupport::WriteFileBytes(
            dir_ / name, WaveFile(static_cast<uint16_t>(channels), 44100, Sine(frames, channels, kHz, kAmplitude)));
        return Keep(std::make_unique<Tolm::SoundFileWave>(), name);
    }
    const Tolm::SoundFile* Ogg(const char* name, int frames) {
        EXPECT_TRUE(MakeOgg(dir_, dir_ / name, WaveFile(2, 44100, Sine(frames, 2, kHz, kAmplitude))));
        return Keep(std::make_unique<Tolm::SoundFileOgg>(), name);
    }
    const Tolm::SoundFile* Keep(std::unique_ptr<Tolm::SoundFile> file, const char* name) {
        EXPECT_TRUE(file->Open((dir_ / name).c_str()));
        // The vector holds pointers, so growing it does not move the files that sound objects may
        // still refer to.
        files_.push_back(std::move(file));
        return files_.back().get();
    }
    std::unique_ptr<Tolm::SoundObject> Make(const Tolm::SoundFile* file, bool loop) {
        std::unique_ptr<Tolm::SoundObject> object(capture_->Device()->CreateObject(file, loop));
        EXPECT_NE(object, nullptr);
        return object;
    }
    // The volume is set before Play, so the tone has its level from the first sample. A failed
    // ASSERT returns from this function only; the calling test goes on.
    static void Start(Tolm::SoundObject* object, float volume) {
        ASSERT_TRUE(object->Rewind());
        object->SetVolume(volume);
        ASSERT_TRUE(object->Play());
    }
    bool IsBuffer() const { return GetParam() == Output::Buffer; }

    testsupport::TempDir dir_;
    std::vector<std::unique_ptr<Tolm::SoundFile>> files_;
    // Declared last and so destroyed first, while the files and the directory still exist.
    std::unique_ptr<OutputCapture> capture_;
};

// The gain the device's volume law gives for a volume.
double LawGain(bool buffer, float volume) {
    // DSoundVolume gives hundredths of a decibel, so the amplitude gain is 10^(v / 2000). For
    // volume 0.5 that is 10^(-301 / 2000), about 0.707, whereas the voice output scales by 0.5
    // itself.
    return buffer ? std::pow(10.0, Tolm::DSoundVolume(volume) / 2000.0) : volume;
}

TEST_P(SoundOutputTest, ToneLevelFollowsTheDeviceLaw) {
    auto object = Make(Wave("tone.wav", 1, 22050), false);
    Start(object.get(), 0.5f);
    OutputCapture::Run(500);
    OutputCapture::RunUntilStopped(object.get(), 5000, false);
    EXPECT_FALSE(object->IsPlaying());
    object.reset();
    Capture c = capture_->Finish();
    size_t onset = c.Onset();
    ASSERT_LT(onset + 12000, c.Frames());
    // About 10000 for the buffer output and 7071 for the voice output.
    double expected = kAmplitude / std::sqrt(2.0) * LawGain(IsBuffer(), 0.5f);
    // The window leaves out the first 1000 frames and spans 110 whole periods of 100 samples, so a
    // cut period does not distort the RMS.
    EXPECT_NEAR(Capture::Rms(c.left, onset + 1000, 11000), expected, expected * 0.005);
    EXPECT_NEAR(Capture::Rms(c.right, onset + 1000, 11000), expected, expected * 0.005);
    // Played once: silence after its 22050 frames.
    EXPECT_EQ(Capture::Peak(c.left, onset + 22100, c.Frames()), 0);
}

// The outputs pan differently. The buffer output attenuates the far side in decibels: pan 0.5 puts
// the left at -50 dB, a gain of 10^-2.5. The voice output scales the far side linearly, so pan
// -0.5 leaves the right at 0.5.
TEST_P(SoundOutputTest, PanMovesEnergyBetweenChannels) {
    struct Case {
        int channels;
        float pan;
        double left;  // expected gains
        double right;
    };
    std::vector<Case> cases =
        IsBuffer() ? std::vector<Case>{{1, -1.0f, 1.0, 0.0}, {1, 0.5f, std::pow(10.0, -2.5), 1.0}, {2, 0.0f, 1.0, 1.0}}
                   : std::vector<Case>{
                         {2, -0.5f, 1.0, 0.5}, {2, 1.0f, 0.0, 1.0}, {1, 1.0f, 1.0, 1.0}};  // mono ignores the pan
    std::vector<std::unique_ptr<Tolm::SoundObject>> objects;
    for (const Case& k : cases) {
        // 8800 frames last about 0.2 s, so the 300 ms run below leaves silence between one tone
        // and the next, which the search after the capture relies on.
        auto object = Make(Wave(k.channels == 1 ? "mono.wav" : "stereo.wav", k.channels, 8800), false);
        Start(object.get(), 1.0f);
        object->SetPan(k.pan);
        // One after another, each alone in the mix.
        OutputCapture::Run(300);
        objects.push_back(std::move(object));
    }
    objects.clear();
    Capture c = capture_->Finish();
    size_t at = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pan);
        // Each tone starts at the next sound after silence.
        while (at < c.Frames() && std::abs(c.left[at]) <= 2 && std::abs(c.right[at]) <= 2) {
            ++at;
        }
        ASSERT_LT(at + 8000, c.Frames());
        double full = kAmplitude / std::sqrt(2.0);
        EXPECT_NEAR(Capture::Rms(c.left, at + 300, 8000), full * k.left, full * 0.005 + 1.0);
        EXPECT_NEAR(Capture::Rms(c.right, at + 300, 8000), full * k.right, full * 0.005 + 1.0);
        // A sine passes through zero inside the tone as well, so the tone's known length is
        // skipped first and only then is the silence looked for.
        at += 8800;
        while (at < c.Frames() && (c.left[at] != 0 || c.right[at] != 0)) {
            ++at;
        }
    }
}

TEST_P(SoundOutputTest, StreamLoopsWithoutGapOrClick) {
    // 0.3 s of whole periods, looped for 2.4 s: seven seams.
    auto object = Make(Ogg("loop.ogg", 13200), true);
    Start(object.get(), 1.0f);
    OutputCapture::Run(2400, {object.get()});
    EXPECT_TRUE(object->IsPlaying());
    // The cast gives null on the buffer output, so this check applies to the voice output's stream
    // alone.
    if (auto* stream = dynamic_cast<Tolm::SoundObjectStreamXAudio*>(object.get())) {
        EXPECT_FALSE(stream->IsEndQueued());  // a looping stream never ends
    }
    object.reset();
    Capture c = capture_->Finish();
    size_t onset = c.Onset();
    // Two seconds are 88200 frames, or 6.7 passes of the 13200-frame file, so six seams fall
    // inside the measured stretch.
    size_t end = onset + 44100 * 2;
    ASSERT_LT(end, c.Frames());
    double expected = kAmplitude / std::sqrt(2.0);
    // A missing or repeated stretch shows as a window out of level, a click as a jump.
    double maxStep = 2.0 * M_PI * kHz / 44100.0 * kAmplitude;
    // Each window holds five whole periods. Silence of just half a period would take a tenth of
    // its energy and lower the RMS by about 5.1 percent, just beyond the tolerance.
    for (size_t from = onset + 500; from + 500 < end; from += 500) {
        ASSERT_NEAR(Capture::Rms(c.left, from, 500), expected, expected * 0.05) << "at frame " << from - onset;
    }
    // The steepest step of a clean sine is 2 * pi * 441 / 44100 * 20000, about 1257 between
    // neighbouring samples. The limit adds 15 percent for what lossy coding changes.
    int worstStep = 0;
    for (size_t i = onset + 500; i < end; ++i) {
        worstStep = std::max(worstStep, std::abs(c.left[i] - c.left[i - 1]));
    }
    EXPECT_LT(worstStep, maxStep * 1.15);
}

TEST_P(SoundOutputTest, StopMidStreamLeavesSilence) {
    // The file is far longer than the time played and loops as well, so silence can come only from
    // Stop.
    auto object = Make(Ogg("long.ogg", 44100 * 3), true);
    Start(object.get(), 1.0f);
    OutputCapture::Run(600, {object.get()});
    ASSERT_TRUE(object->Stop());
    EXPECT_FALSE(object->IsPlaying());
    OutputCapture::Run(500, {object.get()});
    object.reset();
    Capture c = capture_->Finish();
    size_t onset = c.Onset();
    size_t last = c.Frames();
    // Walks back over the trailing zeros, which leaves last one past the final audible frame.
    while (last > onset && c.left[last - 1] == 0 && c.right[last - 1] == 0) {
        --last;
    }
    double heard = static_cast<double>(last - onset) / 44100.0;
    // Playing ran for a nominal 0.6 s; the bounds leave room for the output's own timing.
    EXPECT_GT(heard, 0.45);
    EXPECT_LT(heard, 0.9);
    // At least 8820 frames, 0.2 s, of the 500 ms run after Stop must be silent.
    EXPECT_GT(c.Frames() - last, 44100u / 5);  // and nothing after the stop
}

TEST_P(SoundOutputTest, NonLoopingStreamEndsAndReplaysCleanly) {
    auto object = Make(Ogg("short.ogg", 30870), false);  // 0.7 s
    // The second round starts the same object again, so its Rewind has to clear the ended state
    // and whatever the first round left behind.
    for (int round = 0; round < 2; ++round) {
        Start(object.get(), 1.0f);
        OutputCapture::Run(400, {object.get()});
        EXPECT_TRUE(object->IsPlaying());
        // Waits in steps of 10 ms, 6 s at most, so a stream that never ends fails the check below
        // instead of hanging the test.
        for (int i = 0; i < 600 && object->IsPlaying(); ++i) {
            OutputCapture::Run(10, {object.get()});
        }
        EXPECT_FALSE(object->IsPlaying());
        if (auto* stream = dynamic_cast<Tolm::SoundObjectStreamXAudio*>(object.get())) {
            EXPECT_TRUE(stream->IsEndQueued());
        }
        // 300 ms are 13230 frames of silence, more than the 8000 checked after each copy.
        OutputCapture::Run(300, {object.get()});
    }
    object.reset();
    Capture c = capture_->Finish();
    // Carried over from round to round, so the second pass goes on behind the first copy and
    // measures the second.
    size_t at = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        while (at < c.Frames() && c.left[at] == 0) {
            ++at;
        }
        size_t start = at;
        while (at < c.Frames() && !(c.left[at] == 0 && c.left[at + 1] == 0 && c.left[at + 2] == 0)) {
            ++at;
        }
        // One copy of the data, then silence: nothing stale from before.
        EXPECT_NEAR(static_cast<double>(at - start), 30870.0, 300.0);
        ASSERT_LT(at + 8000, c.Frames());
        EXPECT_EQ(Capture::Peak(c.left, at, 8000), 0);
    }
}

TEST_P(SoundOutputTest, StreamFillingItsBuffersExactlyStillEnds) {
    // 8192 stereo frames are one whole 32768-byte buffer: the end shows only
    // in the next, empty fill, which has nothing to queue.
    auto object = Make(Ogg("exact.ogg", 8192), false);
    Start(object.get(), 1.0f);
    for (int i = 0; i < 600 && object->IsPlaying(); ++i) {
        OutputCapture::Run(10, {object.get()});
    }
    EXPECT_FALSE(object->IsPlaying());
}

TEST_P(SoundOutputTest, ReplayRestartsInsteadOfQueueing) {
    auto object = Make(Wave("blip.wav", 1, 4410), false);
    // If each start queued another copy, 70 blips of 0.1 s would sound for 7 s. The capture must
    // hold the 4410 frames of one.
    for (int i = 0; i < 70; ++i) {
        Start(object.get(), 1.0f);
    }
    OutputCapture::Run(200);
    OutputCapture::RunUntilStopped(object.get(), 5000, false);
    EXPECT_FALSE(object->IsPlaying());
    object.reset();
    Capture c = capture_->Finish();
    size_t onset = c.Onset();
    size_t last = c.Frames();
    while (last > onset && c.left[last - 1] == 0) {
        --last;
    }
    EXPECT_NEAR(static_cast<double>(last - onset), 4410.0, 100.0);
}

// The ring holds one second and each half is rounded down to whole frames. Stereo at 44100 Hz is
// 176400 bytes a second, so a half is 88200. Mono at 11025 Hz is 22050 bytes, whose half of 11025
// would split a 2-byte frame and becomes 11024.
TEST(BufferStreamTest, OneSecondRingRefilledByHalvesOfWholeFrames) {
    OutputCapture capture(Output::Buffer);
    if (capture.Device() == nullptr) {
        if (AlDeviceDisabled()) {
            GTEST_SKIP() << "OpenAL was configured without a device earlier in this process";
        }
        FAIL() << "output did not start";
    }
    testsupport::TempDir dir;
    struct Case {
        int channels;
        int rate;
        uint32_t half;
    };
    for (Case c : {Case{2, 44100, 88200}, Case{1, 11025, 11024}}) {
        SCOPED_TRACE(c.rate);
        std::string path = dir / "s.ogg";
        ASSERT_TRUE(MakeOgg(dir, path,
                            WaveFile(static_cast<uint16_t>(c.channels), static_cast<uint32_t>(c.rate),
                                     Sine(c.rate / 10, c.channels, kHz, kAmplitude, c.rate))));
        Tolm::SoundFileOgg file;
        file.Open(path.c_str());
        // Declared after the file, so the object is destroyed before the file it plays.
        std::unique_ptr<Tolm::SoundObject> object(capture.Device()->CreateObject(&file, true));
        auto* stream = dynamic_cast<Tolm::SoundObjectStreamDSound*>(object.get());
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->GetHalfSize(), c.half);
        EXPECT_EQ(stream->GetFormat().avgBytesPerSec, static_cast<uint32_t>(c.rate * c.channels * 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, SoundOutputTest, ::testing::Values(Output::Buffer, Output::Voice), OutputName);

TEST(SoundDeviceLawTest, BufferLevelsInHundredthsOfADecibel) {
    // The law is 1000 * log10(volume): 0.5 gives -301. For 1e-12 it would give -12000, which is
    // held at the lower limit of -10000.
    EXPECT_EQ(Tolm::DSoundVolume(0.5f), -301);
    EXPECT_EQ(Tolm::DSoundVolume(1.0f), 0);
    EXPECT_EQ(Tolm::DSoundVolume(0.0f), -10000);
    EXPECT_EQ(Tolm::DSoundVolume(1e-12f), -10000);  // below the range: silence, never refused
    EXPECT_EQ(Tolm::DSoundPan(-1.0f), -10000);
    EXPECT_EQ(Tolm::DSoundPan(0.0f), 0);
    EXPECT_EQ(Tolm::DSoundPan(1.0f), 10000);
}

}  // namespace
