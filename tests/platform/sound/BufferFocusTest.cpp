// The buffer output mutes while the game window is out of focus, so a ring
// that nobody refills meanwhile is never heard looping.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/sound/OutputCapture.h"
#include "platform/sound.h"

namespace {

using namespace soundtest;

void PushFocus(bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

TEST(BufferFocusTest, FocusLossMutesUntilFocusReturns) {
    if (AlDeviceDisabled()) {
        GTEST_SKIP() << "OpenAL was configured without a device earlier in this process";
    }
    const std::string& file = AlWaveFile();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    platform::BackendRef<platform::BufferOutput> output = platform::BufferOutputBackends().Make();
    ASSERT_TRUE(output);
    ASSERT_TRUE(output->StartPrimary());
    platform::PcmFormat format{1, 44100, 16, 2, false};
    std::string tone = Pcm16(Sine(4410, 1, 441.0, 10000.0));
    std::unique_ptr<platform::SoundBuffer> buffer(output->CreateBuffer(format, static_cast<uint32_t>(tone.size())));
    ASSERT_NE(buffer, nullptr);
    ASSERT_TRUE(buffer->Write(0, tone.data(), static_cast<uint32_t>(tone.size())));
    ASSERT_TRUE(buffer->Play(true));
    OutputCapture::Run(400);
    PushFocus(false);
    OutputCapture::Run(500);
    PushFocus(true);
    OutputCapture::Run(400);
    buffer.reset();
    output.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);

    std::string bytes = testsupport::ReadFileBytes(file);
    Tolm::WaveLayout layout;
    ASSERT_TRUE(Tolm::ParseWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &layout));
    Capture c = SplitStereo(reinterpret_cast<const uint8_t*>(bytes.data()) + layout.dataOffset, layout.dataSize);
    size_t onset = c.Onset();
    // Loud, then a long silent stretch, then loud again.
    // Silence is a run of zeros longer than a zero crossing.
    size_t quiet = onset;
    while (quiet + 3 < c.Frames() && (c.left[quiet] | c.left[quiet + 1] | c.left[quiet + 2]) != 0) {
        ++quiet;
    }
    size_t loud = quiet;
    while (loud < c.Frames() && c.left[loud] == 0) {
        ++loud;
    }
    EXPECT_GT(quiet - onset, 44100u / 4);
    EXPECT_GT(loud - quiet, 44100u * 4 / 10);
    EXPECT_LT(loud - quiet, 44100u * 7 / 10);
    EXPECT_GT(Capture::Rms(c.left, loud + 100, 4410), 6000.0);
}

}  // namespace
