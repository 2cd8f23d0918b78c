// The game's own sounds as the engine reads them: every effect under Data/Se through the WAVE
// reader, every piece of music under Data/Sound decoded whole through OggStream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/sound/OggStream.h"
#include "engine/sound/SoundFile.h"

namespace {

namespace fs = std::filesystem;

// Peaks are set near -3 dBFS by the generators; nothing may reach full scale.
constexpr int kLoudestAllowed = 32000;
constexpr int kQuietestPeak = 8000;  // about -12 dBFS: a file quieter than this was levelled wrongly

std::vector<fs::path> Files(const char* folder, const char* extension) {
    std::vector<fs::path> out;
    fs::path dir = fs::path(VESKARO_SOURCE_DIR) / folder;
    if (fs::is_directory(dir)) {
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
            if (e.path().extension() == extension) {
                out.push_back(e.path());
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

int Peak(const int16_t* samples, size_t count) {
    int peak = 0;
    for (size_t i = 0; i < count; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

// Two names whose first 8 characters agree are one resource to the game.
void ExpectDistinctKeys(const std::vector<fs::path>& files) {
    std::map<std::pair<uint32_t, uint32_t>, std::string> seen;
    for (const fs::path& f : files) {
        Tolm::NameKey key(f.stem().string().c_str());
        auto [it, fresh] = seen.emplace(std::make_pair(key.word0, key.word1), f.filename().string());
        EXPECT_TRUE(fresh) << f.filename() << " shares its key with " << it->second;
    }
}

TEST(ContentSoundTest, EveryEffectIsSixteenBitMonoPcmLevelledBelowFullScale) {
    std::vector<fs::path> files = Files("Data/Se", ".wav");
    ASSERT_GE(files.size(), 20u);
    ExpectDistinctKeys(files);
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        Tolm::SoundFileWave wave;
        ASSERT_TRUE(wave.Open(path.string().c_str()));
        const Tolm::SoundFormat* f = wave.GetFormat();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->formatTag, 1);
        EXPECT_EQ(f->channels, 1);
        EXPECT_EQ(f->samplesPerSec, 44100u);
        EXPECT_EQ(f->bitsPerSample, 16);
        ASSERT_GT(wave.GetDataSize(), 1000u);
        ASSERT_EQ(wave.GetDataSize() % 2, 0u);
        std::vector<int16_t> pcm(wave.GetDataSize() / 2);
        std::memcpy(pcm.data(), wave.GetData(), wave.GetDataSize());
        int peak = Peak(pcm.data(), pcm.size());
        EXPECT_LE(peak, kLoudestAllowed);
        EXPECT_GE(peak, kQuietestPeak / 2);  // sustained tones are held lower than the rest
        // Effects start and end silent; loops join their last sample to their first.
        EXPECT_LT(std::abs(pcm.front()), 400);
        EXPECT_LT(std::abs(pcm.back() - pcm.front()), 4000);
    }
}

TEST(ContentSoundTest, EveryPieceOfMusicDecodesWholeAsAStereoLoopOfAMinuteOrMore) {
    std::vector<fs::path> files = Files("Data/Sound", ".ogg");
    ASSERT_GE(files.size(), 7u);
    ExpectDistinctKeys(files);
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        Tolm::SoundFileOgg ogg;
        ASSERT_TRUE(ogg.Open(path.string().c_str()));
        Tolm::OggStream stream;
        ASSERT_TRUE(stream.Open(&ogg));
        const Tolm::SoundFormat& f = stream.GetFormat();
        EXPECT_EQ(f.channels, 2);
        EXPECT_EQ(f.samplesPerSec, 44100u);
        EXPECT_EQ(f.bitsPerSample, 16);

        // Decoded in the outputs' own block size until the end mark.
        std::vector<int16_t> pcm;
        Tolm::SoundBufferRecord block;
        block.Allocate(32768);
        for (int i = 0; i < 100000 && !block.end; ++i) {
            stream.Fill(&block, false);
            ASSERT_EQ(block.filled % 4, 0u);
            size_t at = pcm.size();
            pcm.resize(at + block.filled / 2);
            std::memcpy(pcm.data() + at, block.data.get(), block.filled);
        }
        ASSERT_TRUE(block.end);
        double seconds = static_cast<double>(pcm.size() / 2) / 44100.0;
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 150.0);
        int peak = Peak(pcm.data(), pcm.size());
        EXPECT_LE(peak, kLoudestAllowed);
        EXPECT_GE(peak, kQuietestPeak);
        // The loop is cut where both channels are near silence and joins without a step.
        for (size_t c = 0; c < 2; ++c) {
            int first = pcm[c];
            int last = pcm[pcm.size() - 2 + c];
            EXPECT_LT(std::abs(first), 1000) << "channel " << c;
            EXPECT_LT(std::abs(last - first), 1000) << "channel " << c;
        }
    }
}

}  // namespace
