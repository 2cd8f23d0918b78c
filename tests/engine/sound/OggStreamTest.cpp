// Decoding Ogg files made at test time: format, looping fills, ends, odd frame sizes, broken files.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/sound/OggStream.h"
#include "engine/sound/SoundFile.h"
#include "engine/sound/SoundTestSupport.h"

namespace {

using namespace soundtest;

// Encodes generated samples to Ogg files in a temporary directory, then decodes them through
// OggStream into buffers whose filled count and end mark the tests check. The fixture owns the
// files and their SoundFileOgg objects, so tests can use the plain pointers from Make until they
// finish.
class OggStreamTest : public ::testing::Test {
protected:
    // An Ogg file of frames frames of a tone; the file stays until the test ends.
    Tolm::SoundFileOgg* Make(const char* name, int channels, int rate, int frames) {
        std::string path = dir_ / name;
        std::string wave = WaveFile(static_cast<uint16_t>(channels), static_cast<uint32_t>(rate),
                                    Sine(frames, channels, 441.0, 12000.0, rate));
        if (!MakeOgg(dir_, path, wave)) {
            // Fatal assertions need a void function, so a failed encode is only recorded here and
            // the caller's own Open check stops the test.
            ADD_FAILURE() << "oggenc failed for " << name;
        }
        // Each object has its own allocation, so pointers returned earlier stay valid when the
        // vector grows.
        files_.push_back(std::make_unique<Tolm::SoundFileOgg>());
        files_.back()->Open(path.c_str());
        return files_.back().get();
    }

    // Every decoded byte of the stream, in one non-looping fill.
    static std::string DecodeAll(const Tolm::SoundFile* file) {
        Tolm::OggStream stream;
        EXPECT_TRUE(stream.Open(file));
        Tolm::SoundBufferRecord all;
        // 4 MiB must hold the whole decoded stream, or the end mark checked below would not be set
        // by this single fill.
        all.Allocate(1 << 22);
        stream.Fill(&all, false);
        EXPECT_TRUE(all.end);
        return std::string(reinterpret_cast<const char*>(all.data.get()), all.filled);
    }

    // Declared before files_, so it is destroyed after them.
    testsupport::TempDir dir_;
    std::vector<std::unique_ptr<Tolm::SoundFileOgg>> files_;
};

TEST_F(OggStreamTest, FormatIsSixteenBitOfTheStream) {
    Tolm::OggStream stream;
    ASSERT_TRUE(stream.Open(Make("a.ogg", 2, 22050, 2000)));
    const Tolm::SoundFormat& f = stream.GetFormat();
    EXPECT_EQ(f.formatTag, 1);
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.samplesPerSec, 22050u);
    // Two channels of 2 bytes make a 4-byte frame, and 22050 frames a second make 88200 bytes.
    EXPECT_EQ(f.blockAlign, 4);
    EXPECT_EQ(f.avgBytesPerSec, 88200u);
    EXPECT_EQ(f.bitsPerSample, 16);
    EXPECT_EQ(f.extraSize, 0);
}

TEST_F(OggStreamTest, LoopingFillWrapsExactlyToTheStart) {
    // 2500 stereo frames: 10000 decoded bytes.
    Tolm::SoundFileOgg* file = Make("loop.ogg", 2, 22050, 2500);
    std::string once = DecodeAll(file);
    ASSERT_EQ(once.size(), 10000u);

    Tolm::OggStream stream;
    ASSERT_TRUE(stream.Open(file));
    Tolm::SoundBufferRecord buffer;
    buffer.Allocate(32768);
    stream.Fill(&buffer, true);
    EXPECT_EQ(buffer.filled, 32768u);
    EXPECT_FALSE(buffer.end);
    // 32768 bytes hold three whole passes of 10000 and 2768 bytes of a fourth. The modulo
    // therefore checks three seams for lost, repeated or silent bytes.
    for (uint32_t i = 0; i < buffer.filled; ++i) {
        ASSERT_EQ(static_cast<char>(buffer.data[i]), once[i % once.size()]) << "byte " << i;
    }
}

TEST_F(OggStreamTest, NonLoopingFillStopsAtTheEndWithTheMark) {
    Tolm::OggStream stream;
    ASSERT_TRUE(stream.Open(Make("end.ogg", 2, 22050, 2500)));
    Tolm::SoundBufferRecord buffer;
    buffer.Allocate(8192);
    stream.Fill(&buffer, false);
    EXPECT_EQ(buffer.filled, 8192u);
    // A full buffer with data still to come carries no mark. The next fill gets the last 1808
    // bytes and the mark together.
    EXPECT_FALSE(buffer.end);
    stream.Fill(&buffer, false);
    EXPECT_EQ(buffer.filled, 10000u - 8192u);
    EXPECT_TRUE(buffer.end);
    // Filling past the end is allowed: it gives no bytes and keeps the mark, until Rewind.
    stream.Fill(&buffer, false);
    EXPECT_EQ(buffer.filled, 0u);
    EXPECT_TRUE(buffer.end);
    // Rewinding starts the data again.
    ASSERT_TRUE(stream.Rewind());
    stream.Fill(&buffer, false);
    EXPECT_EQ(buffer.filled, 8192u);
}

TEST_F(OggStreamTest, FramesThatDoNotDivideTheBufferNeverCountAnError) {
    // Three channels: 6-byte frames leave 2 bytes of a 32768-byte buffer over.
    Tolm::OggStream stream;
    ASSERT_TRUE(stream.Open(Make("three.ogg", 3, 44100, 3000)));
    Tolm::SoundBufferRecord buffer;
    buffer.Allocate(32768);
    // 5461 frames fill 32766 bytes. The 3000-frame stream is 18000 bytes, so each fill also
    // crosses the loop point, and repeating it shows that the 2 spare bytes neither build up nor
    // end the stream.
    for (int round = 0; round < 3; ++round) {
        stream.Fill(&buffer, true);
        EXPECT_EQ(buffer.filled, 32766u);
        EXPECT_FALSE(buffer.end);
    }
}

TEST_F(OggStreamTest, LoopingEmptyStreamEndsInsteadOfSpinning) {
    Tolm::OggStream stream;
    ASSERT_TRUE(stream.Open(Make("empty.ogg", 1, 22050, 0)));
    Tolm::SoundBufferRecord buffer;
    buffer.Allocate(4096);
    // Rewinding a stream without frames never yields data, so a looping fill has to give up and
    // set the mark.
    stream.Fill(&buffer, true);
    EXPECT_EQ(buffer.filled, 0u);
    EXPECT_TRUE(buffer.end);
}

TEST_F(OggStreamTest, ZeroCapacityGetsNothing) {
    Tolm::OggStream stream;
    ASSERT_TRUE(stream.Open(Make("z.ogg", 1, 22050, 100)));
    // Never allocated, so there is no room at all. Unlike the empty stream above, this one has
    // data left and must not be marked as ended.
    Tolm::SoundBufferRecord buffer;
    stream.Fill(&buffer, true);
    EXPECT_EQ(buffer.filled, 0u);
    EXPECT_FALSE(buffer.end);
}

TEST_F(OggStreamTest, MissingOrBrokenFilesDoNotOpen) {
    Tolm::OggStream stream;
    EXPECT_FALSE(stream.Open(nullptr));
    Tolm::SoundFileOgg missing;
    // An Ogg file is only named when opened: it fails when it is played.
    EXPECT_TRUE(missing.Open((dir_ / "none.ogg").c_str()));
    EXPECT_TRUE(missing.IsStream());
    EXPECT_FALSE(stream.Open(&missing));

    // This file exists but holds no Ogg data, so the failure comes from reading its contents and
    // not from finding it.
    testsupport::WriteFileBytes(dir_ / "junk.ogg", std::string(5000, 'x'));
    Tolm::SoundFileOgg junk;
    junk.Open((dir_ / "junk.ogg").c_str());
    EXPECT_FALSE(stream.Open(&junk));
    EXPECT_FALSE(stream.IsOpen());
}

TEST_F(OggStreamTest, DamagedFileSkipsTheHoleAndEnds) {
    std::string path = dir_ / "noise.ogg";
    ASSERT_TRUE(MakeOgg(dir_, path, WaveFile(2, 44100, Noise(2 * 88200, 8000))));
    std::string bytes = testsupport::ReadFileBytes(path);
    // The 64 bytes lie mid-file, well past the headers, so Open still succeeds. XOR with a nonzero
    // value changes every one of them.
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    }
    testsupport::WriteFileBytes(dir_ / "damaged.ogg", bytes);
    Tolm::SoundFileOgg damaged;
    damaged.Open((dir_ / "damaged.ogg").c_str());
    Tolm::OggStream stream;
    ASSERT_TRUE(stream.Open(&damaged));
    Tolm::SoundBufferRecord buffer;
    buffer.Allocate(32768);
    uint64_t total = 0;
    bool ended = false;
    // The undamaged stream is 352800 bytes, or 11 fills. The limit of 100 turns a stream that
    // never ends into a failure instead of a hang.
    for (int i = 0; i < 100 && !ended; ++i) {
        stream.Fill(&buffer, false);
        EXPECT_EQ(buffer.filled % 4, 0u);
        total += buffer.filled;
        ended = buffer.end;
    }
    EXPECT_TRUE(ended);
    // More than half must survive, so decoding went on after the hole, yet less than the whole, so
    // the damage really cost some frames.
    EXPECT_GT(total, 88200u * 4 / 2);
    EXPECT_LT(total, 88200u * 4);
}

}  // namespace
