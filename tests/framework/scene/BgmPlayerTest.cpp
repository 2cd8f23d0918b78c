// Music: one track at a time, same-track requests ignored, linear fades, stop and release.
#include "framework/scene/BgmPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sound/Sound.h"
#include "engine/sound/SoundDevice.h"
#include "engine/sound/SoundFile.h"
#include "engine/sound/SoundManager.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/SoundResource.h"
#include "framework/scene/RecordingSound.h"
#include "support/TempDir.h"

namespace {

using soundspy::DeviceLog;
using soundspy::RecordingDevice;
using soundspy::RecordingObject;
using soundspy::Wave;

// Plays small generated WAVE files through a real SoundManager on a recording device, then checks
// what reached the device and what is still held. A request goes from BgmPlayer to a sound
// resource and, when there is a device, to a sound object that writes plays, volumes and its own
// lifetime into the shared log. Two updates matter: the player's own moves a fade one step, while
// the manager's ends a sound frame and drops sounds nobody holds. A released resource is therefore
// gone at once, but its sound is counted until the next manager update.
class BgmPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "Data/Bgm");
        std::filesystem::create_directories(dir_ / "Data/Other");
        // The names are chosen for the track comparison: Title exists in two folders, and
        // TitleTheme and TitleThemeB both begin with the eight characters TitleThe.
        for (const char* name : {"Data/Bgm/Title.wav", "Data/Bgm/Battle.wav", "Data/Other/Title.wav",
                                 "Data/Bgm/TitleTheme.wav", "Data/Bgm/TitleThemeB.wav"}) {
            testsupport::WriteFileBytes(dir_ / name, Wave());
        }
        sound_.InitWithDevice(new RecordingDevice(&log_));
        // Music at full level, so the object gets the player's volume as it is.
        sound_.SetCategoryVolume(Tolm::kSoundCategoryMusic, 1.0f);
    }
    std::string Path(const char* name) const { return dir_ / name; }
    size_t SoundResources() const { return resources_.Count(ResourceType::Sound); }

    testsupport::TempDir dir_;
    // Declared before the sound manager, so it is destroyed after it. Recording objects write to
    // the log in their destructors and need it alive until then.
    DeviceLog log_;
    ResourceManager resources_;
    Tolm::SoundManager sound_;
};

}  // namespace

TEST_F(BgmPlayerTest, PlaysLoopingMusicAtTheVolume) {
    BgmPlayer bgm(&resources_, &sound_);
    bgm.Play(Path("Data/Bgm/Title.wav").c_str(), 0.8f);
    ASSERT_NE(bgm.GetSound(), nullptr);
    EXPECT_EQ(bgm.GetSound()->GetCategory(), Tolm::kSoundCategoryMusic);
    // The cast holds because RecordingDevice creates no other kind of object.
    EXPECT_TRUE(static_cast<RecordingObject*>(bgm.GetSound()->GetObject())->IsLoop());
    EXPECT_FLOAT_EQ(log_.volume, 0.8f);
    // One reference means that the player is the sole holder of the resource.
    EXPECT_EQ(bgm.GetResource()->GetRefCount(), 1);
    // Held by the player, it survives the engine's clean-up of unheld sounds.
    sound_.Update();
    EXPECT_NE(bgm.GetSound(), nullptr);
}

TEST_F(BgmPlayerTest, TheSameTrackByItsEightCharacterNameIsNotRestarted) {
    BgmPlayer bgm(&resources_, &sound_);
    bgm.Play(Path("Data/Bgm/Title.wav").c_str(), 0.8f);
    Tolm::Sound* first = bgm.GetSound();
    sound_.Update();  // a new frame, so a restart would show
    struct Case {
        const char* path;
        bool same;
    };
    const Case cases[] = {
        {"Data/Other/Title.wav", true},  // another folder, same base name
        {"Data/Bgm/Title.wav", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Read anew for each case, so the check compares plays caused by this request alone.
        int plays = log_.plays;
        bgm.Play(Path(c.path).c_str(), 0.3f);
        EXPECT_EQ(bgm.GetSound(), first);
        EXPECT_EQ(log_.plays, plays);
        EXPECT_FLOAT_EQ(log_.volume, 0.8f);  // not even the volume changes
    }
    // Base names sharing their first 8 characters are one track too.
    bgm.Play(Path("Data/Bgm/TitleTheme.wav").c_str(), 0.5f);
    Tolm::Sound* theme = bgm.GetSound();
    // Title and TitleThe differ within the first eight characters, so this request does start a
    // new track.
    EXPECT_NE(theme, first);
    int plays = log_.plays;
    bgm.Play(Path("Data/Bgm/TitleThemeB.wav").c_str(), 0.5f);
    EXPECT_EQ(bgm.GetSound(), theme);
    EXPECT_EQ(log_.plays, plays);
}

TEST_F(BgmPlayerTest, ANewTrackStopsAndReleasesTheOld) {
    BgmPlayer bgm(&resources_, &sound_);
    bgm.Play(Path("Data/Bgm/Title.wav").c_str(), 0.8f);
    bgm.Play(Path("Data/Bgm/Battle.wav").c_str(), 0.6f);
    // The old resource is released inside Play itself, before any update has run.
    EXPECT_EQ(SoundResources(), 1u);
    EXPECT_EQ(bgm.GetResource()->GetKey(), Tolm::NameKey("Battle"));
    sound_.Update();  // the stopped, unheld old track goes
    EXPECT_EQ(sound_.GetSoundCount(), 1u);
    EXPECT_FLOAT_EQ(log_.volume, 0.6f);
}

TEST_F(BgmPlayerTest, FadeOutOf60FromPoint8) {
    BgmPlayer bgm(&resources_, &sound_);
    bgm.Play(Path("Data/Bgm/Title.wav").c_str(), 0.8f);
    // The fade takes 0.8 / 60 off per update: 30 updates leave 0.4, 59 leave 0.8 / 60, about
    // 0.0133, and the 60th stops the track and releases it.
    bgm.FadeOut(60);
    for (int i = 1; i <= 30; ++i) {
        bgm.Update();
    }
    EXPECT_NEAR(log_.volume, 0.4f, 1e-6f);
    EXPECT_NEAR(bgm.GetSound()->GetVolume(), 0.4f, 1e-6f);
    // Asking for the same track meanwhile does not cancel the fade.
    bgm.Play(Path("Data/Bgm/Title.wav").c_str(), 0.8f);
    for (int i = 31; i <= 59; ++i) {
        bgm.Update();
        // The sound has to survive up to update 59. The fatal check also ends the test before a
        // null sound could be used.
        ASSERT_NE(bgm.GetSound(), nullptr) << i;
    }
    EXPECT_NEAR(log_.volume, 0.8f / 60.0f, 1e-6f);
    bgm.Update();
    EXPECT_EQ(bgm.GetSound(), nullptr);
    EXPECT_EQ(bgm.GetResource(), nullptr);
    EXPECT_EQ(SoundResources(), 0u);
    // The player has already let go, but the device object is destroyed only by this clean-up, so
    // the alive count is read after it.
    sound_.Update();
    EXPECT_EQ(sound_.GetSoundCount(), 0u);
    EXPECT_EQ(log_.alive, 0);
}

TEST_F(BgmPlayerTest, FadeOfNoFramesStopsAtOnce) {
    BgmPlayer bgm(&resources_, &sound_);
    bgm.Play(Path("Data/Bgm/Title.wav").c_str(), 0.8f);
    // With no frames to spread the fade over, the track is stopped and released inside the call,
    // without waiting for an update.
    bgm.FadeOut(0);
    EXPECT_EQ(bgm.GetSound(), nullptr);
    EXPECT_EQ(SoundResources(), 0u);
}

TEST_F(BgmPlayerTest, SetVolumeEndsTheFade) {
    BgmPlayer bgm(&resources_, &sound_);
    bgm.Play(Path("Data/Bgm/Title.wav").c_str(), 0.8f);
    bgm.FadeOut(10);
    bgm.Update();
    bgm.SetVolume(0.5f);
    EXPECT_EQ(bgm.GetFadeLength(), 0);
    // Twenty updates are more than the ten of the fade, so a fade still running would have stopped
    // the track by now.
    for (int i = 0; i < 20; ++i) {
        bgm.Update();
    }
    ASSERT_NE(bgm.GetSound(), nullptr);
    EXPECT_FLOAT_EQ(log_.volume, 0.5f);
}

TEST_F(BgmPlayerTest, MissingTrackPlaysNothingAndLogs) {
    std::string logPath = dir_ / "Log.txt";
    // Redirected before the first Play so that both failures land in a file the test can read.
    Tolm::SetLogPath(logPath.c_str());
    BgmPlayer bgm(&resources_, &sound_);
    bgm.Play(Path("Data/Bgm/Nothing.wav").c_str(), 0.8f);
    // SetUp writes no mp3 file, so this request also names a track that does not exist.
    bgm.Play(Path("Data/Bgm/Title.mp3").c_str(), 0.8f);
    EXPECT_EQ(bgm.GetSound(), nullptr);
    EXPECT_EQ(bgm.GetResource(), nullptr);
    // With no track held, a fade request and an update must simply pass.
    bgm.FadeOut(10);
    bgm.Update();
    std::string text = testsupport::ReadFileBytes(logPath);
    // The path is not tied to the fixture, so it is put back before the checks. Otherwise later
    // logging would still go to this test's directory.
    Tolm::SetLogPath("Log.txt");
    EXPECT_NE(text.find("Nothing.wav"), std::string::npos);
    EXPECT_NE(text.find("Title.mp3"), std::string::npos);
}

TEST_F(BgmPlayerTest, DestructionStopsAndReleases) {
    {
        // The inner block destroys the player before the checks, while the resource and sound
        // managers are still alive.
        BgmPlayer bgm(&resources_, &sound_);
        bgm.Play(Path("Data/Bgm/Title.wav").c_str(), 0.8f);
    }
    EXPECT_EQ(SoundResources(), 0u);
    sound_.Update();
    EXPECT_EQ(sound_.GetSoundCount(), 0u);
}

TEST_F(BgmPlayerTest, WithoutSoundDeviceTheTrackIsStillHeld) {
    // Declared before the player, so that it is still there when the player is destroyed.
    Tolm::SoundManager silent;  // no device
    BgmPlayer bgm(&resources_, &silent);
    bgm.Play(Path("Data/Bgm/Title.wav").c_str(), 0.8f);
    EXPECT_EQ(bgm.GetSound(), nullptr);
    // Loading does not depend on the device: the resource is held without a sound, and Stop still
    // has to release it.
    ASSERT_NE(bgm.GetResource(), nullptr);
    bgm.Stop();
    EXPECT_EQ(SoundResources(), 0u);
}
