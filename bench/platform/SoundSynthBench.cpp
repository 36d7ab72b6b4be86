// The game's clips synthesised from their descriptions, as the mixer does at a clip's first play:
// the two music loops are the longest, and the menu music is made while the first menu opens.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"

namespace {

qf::SoundClip clipOf(const std::string& name) {
    std::ifstream in(std::filesystem::path(QUILLFEN_SOURCE_DIR) / "assets" / "sounds" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    return *qf::SoundBank::parse(text.str(), error);
}

void BM_Synthesize(benchmark::State& state, const char* name) {
    const qf::SoundClip clip = clipOf(name);
    for (auto _ : state) benchmark::DoNotOptimize(qf::synthesize(clip, qf::kAudioSampleRate));
    state.counters["clip_s"] = clip.length;
}

BENCHMARK_CAPTURE(BM_Synthesize, music_menu, "music_menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Synthesize, music_level, "music_level")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Synthesize, click, "click")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
