// libFuzzer harness for scene files: each input is a scene file, loaded by the game's own loader
// with every behaviour registered and played for a few frames. Anything but a refusal (a crash, a
// physics engine assertion, a sanitizer report) is a finding. Built and run by tools/fuzz/run-scene-fuzz.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "progress/SaveFileSystem.h"
#include "progress/SaveLoad.h"
#include "settings/Config.h"

namespace fs = std::filesystem;
using namespace qf;

namespace {

constexpr int kFrames = 8;

// The saves a scene makes are thrown away: flushing them would only cost time.
class UnsyncedFiles : public SaveFileSystem {
protected:
    int syncFile(int) override { return 0; }
};

struct Folders {
    fs::path assets, data;
};

// An asset folder whose scenes/ holds only the input, beside the game's own templates, sounds,
// animations and language tables, so that a scene may name any of them.
Folders makeFolders() {
    Folders f;
    const fs::path root = fs::temp_directory_path() / ("quillfen-fuzz-scene-" + std::to_string(::getpid()));
    fs::remove_all(root);
    f.assets = root / "assets";
    f.data = root / "data";
    fs::create_directories(f.assets / "scenes");
    fs::create_directories(f.data);
    for (const auto& entry : fs::directory_iterator(QUILLFEN_ASSETS_DIR))
        if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), f.assets / entry.path().filename());
    return f;
}

const Folders& folders() {
    static const Folders f = makeFolders();
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Folders& f = folders();
    std::ofstream(f.assets / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (const auto& entry : fs::directory_iterator(f.data)) fs::remove_all(entry.path());

    resetGameState();
    static UnsyncedFiles files;
    SaveLoad::setFileSystem(&files);
    SaveLoad::setDataFolder(f.data.string());
    EngineOptions options;
    options.headless = true;
    options.assetDir = f.assets.string();
    options.dataDir = f.data.string();
    options.bakedDir = QUILLFEN_BAKED_DIR;
    {
        Engine engine(options, scriptedAdsServices());
        registerBehaviours(engine.types());
        engine.onSceneError = [](const std::string&) {};
        Config::Load();
        if (!engine.loadSceneNow("Fuzz"))
            for (int i = 0; i < kFrames && !engine.quitRequested(); ++i) engine.frame(kFixedFrame);
        SaveLoad::finishWrites();
    }
    resetGameState();
    return 0;
}
