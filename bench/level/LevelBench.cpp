// The levels' costs headless: a level scene from its file to its first frame, and the frames of
// each level while its recorded solution plays it, with the share of Box2D's own steps in them.
// Goals: a level loads in under 5 ms; a frame of the heaviest level costs under 1 ms of CPU.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "LevelCheck.h"
#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Box2dAccess.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "progress/PartidaActual.h"
#include "progress/SaveLoad.h"

using namespace qf;

namespace {

namespace fs = std::filesystem;

const std::string kAssets = std::string(QUILLFEN_SOURCE_DIR) + "/assets";
// The engine steps Box2D twice per fixed step (its default); Box2D's profile times the last one.
constexpr int kSubSteps = 2;
constexpr long kAfterWin = 240;  // frames played past the win: the win menu, its save and the take-off
constexpr long kLongest = 3600;

fs::path dataDir() {
    static const fs::path d = fs::temp_directory_path() / ("quillfen-level-bench-" + std::to_string(::getpid()));
    return d;
}

qf::InputScript solution(const std::string& scene) {
    std::ifstream in(fs::path(kAssets) / "solutions" / (scene + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto script = qf::parseInputScript(text.str(), &error);
    return script ? *script : qf::InputScript{};
}

std::unique_ptr<qf::Engine> makeEngine(const qf::InputScript& script) {
    qf::resetGameState();
    fs::create_directories(dataDir());
    SaveLoad::setDataFolder(dataDir().string());
    qf::EngineOptions o;
    o.headless = true;
    o.assetDir = kAssets;
    o.dataDir = dataDir().string();
    o.screenWidth = script.screenWidth;
    o.screenHeight = script.screenHeight;
    auto engine = std::make_unique<qf::Engine>(o, qf::scriptedAdsServices());
    qf::registerBehaviours(engine->types());
    engine->physics().setSubSteps(kSubSteps);
    return engine;
}

// One play of a level by its solution, frame by frame.
struct Play {
    explicit Play(const std::string& scene) {
        qf::InputScript script = solution(scene);
        engine = makeEngine(script);
        ok = !engine->loadSceneNow(scene);
        engine->input().setSource(std::make_unique<qf::ScriptedInput>(std::move(script)));
    }
    bool done() const { return played >= kLongest || (wonAt >= 0 && played - wonAt >= kAfterWin); }
    void frame() {
        engine->frame(qf::kFixedFrame);
        ++played;
        if (wonAt < 0 && PartidaActual::gano) wonAt = played;
    }
    // Box2D's time in the last frame, in microseconds.
    double physicsMicros() { return qf::box2dWorld(engine->physics()).GetProfile().step * 1000.0 * kSubSteps * engine->physics().stepsLastFrame(); }

    std::unique_ptr<qf::Engine> engine;
    long played = 0, wonAt = -1;
    bool ok = false;
};

double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// From the file to the first frame, in a fresh engine (nothing read yet) or in one that has
// loaded the level before (a level played again after a loss: templates already parsed).
void BM_LoadLevel(benchmark::State& state, const std::string& scene, bool again) {
    const qf::InputScript script = solution(scene);
    auto engine = makeEngine(script);
    for (auto _ : state) {
        if (!again) {
            state.PauseTiming();
            engine = makeEngine(script);
            state.ResumeTiming();
        }
        if (engine->loadSceneNow(scene)) state.SkipWithError("the level did not load");
        engine->frame(qf::kFixedFrame);
    }
    state.counters["objects"] = static_cast<double>(engine->roots().size());
}

// Frames of the level while its solution plays it, start to take-off, over and over.
void BM_LevelFrame(benchmark::State& state, const std::string& scene) {
    auto play = std::make_unique<Play>(scene);
    double physics = 0;
    for (auto _ : state) {
        if (play->done()) {
            state.PauseTiming();
            play = std::make_unique<Play>(scene);
            state.ResumeTiming();
        }
        play->frame();
        physics += play->physicsMicros();
    }
    if (!play->ok) state.SkipWithError("the level did not load");
    state.counters["box2d_us"] = benchmark::Counter(physics, benchmark::Counter::kAvgIterations);
}

// Per level, one full play timed frame by frame on the thread's CPU clock: mean and worst frame,
// and Box2D's share of the mean. The worst frame is usually the win's save: its flush to disk is
// counted here, as the kernel spends it on this thread.
void printFrameSummary(const std::vector<std::string>& levels) {
    std::string heaviest, worstLevel;
    double heaviestMean = 0, worstFrame = 0;
    long worstFrameAt = 0;
    for (const auto& scene : levels) {
        Play play(scene);
        if (!play.ok) continue;
        double total = 0, worst = 0, physics = 0;
        long worstAt = 0;
        while (!play.done()) {
            const double start = threadCpuMicros();
            play.frame();
            const double spent = threadCpuMicros() - start;
            total += spent;
            if (spent > worst) worst = spent, worstAt = play.played;
            physics += play.physicsMicros();
        }
        const double mean = total / play.played;
        std::printf("%s: %ld frames, CPU per frame mean %.0f us, worst %.0f us (frame %ld); Box2D %.0f us of the mean (%.0f%%)\n",
                    scene.c_str(), play.played, mean, worst, worstAt, physics / play.played, 100 * physics / total);
        if (mean > heaviestMean) heaviestMean = mean, heaviest = scene;
        if (worst > worstFrame) worstFrame = worst, worstLevel = scene, worstFrameAt = worstAt;
    }
    if (!heaviest.empty()) {
        std::printf("heaviest level %s: %.0f us of CPU per frame\n", heaviest.c_str(), heaviestMean);
        std::printf("heaviest frame: %s frame %ld, %.0f us of CPU (goal < 1000 us)\n", worstLevel.c_str(), worstFrameAt, worstFrame);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> levels = qf::levelScenes(kAssets);
    for (const auto& scene : levels) {
        benchmark::RegisterBenchmark(("BM_LoadLevel/" + scene).c_str(), BM_LoadLevel, scene, false)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_LoadLevelAgain/" + scene).c_str(), BM_LoadLevel, scene, true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_LevelFrame/" + scene).c_str(), BM_LevelFrame, scene)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printFrameSummary(levels);
    qf::resetGameState();
    fs::remove_all(dataDir());
    return 0;
}
