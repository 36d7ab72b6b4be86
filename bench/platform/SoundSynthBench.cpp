// The game's sounds synthesised from their descriptions, as the build bakes them: the win and lose
// jingles are the longest, the click the shortest. (The tunes are rendered from their notes.)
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

BENCHMARK_CAPTURE(BM_Synthesize, win, "win")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Synthesize, lose, "lose")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Synthesize, click, "click")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
