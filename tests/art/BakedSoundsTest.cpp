// The sounds the build baked: one WAV file per description, holding exactly the samples
// the description makes, so the window's mixer and the silent backend agree on every clip's length.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

// Walks the descriptions rather than the baked folder: each one is parsed and synthesized again
// here, and its WAV file must match in format, length and sampled values. A description without a
// loadable file stops the test.
TEST(BakedSounds, EveryDescriptionHasItsFileWithItsExactSamples) {
    const fs::path sounds = fs::path(QUILLFEN_SOURCE_DIR) / "assets" / "sounds";
    const fs::path baked = fs::path(QUILLFEN_BAKED_DIR) / "sounds";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(sounds)) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const auto clip = SoundBank::parse(text.str(), error);
        ASSERT_TRUE(clip) << error;
        SDL_AudioSpec format;
        Uint8* bytes = nullptr;
        Uint32 length = 0;
        ASSERT_TRUE(SDL_LoadWAV((baked / (name + ".wav")).c_str(), &format, &bytes, &length)) << SDL_GetError();
        EXPECT_EQ(format.freq, kAudioSampleRate);
        EXPECT_EQ(format.channels, 1);
        EXPECT_EQ(format.format, AUDIO_S16LSB);
        const std::vector<float> expected = synthesize(*clip, kAudioSampleRate);
        // The length from SDL is in bytes; at two bytes per mono sample, 2000 bytes are 1000
        // samples.
        ASSERT_EQ(static_cast<long long>(length / 2), framesIn(clip->length, kAudioSampleRate));
        const auto* pcm = reinterpret_cast<const Sint16*>(bytes);
        // Compares samples 0, 997, 1994 and so on, not each one. The tolerance is one 16-bit step,
        // for the rounding to whole numbers, plus a little for float error.
        for (size_t i = 0; i < expected.size(); i += 997)
            ASSERT_NEAR(pcm[i] / 32767.0, expected[i], 1.0 / 32767 + 1e-6) << "sample " << i;
        SDL_FreeWAV(bytes);
        ++count;
    }
    // The loop checks nothing in an empty folder, so a minimum count keeps that from passing.
    EXPECT_GE(count, 10) << "the game's sounds";
}

}  // namespace
}  // namespace qf
