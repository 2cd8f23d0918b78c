// Choosing the output at start-up: the first device, else the second, else silence; and the log of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/sound/SoundDeviceDSound.h"
#include "engine/sound/SoundDeviceXAudio.h"
#include "engine/sound/SoundFile.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundTestSupport.h"
#include "engine/sound/Texts.h"
#include "engine/system/Log.h"
#include "engine/system/Texts.h"

namespace {

namespace st = Tolm::soundtext;

// Starts the manager with the first device made to fail, and compares the whole log with the
// expected lines, so a missing, extra or misplaced line fails the test.
class SoundStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first device's table row without an output: it cannot start.
        platform::BufferOutputBackends().Choose(platform::BackendKind::Null);
        Tolm::SetLogPath((dir_ / "Log.txt").c_str());
    }
    void TearDown() override {
        // The backend tables and the environment belong to the process, not to the fixture, so
        // what a test changed has to be put back or the tests after it would start with it.
        platform::BufferOutputBackends().Reset();
        platform::VoiceOutputBackends().Reset();
        // One test names a driver that does not exist; without this line later tests would inherit
        // it.
        setenv("SDL_AUDIODRIVER", "disk", 1);
    }

    std::string Log() const { return testsupport::ReadFileBytes(dir_ / "Log.txt"); }
    static std::string Lines(std::initializer_list<const char*> lines) {
        std::string out;
        for (const char* line : lines) {
            out += std::string(line) + "\n";
        }
        return out;
    }

    testsupport::TempDir dir_;
};

TEST_F(SoundStartTest, SecondDeviceStartsWhenTheFirstCannot) {
    // SDL's disk driver writes the sound to a file instead of a sound card, so the second device
    // can start on a machine without one. Both variables must be set before Init opens the output.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    {
        // The inner scope destroys the manager before the log is read, so anything it logs on its
        // way out is part of the comparison.
        Tolm::SoundManager manager;
        ASSERT_TRUE(manager.Init());
        EXPECT_NE(dynamic_cast<Tolm::SoundDeviceXAudio*>(manager.GetDevice()), nullptr);
    }
    EXPECT_EQ(Log(), Lines({st::SoundInitBegin, st::DSoundInitBegin, st::DSoundInitFailed, st::XAudioInitBegin,
                            st::XAudioInitDone, st::Dash40Level2, st::SoundInitDone, Tolm::text::Dash40Level1}));
}

TEST_F(SoundStartTest, WithoutAnyDeviceTheGameRunsSilent) {
    // SDL knows no driver of this name, so the second device fails as well and Init returns false.
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    Tolm::SoundManager manager;
    EXPECT_FALSE(manager.Init());
    EXPECT_EQ(Log(), Lines({st::SoundInitBegin, st::DSoundInitBegin, st::DSoundInitFailed, st::XAudioInitBegin,
                            st::XAudioInitFailed}));
    // Files still open, so resources still load; nothing plays.
    testsupport::WriteFileBytes(dir_ / "a.wav", soundtest::WaveFile(1, 22050, {1, 2}));
    Tolm::SoundFile* file = manager.OpenFile((dir_ / "a.wav").c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(manager.Play(file, 1, false, 1.0f), nullptr);
    // Update still reports success without a device, so a game loop can go on calling it.
    EXPECT_TRUE(manager.Update());
    delete file;
}

TEST_F(SoundStartTest, NullRowsOfBothDevicesStartNoDevice) {
    // Here the second device is stopped by its backend table, not by the SDL driver; the log must
    // come out the same.
    platform::VoiceOutputBackends().Choose(platform::BackendKind::Null);
    Tolm::SoundManager manager;
    EXPECT_FALSE(manager.Init());
    EXPECT_EQ(manager.GetDevice(), nullptr);
    EXPECT_EQ(Log(), Lines({st::SoundInitBegin, st::DSoundInitBegin, st::DSoundInitFailed, st::XAudioInitBegin,
                            st::XAudioInitFailed}));
}

}  // namespace

namespace {

// An output whose start fails a set number of times.
class FlakyOutput : public platform::BufferOutput {
public:
    explicit FlakyOutput(int failures, int* starts) : failures_(failures), starts_(starts) {}
    // Counts the call first and then compares. With failures_ at 1, the first call gives 1 > 1,
    // false, and the second 2 > 1, true.
    bool StartPrimary() override { return ++*starts_ > failures_; }
    platform::SoundBuffer* CreateBuffer(const platform::PcmFormat&, uint32_t) override { return nullptr; }
    bool SetMasterVolume(long) override { return true; }

private:
    int failures_;
    // Points to the test's counter, so the number of attempts can be read without asking the
    // output.
    int* starts_;
};

}  // namespace

TEST(BufferDeviceStartTest, PrimaryStartIsTriedOnceMoreAfterAFailure) {
    testsupport::TempDir dir;
    Tolm::SetLogPath((dir / "Log.txt").c_str());
    struct Case {
        int failures;
        bool ok;
        int starts;
        std::vector<const char*> lines;
    };
    // Each row gives the failures, the result of Init, the expected attempts and the log. Two
    // failures end it: there is no third attempt, and the log closes with the failure line.
    const Case cases[] = {
        {0, true, 1, {st::DSoundInitBegin, st::DSoundInitDone, st::Dash40Level2}},
        {1, true, 2, {st::DSoundInitBegin, st::DSoundPrimarySoftware, st::DSoundInitDone, st::Dash40Level2}},
        {2, false, 2, {st::DSoundInitBegin, st::DSoundPrimarySoftware, st::DSoundPrimaryFailed}},
    };
    for (const Case& c : cases) {
        // The log is compared with this case's lines alone, so each case has to begin with a fresh
        // one.
        Tolm::SetLogPath((dir / "Log.txt").c_str());
        int starts = 0;
        FlakyOutput output(c.failures, &starts);
        // The output is only lent and lives on this loop's stack, so the table must give it up
        // again before the iteration ends.
        platform::BufferOutputBackends().Lend(&output);
        Tolm::SoundDeviceDSound device;
        EXPECT_EQ(device.Init(), c.ok) << c.failures;
        platform::BufferOutputBackends().Lend(nullptr);
        EXPECT_EQ(starts, c.starts) << c.failures;
        std::string expected;
        for (const char* line : c.lines) {
            expected += std::string(line) + "\n";
        }
        EXPECT_EQ(testsupport::ReadFileBytes(dir / "Log.txt"), expected) << c.failures;
    }
    // Points the log away from this test's own directory, so later logging does not go there.
    Tolm::SetLogPath("Log.txt");
}
