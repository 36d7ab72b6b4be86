// The tunes the build rendered (baked/sounds/NAME.ogg, one per assets/music/NAME.json), decoded by
// the mixer the game plays them with: each one pass of its note data long, 60 to 120 s, heard,
// not clipped, and looping without a click.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/audio/MusicScore.h"
#include "platform/audio/SoundBank.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

double dBFS(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

TEST(BakedMusic, EveryTuneIsALoudEnoughUnclippedLoopOfItsNotes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(MixerAudio::openDevice(), std::nullopt);
    const MixerLibrary& mix = *MixerLibrary::get();
    int tunes = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(QUILLFEN_SOURCE_DIR) / "assets" / "music")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ++tunes;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const auto score = readMusicScore(text.str(), &error);
        ASSERT_TRUE(score) << error;
        const double length = score->loopSeconds();
        EXPECT_GE(length, 60);
        EXPECT_LE(length, 120);
        const std::string file = std::string(QUILLFEN_BAKED_DIR) + "/sounds/" + name + ".ogg";
        // The device is 16-bit stereo at the game's rate, and the chunk is decoded to it.
        Mix_Chunk* chunk = mix.LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
        ASSERT_TRUE(chunk) << file << ": " << SDL_GetError();
        const auto* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
        const size_t samples = chunk->alen / 2, frames = samples / 2;
        EXPECT_EQ(static_cast<long long>(frames), framesIn(length, kAudioSampleRate))
            << "one pass of the notes, as long as the silent backend plays it";
        ASSERT_GT(frames, 2u);
        double peak = 0, energy = 0, steps = 0;
        for (size_t i = 0; i < samples; ++i) {
            const double s = pcm[i] / 32768.0;
            peak = std::max(peak, std::fabs(s));
            energy += s * s;
            if (i >= 2) steps += std::fabs(s - pcm[i - 2] / 32768.0);
        }
        EXPECT_GT(dBFS(std::sqrt(energy / samples)), -30) << "heard";
        EXPECT_LT(dBFS(peak), -1) << "not clipped";
        // The loop runs from its last frame into its first: that step is no larger than the steps
        // between neighbouring frames are, give or take; a click is many times the typical step.
        const double typical = steps / (samples - 2);
        for (size_t channel = 0; channel < 2; ++channel) {
            const double seam = std::fabs(pcm[channel] - pcm[samples - 2 + channel]) / 32768.0;
            EXPECT_LT(seam, 4 * typical) << "channel " << channel << ": a click at the loop's seam";
        }
        mix.FreeChunk(chunk);
    }
    EXPECT_EQ(tunes, 4) << "the menu tune and one per world";
    mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace qf
