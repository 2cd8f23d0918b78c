// WAVE files of every shape the reader meets: valid, extensible, padded, truncated, incomplete.
#include <gtest/gtest.h>

#include "engine/core/NameKey.h"
#include "engine/sound/SoundFile.h"
#include "engine/sound/SoundTestSupport.h"
#include "engine/sound/WaveReader.h"

namespace {

using namespace soundtest;

// Four 16-bit samples make 8 bytes, the data size expected in most of the valid cases.
const std::string kData4 = Pcm16({100, -100, 200, -200});  // two stereo frames

// One file image with what the parser should make of it. The sizes and the playable flag count
// only where ok is true; rejected images carry zeros there.
struct WaveCase {
    const char* name;
    std::string bytes;
    bool ok;
    uint16_t extraSize;
    size_t dataSize;
    bool playable;  // the outputs take its format
};

std::vector<WaveCase> Cases() {
    std::string fmt16 = Chunk("fmt ", FmtFields(1, 2, 44100, 16));
    // The same fields followed by an extra size of 0, which makes the body 18 bytes instead of 16.
    std::string fmt18 = Chunk("fmt ", FmtFields(1, 2, 44100, 16) + U16(0));
    std::string data = Chunk("data", kData4);
    std::string full = Riff(fmt16 + data);
    // An odd chunk is followed by a pad byte that its size does not count, so "xyz" gives a data
    // size of 3. A format claiming a 22-byte extension it lacks still parses, with extra size 0,
    // but is not playable. The image cut by two bytes promises 8 data bytes and has 6. A chunk
    // size of 0xFFFFFFF0 would wrap a 32-bit offset if simply added to it, so it must be refused.
    return {
        {"plain16ByteFmt", full, true, 0, 4 * 2, true},
        {"fmtWithExtraSize0", Riff(fmt18 + data), true, 0, 8, true},
        {"extensiblePcm", Riff(Chunk("fmt ", FmtExtensible(1, 2, 44100, 16, 3)) + data), true, 22, 8, true},
        {"extensibleFloat", Riff(Chunk("fmt ", FmtExtensible(3, 1, 44100, 32, 4)) + Chunk("data", U32(0))), true, 22, 4,
         true},
        {"extensibleWithoutExtension", Riff(Chunk("fmt ", FmtFields(0xFFFE, 2, 44100, 16) + U16(22)) + data), true, 0,
         8, false},
        {"oddChunkBeforeFmtIsPadded", Riff(Chunk("LIST", "abc") + fmt16 + data), true, 0, 8, true},
        {"oddDataChunk", Riff(Chunk("fmt ", FmtFields(1, 1, 8000, 8)) + Chunk("data", "xyz")), true, 0, 3, true},
        {"chunkAfterData", Riff(fmt16 + data + Chunk("cue ", "1234")), true, 0, 8, true},
        {"junkBeforeRiff", Chunk("JUNK", "12") + full, true, 0, 8, true},
        {"missingData", Riff(fmt16), false, 0, 0, false},
        {"missingFmt", Riff(data), false, 0, 0, false},
        {"dataBeforeFmt", Riff(data + fmt16), false, 0, 0, false},
        {"dataShorterThanHeader", full.substr(0, full.size() - 2), false, 0, 0, false},
        {"fmtCutByEnd", "RIFF" + U32(100) + "WAVEfmt " + U32(16) + std::string("\x01\x00", 2), false, 0, 0, false},
        {"notWave", Chunk("RIFF", "AVI " + fmt16 + data), false, 0, 0, false},
        {"notRiff", "RIFX" + full.substr(4), false, 0, 0, false},
        {"hugeChunkSize", Riff(Chunk("fmt ", FmtFields(1, 2, 44100, 16)) + "LIST" + U32(0xFFFFFFF0u) + data), false, 0,
         0, false},
        {"empty", "", false, 0, 0, false},
    };
}

TEST(WaveReaderTest, ReadsEachShapeAsItShould) {
    for (const WaveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Tolm::WaveLayout layout;
        bool ok = Tolm::ParseWave(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), &layout);
        ASSERT_EQ(ok, c.ok);
        if (!ok) {
            // After a refusal the layout is not looked at; the return value is all that counts.
            continue;
        }
        EXPECT_EQ(layout.format.extraSize, c.extraSize);
        EXPECT_EQ(layout.dataSize, c.dataSize);
        // The data must lie wholly inside the image, or a reader following the layout would run
        // past its end.
        EXPECT_LE(layout.dataOffset + layout.dataSize, c.bytes.size());
        platform::PcmFormat pcm;
        EXPECT_EQ(Tolm::ToPcmFormat(layout.format, &pcm), c.playable);
    }
}

TEST(WaveReaderTest, ExtensibleRecordKeepsItsExtension) {
    // Stereo at 24 bits takes 6 bytes a frame, so the 12 data bytes are two whole frames.
    std::string bytes = Riff(Chunk("fmt ", FmtExtensible(1, 2, 48000, 24, 3)) + Chunk("data", std::string(12, 'a')));
    Tolm::WaveLayout layout;
    ASSERT_TRUE(Tolm::ParseWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &layout));
    EXPECT_EQ(layout.format.formatTag, Tolm::kWaveFormatExtensible);
    EXPECT_EQ(layout.format.validBitsPerSample, 24);
    EXPECT_EQ(layout.format.channelMask, 3u);
    // The record keeps the extensible tag, while the kind of sample comes from the sub-format
    // inside the extension, here 1 for PCM.
    EXPECT_EQ(Tolm::SampleFormatTag(layout.format), Tolm::kWaveFormatPcm);
    platform::PcmFormat pcm;
    ASSERT_TRUE(Tolm::ToPcmFormat(layout.format, &pcm));
    EXPECT_EQ(pcm.bitsPerSample, 24);
    EXPECT_EQ(pcm.sampleRate, 48000);
}

TEST(WaveReaderTest, FileOpensThroughDataPathWithItsKey) {
    testsupport::TempDir dir;
    // The name on disk is in mixed case, while the path opened below is in capitals with a
    // backslash, so Open has to translate both to find it.
    testsupport::WriteFileBytes(dir / "Shot.big.wav",
                                Riff(Chunk("fmt ", FmtFields(1, 2, 44100, 16)) + Chunk("data", kData4)));
    Tolm::SoundFileWave file;
    // Data files name paths with Windows separators and any letter case.
    std::string path = dir.Path() + "\\SHOT.BIG.WAV";
    ASSERT_TRUE(file.Open(path.c_str()));
    // Only the last extension is dropped; the dot inside the name stays in the key.
    EXPECT_EQ(file.GetKey(), Tolm::NameKey("SHOT.BIG"));  // the key is the name as the data gives it
    // The size has to be right before the next line reads that many bytes through GetData.
    ASSERT_EQ(file.GetDataSize(), kData4.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetData()), file.GetDataSize()), kData4);
    EXPECT_FALSE(file.IsStream());

    Tolm::SoundFileWave missing;
    EXPECT_FALSE(missing.Open((dir / "none.wav").c_str()));
}

}  // namespace
