// The sound manager and its sounds on a recording device: instances per frame,
// categories, states, lifetimes and handles.
#include <gtest/gtest.h>

#include "engine/core/WeakHandle.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundDevice.h"
#include "engine/sound/SoundFile.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundTestSupport.h"

namespace {

// What the device objects were told, kept after they are deleted.
struct Record {
    int objects = 0;
    int deleted = 0;
    int rewinds = 0;
    int starts = 0;
    int stops = 0;
    // Starts outside the 0 to 1 range, so a test expecting 0 passes only once SetVolume has really
    // reached the object.
    float volume = -1.0f;
    float pan = 0.0f;
    // Play and Stop write this flag, and a test may clear it by hand to act out a sound that has
    // run out of data.
    bool playing = false;
    bool loop = false;
};

// Every object of a test writes into the same Record, so the counters add up over all objects,
// while volume, pan, loop and playing show whichever object was told last. The Record has to
// outlive the objects, because even the destructor writes to it.
class RecordingObject : public Tolm::SoundObject {
public:
    RecordingObject(const Tolm::SoundFile* file, bool loop, Record* record) : SoundObject(file, loop), r_(record) {
        ++r_->objects;
        r_->loop = loop;
    }
    ~RecordingObject() override { ++r_->deleted; }
    bool Play() override {
        ++r_->starts;
        r_->playing = true;
        return true;
    }
    bool Stop() override {
        ++r_->stops;
        r_->playing = false;
        return true;
    }
    bool Rewind() override {
        ++r_->rewinds;
        return true;
    }
    void SetVolume(float volume) override { r_->volume = volume; }
    void SetPan(float pan) override { r_->pan = pan; }
    bool IsPlaying() override { return r_->playing; }

private:
    Record* r_;
};

class RecordingDevice : public Tolm::SoundDevice {
public:
    explicit RecordingDevice(Record* record) : r_(record) {}
    bool Init() override { return true; }
    Tolm::SoundObject* CreateObject(const Tolm::SoundFile* file, bool loop) override {
        // This one path yields no object, which lets a test drive the manager through a failed
        // creation.
        return file->GetPath() == "bad.wav" ? nullptr : new RecordingObject(file, loop, r_);
    }
    void SetMasterVolume(float) override {}

private:
    Record* r_;
};

// A sound file with a path but no data: OpenData succeeds without reading, so nothing has to exist
// on disk. Open is called in the constructor body, where the object already has this class's type,
// so a virtual call from there reaches the OpenData below.
class NamedFile : public Tolm::SoundFile {
public:
    explicit NamedFile(const char* path) { Open(path); }

protected:
    bool OpenData() override { return true; }
};

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() { manager_.InitWithDevice(new RecordingDevice(&r_)); }

    // Declared before the manager, so it is destroyed after it and the recording objects can still
    // count their deletion.
    Record r_;
    Tolm::SoundManager manager_;
    NamedFile shot_{"Data/Sound/Shot.wav"};
    NamedFile bgm_{"Data/Sound/Bgm.ogg"};
};

TEST_F(SoundManagerTest, SameFileTwiceInAFrameIsOneInstanceRestarted) {
    Tolm::Sound* first = manager_.Play(&shot_, 1, false, 0.8f);
    // Differs from the first call in category, loop flag and volume, so the checks below can tell
    // which of the three a repeated call takes over: the volume alone.
    Tolm::Sound* second = manager_.Play(&shot_, 0, true, 0.4f);
    EXPECT_EQ(first, second);
    EXPECT_EQ(r_.objects, 1);
    EXPECT_EQ(r_.rewinds, 2);
    EXPECT_EQ(r_.starts, 2);
    EXPECT_EQ(first->GetCategory(), 1);  // the first call's category and loop flag stay
    EXPECT_FALSE(r_.loop);
    EXPECT_FLOAT_EQ(first->GetVolume(), 0.4f);
    // Category 1 starts at 0.5, so the device gets 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(r_.volume, 0.5f * 0.4f);

    // Ends the frame. From here the same file no longer finds the earlier instance and gets a
    // second object.
    manager_.Update();
    Tolm::Sound* next = manager_.Play(&shot_, 1, false, 1.0f);
    EXPECT_NE(next, first);
    EXPECT_EQ(r_.objects, 2);
}

// Both names begin with "Explosio" and differ first in their tenth character, which the key does
// not reach, so the later call of the frame gets the earlier one's sound.
TEST_F(SoundManagerTest, FilesWhoseNamesShareEightCharactersCountAsOne) {
    NamedFile a("Data/Explosion1.wav");
    NamedFile b("Data/Explosion2.wav");
    EXPECT_EQ(manager_.Play(&a, 1, false, 1.0f), manager_.Play(&b, 1, false, 1.0f));
}

TEST_F(SoundManagerTest, CategoryVolumeIsClampedAndReachesPlayingSounds) {
    Tolm::Sound* sound = manager_.Play(&shot_, 1, false, 0.5f);
    struct Case {
        float set;
        float stored;
    };
    // The sound's own volume is 0.5, so the device gets 0.125, 0.5, 0 and 0 in turn. The last case
    // is NaN, which fails every ordered comparison and still has to end up as 0. The table must
    // finish on a case stored as 0, because the steps after the loop need the category silenced.
    for (Case c : {Case{0.25f, 0.25f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.0f / 0.0f, 0.0f}}) {
        manager_.SetCategoryVolume(1, c.set);
        EXPECT_FLOAT_EQ(manager_.GetCategoryVolume(1), c.stored);
        EXPECT_FLOAT_EQ(r_.volume, c.stored * 0.5f);
    }
    // Silenced: a new sound of the category starts at 0, the other category is untouched.
    manager_.Update();
    manager_.Play(&shot_, 1, false, 1.0f);
    EXPECT_FLOAT_EQ(r_.volume, 0.0f);
    // Category 0 was never set, so it still has its starting 0.5, and 0.5 * 1.0 reaches the
    // device.
    manager_.Play(&bgm_, 0, false, 1.0f);
    EXPECT_FLOAT_EQ(r_.volume, 0.5f);
    (void)sound;
}

TEST_F(SoundManagerTest, MuteGivesZeroAndVolumeWhileMutedIsOnlyStored) {
    Tolm::Sound* sound = manager_.Play(&shot_, 1, false, 0.8f);
    sound->SetMute(true);
    EXPECT_FLOAT_EQ(r_.volume, 0.0f);
    sound->SetVolume(0.2f);
    EXPECT_FLOAT_EQ(r_.volume, 0.0f);
    EXPECT_FLOAT_EQ(sound->GetVolume(), 0.2f);
    // A category change is passed on to playing sounds, but must not make a muted one audible.
    manager_.SetCategoryVolume(1, 1.0f);
    EXPECT_FLOAT_EQ(r_.volume, 0.0f);
    // Unmuting works out the level from what was stored meanwhile: category 1.0 times volume 0.2.
    sound->SetMute(false);
    EXPECT_FLOAT_EQ(r_.volume, 0.2f);
    sound->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(sound->GetVolume(), 1.0f);
    sound->SetPan(-5.0f);
    EXPECT_FLOAT_EQ(r_.pan, -1.0f);
}

TEST_F(SoundManagerTest, PauseOnlyFromPlayingAndPlayRestartsAPausedSound) {
    // GetSound hands out the sound without starting it, so it is stopped, and both pausing and
    // resuming are refused.
    Tolm::Sound* sound = manager_.GetSound(&shot_, 1, false);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetState(), Tolm::Sound::kStateStopped);
    EXPECT_FALSE(sound->Pause(true));
    EXPECT_FALSE(sound->Pause(false));
    ASSERT_TRUE(sound->Play());
    EXPECT_TRUE(sound->Pause(true));
    EXPECT_EQ(sound->GetState(), Tolm::Sound::kStatePaused);
    EXPECT_FALSE(r_.playing);
    EXPECT_TRUE(sound->Pause(false));
    EXPECT_EQ(sound->GetState(), Tolm::Sound::kStatePlaying);
    EXPECT_EQ(r_.rewinds, 1);  // resuming goes on where it was
    sound->Pause(true);
    // Play on a paused sound starts from the beginning, unlike Pause(false), which is why the
    // rewind count goes up to 2 here.
    EXPECT_TRUE(sound->Play());
    EXPECT_EQ(r_.rewinds, 2);
    EXPECT_EQ(sound->GetState(), Tolm::Sound::kStatePlaying);
}

TEST_F(SoundManagerTest, LoopingSoundLivesOnlyWhileHeld) {
    // The returned pointer is dropped. A loop has no end of its own, so without a holder nothing
    // would ever finish it, and the next Update removes it.
    manager_.Play(&bgm_, 0, true, 1.0f);
    EXPECT_EQ(manager_.GetSoundCount(), 1u);
    manager_.Update();
    EXPECT_EQ(manager_.GetSoundCount(), 0u);

    Tolm::WeakHandle<Tolm::Sound> held(manager_.Play(&bgm_, 0, true, 1.0f));
    for (int i = 0; i < 5; ++i) {
        manager_.Update();
    }
    ASSERT_TRUE(held);
    held->Stop();
    manager_.Update();
    EXPECT_TRUE(held);  // stopped, but held
    // Gives up the hold. The sound is already stopped, so the next Update deletes it.
    held.Unlink();
    manager_.Update();
    EXPECT_EQ(manager_.GetSoundCount(), 0u);
}

TEST_F(SoundManagerTest, EndedSoundStopsThenGoesAndItsHandlesAreCleared) {
    Tolm::WeakHandle<Tolm::Sound> held(manager_.Play(&shot_, 1, false, 1.0f));
    r_.playing = false;  // the device ran out of data
    manager_.Update();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->GetState(), Tolm::Sound::kStateStopped);
    // Deletes held sounds too. The handle does not keep its sound alive here but is cleared, so a
    // holder has to test it before use.
    manager_.DeleteAllSounds();
    EXPECT_FALSE(held);
    EXPECT_EQ(r_.deleted, 1);

    manager_.Play(&shot_, 1, false, 1.0f);
    manager_.Update();
    r_.playing = false;
    // The sound is not held this time. One Update turns the ended sound into a stopped one, as
    // seen above, and the next may then delete it.
    manager_.Update();
    manager_.Update();
    EXPECT_EQ(manager_.GetSoundCount(), 0u);
}

TEST_F(SoundManagerTest, PausedSoundNobodyHoldsIsDeleted) {
    // A plain pointer does not count as a hold, so it must not be used after the Update below.
    Tolm::Sound* sound = manager_.Play(&shot_, 1, false, 1.0f);
    sound->Pause(true);
    manager_.Update();
    EXPECT_EQ(manager_.GetSoundCount(), 0u);
}

TEST_F(SoundManagerTest, SceneChangeDeletesEffectsAndKeepsMusic) {
    // Both sounds loop and are held, so what decides which one goes is the category alone.
    Tolm::WeakHandle<Tolm::Sound> effect(manager_.Play(&shot_, Tolm::kSoundCategoryEffect, true, 1.0f));
    Tolm::WeakHandle<Tolm::Sound> music(manager_.Play(&bgm_, Tolm::kSoundCategoryMusic, true, 1.0f));
    manager_.DeleteCategory(Tolm::kSoundCategoryEffect);
    EXPECT_FALSE(effect);
    EXPECT_TRUE(music);
    EXPECT_EQ(manager_.GetSoundCount(), 1u);
    // The same frame may play the file again: it gets a new sound, not the deleted one.
    Tolm::Sound* again = manager_.Play(&shot_, 1, false, 1.0f);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetState(), Tolm::Sound::kStatePlaying);
    // One object each for the first effect, the music and the effect played again.
    EXPECT_EQ(r_.objects, 3);
}

TEST_F(SoundManagerTest, NoSoundWithoutFileObjectOrValidCategory) {
    EXPECT_EQ(manager_.Play(nullptr, 1, false, 1.0f), nullptr);
    NamedFile bad("bad.wav");
    EXPECT_EQ(manager_.Play(&bad, 1, false, 1.0f), nullptr);
    // The tests use categories 0 and 1; 2 lies just past them and is refused. None of the three
    // failed calls may leave an entry behind in the manager.
    EXPECT_EQ(manager_.Play(&shot_, 2, false, 1.0f), nullptr);
    EXPECT_EQ(manager_.GetSoundCount(), 0u);
}

TEST(SoundManagerFilesTest, ExtensionChoosesTheKindIgnoringCase) {
    testsupport::TempDir dir;
    std::string wave = soundtest::WaveFile(1, 22050, {1, 2, 3, 4});
    for (const char* name : {"a.WAV", "b.Wave", "c.wav"}) {
        testsupport::WriteFileBytes(dir / name, wave);
    }
    testsupport::WriteFileBytes(dir / "broken.wav", "RIFF");
    Tolm::SoundManager manager;  // no device: files still open
    struct Case {
        const char* name;
        bool opens;
        bool stream;
    };
    // "d.OGG" is never written to the directory and still opens, so opening that kind does not
    // depend on the data. A wave file is read when it is opened, so the missing and the broken one
    // give null.
    for (Case c : {Case{"a.WAV", true, false}, Case{"b.Wave", true, false}, Case{"c.wav", true, false},
                   Case{"d.OGG", true, true}, Case{"e.mp3", false, false}, Case{"noextension", false, false},
                   Case{"broken.wav", false, false}, Case{"missing.wav", false, false}}) {
        SCOPED_TRACE(c.name);
        Tolm::SoundFile* file = manager.OpenFile((dir / c.name).c_str());
        EXPECT_EQ(file != nullptr, c.opens);
        if (file != nullptr) {
            EXPECT_EQ(file->IsStream(), c.stream);
            EXPECT_EQ(manager.Play(file, 1, false, 1.0f), nullptr);
        }
        // OpenFile leaves ownership with the caller; deleting the null of a failed case does
        // nothing.
        delete file;
    }
}

}  // namespace
