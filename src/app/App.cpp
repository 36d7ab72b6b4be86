#include "app/App.h"

#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/BehaviourList.h"
#include "app/CommandLine.h"
#include "app/FrameSaves.h"
#include "app/GameState.h"
#include "app/InputScriptFile.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/DataFolder.h"
#include "platform/services/GameFolders.h"
#include "platform/services/Trace.h"
#include "platform/services/Services.h"
#include "platform/services/Window.h"
#include "platform/time/Time.h"
#include "progress/SaveLoad.h"
#include "settings/AdWords.h"
#include "settings/Config.h"

namespace qf {

namespace {
constexpr long kDefaultHeadlessFrames = 600;

int fail(const std::string& message) {
    std::cerr << "quillfen: " << message << "\n";
    return 2;
}
}  // namespace

int runApp(int argc, const char* const* argv) {
    std::string error;
    auto cl = parseCommandLine(argc, argv, error);
    if (!cl) return fail(error);
    if (cl->help) {
        std::cout << usageText();
        return 0;
    }

    std::optional<InputScript> script;
    if (!cl->inputFile.empty()) {
        script = readInputScript(cl->inputFile, &error);
        if (!script) return fail(cl->inputFile + ": " + error);
    }

    EngineOptions options;
    options.headless = cl->headless;
    if (!cl->assetDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(cl->assetDir, ec)) return fail("--assets: no folder '" + cl->assetDir + "'");
        options.assetDir = cl->assetDir;
    } else if (auto found = findGameFolder("assets")) {
        options.assetDir = found->string();
    } else {
        return fail("cannot find the assets folder beside the program; give --assets DIR");
    }
    if (auto baked = findGameFolder("baked")) options.bakedDir = baked->string();
    else return fail("cannot find the baked pictures and sounds beside the program");
    // Before anything is shown: a game that could not keep the player's progress does not start.
    if (auto folder = openDataFolder(cl->dataDir, error)) options.dataDir = *folder;
    else return fail(error);
    options.language = cl->lang;
    options.touchScreen = cl->touch;
    // A script replays at the screen size it was recorded at, so positions mean the same.
    options.screenWidth = script ? script->screenWidth : cl->width;
    options.screenHeight = script ? script->screenHeight : cl->height;

    // The window opens first: without a display there is nothing else to start.
    std::unique_ptr<Window> window;
    if (!cl->headless) {
        WindowOptions windowOptions;
        windowOptions.title = "Quillfen";
        windowOptions.width = options.screenWidth;
        windowOptions.height = options.screenHeight;
        windowOptions.recordFile = cl->recordFile;
        windowOptions.frames = cl->frames;
        windowOptions.script = script;
        windowOptions.adWords = adOverlayWords;
        window = Window::open(windowOptions, error);
        if (!window) return fail(error);
    }

    Engine engine(options, qf::standardServices());
    registerBehaviours(engine.types());
    if (cl->trace) engine.trace().setOutput(&std::cout);
    engine.onSceneLoaded = [&](const std::string& name) { engine.trace().emit("scene_loaded", {{"scene", name}}); };
    engine.onSceneError = [](const std::string& message) { std::cerr << "quillfen: " << message << "\n"; };

    SaveLoad::setDataFolder(engine.services().dataFolder());
    // The observer dies with the engine it reports into.
    struct ObserverReset {
        ~ObserverReset() {
            SaveLoad::onFileSaved = nullptr;
            SaveLoad::onSaveFailed = nullptr;
        }
    } observerReset;
    auto fileName = [](const std::string& path) { return path.substr(path.find_last_of('/') + 1); };
    SaveLoad::onFileSaved = [&](const std::string& path) { engine.trace().emit("file_saved", {{"file", fileName(path)}}); };
    SaveLoad::onSaveFailed = [&](const std::string& path, const std::string&) {
        engine.trace().emit("save_failed", {{"file", fileName(path)}});
    };
    engine.onFrameEnd = frameEndSaves(engine, window != nullptr);
    // However the game ends (quit, window closed, back key from the main menu), every save made
    // is written first, and reported while the trace still exists.
    struct WritesFinished {
        ~WritesFinished() { SaveLoad::finishWrites(); }
    } writesFinished;

    // The word table exists before any behaviour does; the boot fills it again.
    Config::Load();
    const std::string first = cl->scene.empty() ? kFirstScene : cl->scene;
    if (auto err = engine.loadSceneNow(first)) return fail(*err);
    // After the scene's boot has read the saved choice, before the body is dressed.
    if (cl->character) chooseCharacter(cl->character);

    if (window) return window->run(engine);

    if (script) engine.input().setSource(std::make_unique<ScriptedInput>(std::move(*script)));
    long frames = kDefaultHeadlessFrames;
    if (cl->frames >= 0) frames = cl->frames;
    if (cl->seconds >= 0) frames = std::lround(cl->seconds / kFixedFrame);
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.frame(kFixedFrame);
    if (cl->dumpState) std::cout << engine.loader().dumpState();
    return 0;
}

}  // namespace qf
