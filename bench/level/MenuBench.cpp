// The scenes before any level, headless: from a fresh process state to the first frame of the main
// menu (the start-up's word table, the boot scene with its loads and menu music, the boot screen's
// two seconds of frames, the main menu's load and first frame), and one menu scene from its file to
// its first frame, and one frame of a menu standing still. Goals: the boot under 50 ms; a menu
// scene (a level list of 25 buttons among them) under 5 ms; a menu frame under 0.2 ms of CPU.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/App.h"
#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "platform/scene/Engine.h"
#include "platform/services/EngineServices.h"
#include "platform/time/Time.h"
#include "progress/SaveLoad.h"
#include "settings/Config.h"

namespace {

namespace fs = std::filesystem;

const std::string kAssets = std::string(QUILLFEN_SOURCE_DIR) + "/assets";

fs::path dataDir() {
    static const fs::path d = fs::temp_directory_path() / ("quillfen-menu-bench-" + std::to_string(::getpid()));
    return d;
}

std::unique_ptr<qf::Engine> makeEngine() {
    qf::resetGameState();
    fs::create_directories(dataDir());
    qf::SaveLoad::setDataFolder(dataDir().string());
    qf::EngineOptions o;
    o.headless = true;
    o.assetDir = kAssets;
    o.dataDir = dataDir().string();
    o.language = "es";
    auto engine = std::make_unique<qf::Engine>(o, qf::scriptedAdsServices());
    qf::registerBehaviours(engine->types());
    return engine;
}

void BM_BootToMainMenu(benchmark::State& state) {
    long bootFrames = 0;
    for (auto _ : state) {
        auto engine = makeEngine();
        bool atMenu = false;
        engine->onSceneLoaded = [&](const std::string& name) { atMenu = name == "MenuPrincipal"; };
        qf::Config::Load();
        if (engine->loadSceneNow(qf::kFirstScene)) {
            state.SkipWithError("the boot scene does not load");
            return;
        }
        bootFrames = 0;
        for (; !atMenu && bootFrames < 600; ++bootFrames) engine->frame(qf::kFixedFrame);
        engine->frame(qf::kFixedFrame);  // the main menu's first frame
        if (!atMenu) {
            state.SkipWithError("the boot never reached the main menu");
            return;
        }
    }
    state.counters["boot_frames"] = static_cast<double>(bootFrames);
}

void BM_LoadMenuScene(benchmark::State& state, const std::string& scene) {
    auto engine = makeEngine();
    qf::Config::Load();
    for (auto _ : state) {
        if (engine->loadSceneNow(scene)) {
            state.SkipWithError("the scene does not load");
            return;
        }
        engine->frame(qf::kFixedFrame);
    }
}

void BM_MenuFrame(benchmark::State& state, const std::string& scene) {
    auto engine = makeEngine();
    qf::Config::Load();
    if (engine->loadSceneNow(scene)) {
        state.SkipWithError("the scene does not load");
        return;
    }
    for (int i = 0; i < 120; ++i) engine->frame(qf::kFixedFrame);  // past the entry transition
    for (auto _ : state) engine->frame(qf::kFixedFrame);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_BootToMainMenu", BM_BootToMainMenu)->Unit(benchmark::kMillisecond);
    const char* scenes[] = {"Inicio", "MenuPrincipal", "Opciones", "Creditos", "Personajes", "Mundos", "Mundo1", "Mundo2", "Mundo3"};
    for (const char* scene : scenes)
        benchmark::RegisterBenchmark((std::string("BM_LoadMenuScene/") + scene).c_str(), BM_LoadMenuScene, scene)
            ->Unit(benchmark::kMillisecond);
    for (const char* scene : scenes)
        benchmark::RegisterBenchmark((std::string("BM_MenuFrame/") + scene).c_str(), BM_MenuFrame, scene)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(dataDir());
    return 0;
}
